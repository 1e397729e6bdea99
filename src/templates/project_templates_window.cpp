// The project templates window: example programs to browse, filter, view, copy and use.
#include "templates/project_templates_window.h"

#include "editing/java_styler.h"
#include "editing/source_editor.h"
#include "foundation/ui_services.h"
#include "settings/app_state.h"
#include "shared_ui/workbench.h"
#include "templates/project_examples.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

constexpr int kTopPanelHeight = 50;
constexpr int kListWidth = 549;
constexpr int kGutterWidth = 61;
const wxColour kSelectionGrey(192, 192, 192);

} // namespace

const char* const kChooseTitleHint = "Щёлкните название в списке слева: программа появится справа.";

ProjectTemplatesWindow::ProjectTemplatesWindow(Workbench& workbench)
    : SecondaryWindow(workbench.Frame(), "project-templates-window", "Шаблоны проектов", wxSize(921, 590),
        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
    , workbench_(workbench)
{
    CreateControls();
    SetUpViewer();
    Initialize();
    FitToScreen();
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            CentreOnScreen();
        event.Skip();
    });
    // Escape closes it as it closes the other windows; the Esc key reaches the window's hook from every control.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            CloseWindow();
        else
            event.Skip();
    });
}

void ProjectTemplatesWindow::FitToScreen()
{
    // Wide enough for the whole top row, but never more than most of the screen: a maximised window hid the
    // editor it was opened from, and a pupil did not see how to get back to it. The maximise box stays.
    const int index = wxDisplay::GetFromWindow(workbench_.Frame());
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize design = GetClientSize();
    const int width = std::min(std::max(design.x, topPanel_->GetBestSize().x), screen.width * 9 / 10);
    const int height = std::min(design.y, screen.height * 9 / 10);
    SetClientSize(width, height);
}

ProjectTemplatesWindow::~ProjectTemplatesWindow() = default;

void ProjectTemplatesWindow::CreateControls()
{
    topPanel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kTopPanelHeight), 0, "top-panel");
    topPanel_->SetMinSize(wxSize(-1, kTopPanelHeight));
    filterCaption_ = new wxStaticText(
        topPanel_, wxID_ANY, wxString::FromUTF8("Фильтр:  "), wxDefaultPosition, wxDefaultSize, 0, "filter-caption");
    filterCaption_->SetFont(wxFont(wxFontInfo(wxSize(0, 15)).FaceName("Sans").Bold()));
    filterField_ = new wxTextCtrl(
        topPanel_, wxID_ANY, "", wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, "filter-field");
    useButton_ = new wxButton(topPanel_, wxID_ANY, wxString::FromUTF8("Использовать"), wxDefaultPosition, wxDefaultSize,
        0, wxDefaultValidator, "use-button");
    copyButton_ = new wxButton(topPanel_, wxID_ANY, wxString::FromUTF8("Копировать"), wxDefaultPosition, wxDefaultSize,
        0, wxDefaultValidator, "copy-button");
    // Nothing in the window says that the titles are clickable, and the empty viewer gives no hint either.
    hint_ = new wxStaticText(topPanel_, wxID_ANY, wxString::FromUTF8(kChooseTitleHint), wxDefaultPosition,
        wxDefaultSize, 0, "choose-title-hint");
    auto* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(filterCaption_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    topSizer->Add(filterField_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    topSizer->Add(useButton_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    topSizer->Add(copyButton_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    topSizer->Add(hint_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 16);
    topPanel_->SetSizer(topSizer);

    splitter_ = new wxSplitterWindow(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "list-viewer-splitter");
    splitter_->SetMinimumPaneSize(20);
    auto* listPanel = new wxPanel(splitter_, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, -1));
    titleList_ = new wxListBox(listPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
        wxDefaultValidator, "title-list");
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(titleList_, 1, wxEXPAND);
    listPanel->SetSizer(listSizer);
    viewer_ = new wxStyledTextCtrl(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "template-viewer");
    splitter_->SplitVertically(listPanel, viewer_, kListWidth);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(topPanel_, 0, wxEXPAND);
    sizer->Add(splitter_, 1, wxEXPAND);
    SetSizer(sizer);

    filterField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FilterChanged(); });
    titleList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ExampleChosen(); });
    useButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UseExample(); });
    copyButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopySelection(); });
}

// The viewer highlights like the main editor; Ctrl with the mouse wheel zooms, as Scintilla does by itself.
void ProjectTemplatesWindow::SetUpViewer()
{
    styler_ = std::make_unique<JavaStyler>(*viewer_);
    viewer_->SetCodePage(wxSTC_CP_UTF8);
    viewer_->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(wxSize(0, 16)).FaceName("Courier New")));
    viewer_->StyleClearAll();
    styler_->DefineStyles();
    viewer_->StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour(128, 128, 128));
    viewer_->SetMarginCount(1);
    viewer_->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    viewer_->SetMarginWidth(0, kGutterWidth);
    viewer_->SetSelBackground(true, kSelectionGrey);
    viewer_->SetTabWidth(4);
    viewer_->UsePopUp(wxSTC_POPUP_TEXT);
    viewer_->SetReadOnly(true);
}

void ProjectTemplatesWindow::Initialize()
{
    TemplateTitles = ProjectExampleTitles();
    FilteredTitles.clear();
    TemplateCount = static_cast<int>(TemplateTitles.size());
    ListTitles(TemplateTitles);
}

void ProjectTemplatesWindow::ListTitles(const std::vector<std::string>& titles)
{
    titleList_->Clear();
    for (const std::string& title : titles)
        titleList_->Append(wxString::FromUTF8(title));
}

void ProjectTemplatesWindow::FilterChanged()
{
    const std::string filter = filterField_->GetValue().utf8_string();
    FilteredTitles = FilterTitles(TemplateTitles, filter);
    ListTitles(filter.empty() ? TemplateTitles : FilteredTitles);
}

void ProjectTemplatesWindow::ExampleChosen()
{
    ShowInViewer({});
    const int selected = titleList_->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    if (const ProjectExample* example = FindExampleByTitle(titleList_->GetString(selected).utf8_string()))
        ShowInViewer(example->lines);
}

void ProjectTemplatesWindow::UseExample()
{
    // The example becomes a program of its own: appended below the open one it would leave two classes in one
    // file, and saving could overwrite the open program.
    if (workbench_.StartProgramFrom(ViewerLines()))
        CloseWindow();
}

void ProjectTemplatesWindow::CopySelection()
{
    if (!viewer_->GetSelectionEmpty())
        viewer_->Copy();
}

std::vector<std::string> ProjectTemplatesWindow::ViewerLines() const
{
    std::vector<std::string> lines;
    for (int line = 0; line < viewer_->GetLineCount(); ++line) {
        const int start = viewer_->PositionFromLine(line);
        const int length = viewer_->GetLineEndPosition(line) - start;
        lines.emplace_back(length > 0 ? std::string(viewer_->GetRangePointer(start, length), length) : "");
    }
    return lines;
}

// The lines become the viewer's whole text, the last one without a line end, so that the viewer shows exactly
// these lines; no lines leave one empty line.
void ProjectTemplatesWindow::ShowInViewer(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    viewer_->SetReadOnly(false);
    viewer_->ClearAll();
    if (!text.empty())
        viewer_->AppendTextRaw(text.data(), static_cast<int>(text.size()));
    viewer_->SetReadOnly(true);
    viewer_->EmptyUndoBuffer();
    viewer_->GotoPos(0);
}

void ProjectTemplatesWindow::CloseWindow()
{
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

} // namespace tolvik
