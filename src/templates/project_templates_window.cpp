// The project templates window: example programs to browse, filter, view, copy and use.
#include "templates/project_templates_window.h"

#include "app/main_window.h"
#include "editing/java_styler.h"
#include "editing/source_editor.h"
#include "templates/project_examples.h"

#include <wx/button.h>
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

ProjectTemplatesWindow::ProjectTemplatesWindow(MainWindow& mainWindow)
    : SecondaryWindow(&mainWindow, "Form7", "Шаблоны проектов", wxSize(921, 590),
        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX)
    , mainWindow_(mainWindow)
{
    CreateControls();
    SetUpViewer();
    Initialize();
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            Maximize();
        event.Skip();
    });
}

ProjectTemplatesWindow::~ProjectTemplatesWindow() = default;

void ProjectTemplatesWindow::CreateControls()
{
    Panel1 = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kTopPanelHeight), 0, "Panel1");
    Panel1->SetMinSize(wxSize(-1, kTopPanelHeight));
    Label1 = new wxStaticText(
        Panel1, wxID_ANY, wxString::FromUTF8("Фильтр:  "), wxDefaultPosition, wxDefaultSize, 0, "Label1");
    Label1->SetFont(wxFont(wxFontInfo(wxSize(0, 15)).FaceName("Sans").Bold()));
    Edit1 = new wxTextCtrl(Panel1, wxID_ANY, "", wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, "Edit1");
    Button1 = new wxButton(Panel1, wxID_ANY, wxString::FromUTF8("Использовать"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "Button1");
    Button2 = new wxButton(Panel1, wxID_ANY, wxString::FromUTF8("Копировать"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "Button2");
    auto* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(Label1, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    topSizer->Add(Edit1, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    topSizer->Add(Button1, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 16);
    topSizer->Add(Button2, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    Panel1->SetSizer(topSizer);

    Splitter1 = new wxSplitterWindow(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "Splitter1");
    Splitter1->SetMinimumPaneSize(20);
    auto* listPanel = new wxPanel(Splitter1, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, -1));
    ListBox1 = new wxListBox(
        listPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "ListBox1");
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(ListBox1, 1, wxEXPAND);
    listPanel->SetSizer(listSizer);
    SynEdit1 = new wxStyledTextCtrl(Splitter1, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "SynEdit1");
    Splitter1->SplitVertically(listPanel, SynEdit1, kListWidth);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(Panel1, 0, wxEXPAND);
    sizer->Add(Splitter1, 1, wxEXPAND);
    SetSizer(sizer);

    Edit1->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Edit1Change(); });
    ListBox1->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ListBox1Click(); });
    Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button1Click(); });
    Button2->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EnlargeFont(); });
}

// The viewer highlights like the main editor; Ctrl with the mouse wheel zooms, as Scintilla does by itself.
void ProjectTemplatesWindow::SetUpViewer()
{
    styler_ = std::make_unique<JavaStyler>(*SynEdit1);
    SynEdit1->SetCodePage(wxSTC_CP_UTF8);
    SynEdit1->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(wxSize(0, 16)).FaceName("Courier New")));
    SynEdit1->StyleClearAll();
    styler_->DefineStyles();
    SynEdit1->StyleSetForeground(wxSTC_STYLE_LINENUMBER, wxColour(128, 128, 128));
    SynEdit1->SetMarginCount(1);
    SynEdit1->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    SynEdit1->SetMarginWidth(0, kGutterWidth);
    SynEdit1->SetSelBackground(true, kSelectionGrey);
    SynEdit1->SetTabWidth(4);
    SynEdit1->UsePopUp(wxSTC_POPUP_TEXT);
    SynEdit1->SetReadOnly(true);
}

void ProjectTemplatesWindow::Initialize()
{
    TemplateTitles = ProjectExampleTitles();
    FilteredTitles.clear();
    TemplateCount = static_cast<int>(TemplateTitles.size());
    LSL(TemplateTitles);
}

void ProjectTemplatesWindow::LSL(const std::vector<std::string>& titles)
{
    ListBox1->Clear();
    for (const std::string& title : titles)
        ListBox1->Append(wxString::FromUTF8(title));
}

void ProjectTemplatesWindow::Edit1Change()
{
    const std::string filter = Edit1->GetValue().utf8_string();
    FilteredTitles = FilterTitles(TemplateTitles, filter);
    LSL(filter.empty() ? TemplateTitles : FilteredTitles);
}

void ProjectTemplatesWindow::ListBox1Click()
{
    ShowInViewer({});
    const int selected = ListBox1->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    if (const ProjectExample* example = FindExampleByTitle(ListBox1->GetString(selected).utf8_string()))
        ShowInViewer(example->lines);
}

void ProjectTemplatesWindow::Button1Click()
{
    {
        CommandEdit edit(mainWindow_.Editor());
        LineBuffer& mainText = mainWindow_.Editor().Lines();
        for (const std::string& line : ViewerLines())
            mainText.AppendLine(line);
    }
    CloseWindow();
}

void ProjectTemplatesWindow::EnlargeFont()
{
    if (!SynEdit1->GetSelectionEmpty())
        SynEdit1->Copy();
}

std::vector<std::string> ProjectTemplatesWindow::ViewerLines() const
{
    std::vector<std::string> lines;
    for (int line = 0; line < SynEdit1->GetLineCount(); ++line) {
        const int start = SynEdit1->PositionFromLine(line);
        const int length = SynEdit1->GetLineEndPosition(line) - start;
        lines.emplace_back(length > 0 ? std::string(SynEdit1->GetRangePointer(start, length), length) : "");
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
    SynEdit1->SetReadOnly(false);
    SynEdit1->ClearAll();
    if (!text.empty())
        SynEdit1->AppendTextRaw(text.data(), static_cast<int>(text.size()));
    SynEdit1->SetReadOnly(true);
    SynEdit1->EmptyUndoBuffer();
    SynEdit1->GotoPos(0);
}

void ProjectTemplatesWindow::CloseWindow()
{
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

} // namespace tolvik
