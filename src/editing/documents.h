// The one edited document: New (from first.java), Open, Save and Save as, and their effects on the current file,
// its folder, the caption, the message line and the current directory.
#pragma once

#include "app/app_state.h"
#include "app/ui_services.h"

#include <string>
#include <string_view>

namespace tolvik {

// What the document commands need of the main window.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual std::string Text() const = 0; // the editor's bytes as held
    virtual void Load(std::string_view bytes) = 0; // replaces the whole text; the result counts as saved
    virtual void Clear() = 0;
    virtual void MarkSaved() = 0; // the change bar shows the changed lines as saved
    virtual std::string SelectedText() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetMessageLine(const std::string& text) = 0;
};

// The lines of the file New writes when first.java is missing.
extern const char* const kFirstJavaTemplate[13];

class Documents {
public:
    Documents(AppState& state, DocumentView& view, UiServices& ui);
    Documents(const Documents&) = delete;
    Documents& operator=(const Documents&) = delete;

    void New();
    void Open();
    void Save();
    void SaveAs();

    // Writes the editor text to `path` (used by Save, Save as and every command that saves before it acts).
    void SaveEditorTo(const std::string& path);

private:
    std::optional<std::string> AskSavePath(const std::string& proposedName);

    AppState& state_;
    DocumentView& view_;
    UiServices& ui_;
    std::string lastSaveName_; // the save dialog proposes the name chosen last
};

} // namespace tolvik
