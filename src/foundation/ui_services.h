// What the commands ask of the person at the screen: file dialogs and messages. The window implements it with
// real dialogs; tests answer it from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

struct FileDialogRequest {
    std::string filter; // "Описание (*.ext)|*.ext"
    std::string defaultExtension; // appended by the caller to a name chosen without extension
    std::string proposedName; // file name shown in a save dialog
    std::string initialFolder{}; // the folder the dialog opens in; empty: the toolkit's choice
};

// The answer to "save the changes first?".
enum class SaveAnswer { Save, Discard, Cancel };

// The answer of a yes/no question that Enter gives: the one that loses nothing. Where Нет would throw away what
// the pupil typed or kept (a recovered text, the text before an interrupted save), Да; where Да destroys
// something (replaces a file, deletes a test), Нет.
enum class SafeAnswer { Yes, No };

class UiServices {
public:
    virtual ~UiServices() = default;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) = 0;
    // Several files chosen in one dialog; none when cancelled. By default the one-file dialog's answer.
    virtual std::vector<std::string> ChooseFilesToOpen(const FileDialogRequest& request)
    {
        if (auto chosen = ChooseFileToOpen(request))
            return {*chosen};
        return {};
    }
    // A folder picker opening in `initialFolder` (empty: the toolkit's choice); the chosen folder or nothing.
    // Not every answerer needs one: by default nothing is chosen.
    virtual std::optional<std::string> ChooseFolder(const std::string& initialFolder)
    {
        (void)initialFolder;
        return std::nullopt;
    }
    // "Сохранить изменения в файле «<documentName>»?" with Да / Нет / Отмена; closing the box is Отмена.
    virtual SaveAnswer AskSaveChanges(const std::string& documentName) = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The standard report of a failed command: its error text in a message box.
    virtual void ShowError(const std::string& text) = 0;
    // `question` with Да / Нет, `safe` preselected; true for Да. Enter and closing the box both give `safe`.
    virtual bool Confirm(const std::string& question, SafeAnswer safe) = 0;
};

} // namespace tolvik
