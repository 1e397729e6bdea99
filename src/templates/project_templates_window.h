// The project templates window: example programs to browse, filter, view, copy and use.
#pragma once

#include "shared_ui/secondary_window.h"

#include <memory>
#include <string>
#include <vector>

class wxButton;
class wxListBox;
class wxPanel;
class wxSplitterWindow;
class wxStaticText;
class wxStyledTextCtrl;
class wxTextCtrl;

namespace tolvik {

class JavaStyler;
class Workbench;

// The line beside the buttons that tells how a program is chosen.
extern const char* const kChooseTitleHint;

// Created at its first opening and hidden when closed, so the filter, the list and the viewer keep their contents
// between openings.
class ProjectTemplatesWindow : public SecondaryWindow {
public:
    explicit ProjectTemplatesWindow(Workbench& workbench);
    ~ProjectTemplatesWindow() override;

    // The filter text changed: list the titles that hold it (all of them for an empty filter).
    void FilterChanged();
    // A title was chosen: the viewer shows its program (nothing when no title is selected).
    void ExampleChosen();
    // "Использовать": appends the viewer's lines to the end of the main editor's text, then closes.
    void UseExample();
    // "Копировать": copies the viewer's selected text to the clipboard.
    void CopySelection();
    // Makes the title list show exactly `titles`, in order.
    void ListTitles(const std::vector<std::string>& titles);

    // The viewer's lines as shown; an empty viewer holds one empty line.
    std::vector<std::string> ViewerLines() const;

    std::vector<std::string> TemplateTitles;
    std::vector<std::string> FilteredTitles;
    int TemplateCount = 0;

    wxTextCtrl& FilterField() { return *filterField_; }
    wxStaticText& Hint() { return *hint_; }
    wxListBox& TitleList() { return *titleList_; }
    wxStyledTextCtrl& Viewer() { return *viewer_; }

private:
    void Initialize();
    void CreateControls();
    void FitToScreen();
    void SetUpViewer();
    void ShowInViewer(const std::vector<std::string>& lines);
    void CloseWindow();

    Workbench& workbench_;
    std::unique_ptr<JavaStyler> styler_;
    wxPanel* topPanel_ = nullptr;
    wxStaticText* filterCaption_ = nullptr;
    wxTextCtrl* filterField_ = nullptr;
    wxButton* useButton_ = nullptr;
    wxButton* copyButton_ = nullptr;
    wxStaticText* hint_ = nullptr;
    wxSplitterWindow* splitter_ = nullptr;
    wxListBox* titleList_ = nullptr;
    wxStyledTextCtrl* viewer_ = nullptr; // read-only
};

} // namespace tolvik
