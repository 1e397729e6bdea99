// A real main window for GUI tests: started from a program folder of its own, with scripted dialog answers.
#pragma once

#include "app/input_output_panel.h"
#include "app/main_window.h"
#include "app/tolvik_app.h"
#include "editing/source_editor.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "support/temp_dir.h"

#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace tolvik::testing {

// Answers the dialogs from a script and records what was asked and shown.
class ScriptedUi : public UiServices {
public:
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> openRequests;
    std::deque<std::optional<std::string>> folderAnswers;
    std::vector<std::string> folderRequests; // the initial folder of each folder picker
    std::deque<SaveAnswer> saveChangesAnswers;
    std::vector<std::string> saveChangesQuestions; // the document name of each question
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::deque<bool> confirmAnswers; // true: Да
    std::vector<std::string> confirmQuestions;
    std::vector<SafeAnswer> confirmDefaults; // the preselected answer of each question, what Enter gives

    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override
    {
        openRequests.push_back(request);
        return Next(openAnswers);
    }
    // Several files in one dialog: the next of these when there is one, else one answer of openAnswers.
    std::deque<std::vector<std::string>> openManyAnswers;
    std::vector<std::string> ChooseFilesToOpen(const FileDialogRequest& request) override
    {
        if (openManyAnswers.empty())
            return UiServices::ChooseFilesToOpen(request);
        openRequests.push_back(request);
        auto answer = openManyAnswers.front();
        openManyAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override
    {
        saveRequests.push_back(request);
        return Next(saveAnswers);
    }
    std::optional<std::string> ChooseFolder(const std::string& initialFolder) override
    {
        folderRequests.push_back(initialFolder);
        return Next(folderAnswers);
    }
    SaveAnswer AskSaveChanges(const std::string& documentName) override
    {
        saveChangesQuestions.push_back(documentName);
        if (saveChangesAnswers.empty()) {
            ADD_FAILURE() << "an unexpected question about saving " << documentName;
            return SaveAnswer::Cancel;
        }
        const SaveAnswer answer = saveChangesAnswers.front();
        saveChangesAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    bool Confirm(const std::string& question, SafeAnswer safe) override
    {
        confirmQuestions.push_back(question);
        confirmDefaults.push_back(safe);
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "an unexpected question: " << question;
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "a dialog was shown that the test did not expect";
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The dialogs of the window under test; failed commands are reported to it.
extern UiServices* currentUi;

// Records the programs the window would start; with `real` set, starts them for real too.
class RecordingLauncher : public ProcessLauncher {
public:
    std::vector<LaunchRequest> launches;
    ProcessLauncher* real = nullptr;

    void Launch(const LaunchRequest& request) override
    {
        launches.push_back(request);
        if (real)
            real->Launch(request);
    }
};

// Processes pending events until `condition` holds or the (generous) timeout passes.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds timeout = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

class MainWindowTest : public ::testing::Test {
protected:
    // The program folder: the executable's place, with the word lists delivered beside it.
    TempDir programDir;
    TempDir workDir;
    std::string documentsDir; // the user's documents folder the window is told of; empty: none known
    std::string recoveryFolder; // where unsaved text is kept against a crash; empty: nowhere
    ScriptedUi ui;
    RecordingLauncher launcher;
    MainWindow* window = nullptr;
    std::vector<std::string> openedWindows;

    void SetUp() override
    {
        currentUi = &ui;
        programDir.Write("class_key/key_java.ini", "public\nclass\n");
        programDir.Write("class_key/main.ini", "\nString\n");
        programDir.Write("class_key/String.ini", "length()\ncharAt(\n");
    }

    void TearDown() override
    {
        currentUi = nullptr;
        if (window) {
            window->Destroy();
            wxTheApp->Yield(true);
        }
    }

    // Puts the delivered data file `name` (an error table, say) into the program folder, as an installation has it.
    void UseDeliveredDataFile(const std::string& name)
    {
        programDir.Write(name, ReadFileBytes(std::string(TOLVIK_SOURCE_DIR) + "/data/" + name));
    }

    // Starts the window as the program would with `args` and the current directory `cwd`.
    MainWindow& Start(std::vector<std::string> args = {}, std::string cwd = "")
    {
        StartupInput input{programDir / "tolvik-mini-exp", std::move(args), cwd.empty() ? workDir.Path() : cwd};
        input.documentsDir = documentsDir;
        input.recoveryFolder = recoveryFolder;
        window = new MainWindow(input, ui, launcher);
        window->showModal = [this](wxDialog& dialog) { openedWindows.push_back(dialog.GetName().utf8_string()); };
        return *window;
    }

    // Creates the secondary windows for the started window, as the program does.
    void AttachWindows() { window->AttachSecondaryWindows(CreateSecondaryWindows(*window)); }

    SourceEditor& Editor() { return window->Editor(); }
    std::string EditorText() { return Editor().Bytes(); }

    // Fires a menu item the way a click does: through the event system, which reports a failed command.
    void Click(const std::string& menuItemName)
    {
        wxMenuItem* item = window->MenuItemNamed(menuItemName);
        ASSERT_NE(item, nullptr) << menuItemName;
        Click(item);
    }
    void Click(wxMenuItem* item)
    {
        if (item->IsCheckable())
            item->Check(!item->IsChecked());
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->SafelyProcessEvent(event);
    }
    std::string Caption() { return window->GetTitle().utf8_string(); }
};

// A main window for a program in "Мои задачи" of the work folder, with xterm as the terminal. The commands make
// the program's folder current; the test's own current folder comes back afterwards.
class ProgramFolderTest : public MainWindowTest {
protected:
    // `folderName`: the program's folder under the work folder.
    explicit ProgramFolderTest(std::string folderName = "Мои задачи")
        : folderName(std::move(folderName))
    {
    }

    const std::string folderName;
    std::string startDirectory = CurrentDirectory();
    std::string folder;
    std::string source;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        folder = workDir / folderName;
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    // Writes Main.java with `text` and starts the editor with it.
    void StartWith(const std::string& text)
    {
        source = workDir.Write(folderName + "/Main.java", text);
        Start({source});
    }
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
};

} // namespace tolvik::testing
