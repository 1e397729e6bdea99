// The project templates window (Form7): example programs to browse, filter, view, copy and use.
#pragma once

#include "windows/secondary_window.h"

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
class MainWindow;

// Created once at start and hidden when closed, so the filter, the list and the viewer keep their contents
// between openings.
class ProjectTemplatesWindow : public SecondaryWindow {
public:
    explicit ProjectTemplatesWindow(MainWindow& mainWindow);
    ~ProjectTemplatesWindow() override;

    // The filter text changed: list the titles that hold it (all of them for an empty filter).
    void Edit1Change();
    // A title was chosen: the viewer shows its program (nothing when no title is selected).
    void ListBox1Click();
    // "Использовать": appends the viewer's lines to the end of the main editor's text, then closes.
    void Button1Click();
    // "Копировать": copies the viewer's selected text to the clipboard.
    void EnlargeFont();
    // Makes the title list show exactly `titles`, in order.
    void LSL(const std::vector<std::string>& titles);

    // The viewer's lines as shown; an empty viewer holds one empty line.
    std::vector<std::string> ViewerLines() const;

    std::vector<std::string> TemplateTitles;
    std::vector<std::string> FilteredTitles;
    int TemplateCount = 0;

    wxPanel* Panel1 = nullptr;
    wxStaticText* Label1 = nullptr;
    wxTextCtrl* Edit1 = nullptr;
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxSplitterWindow* Splitter1 = nullptr;
    wxListBox* ListBox1 = nullptr;
    wxStyledTextCtrl* SynEdit1 = nullptr; // the read-only viewer

private:
    void Initialize();
    void CreateControls();
    void SetUpViewer();
    void ShowInViewer(const std::vector<std::string>& lines);
    void CloseWindow();

    MainWindow& mainWindow_;
    std::unique_ptr<JavaStyler> styler_;
};

} // namespace tolvik
