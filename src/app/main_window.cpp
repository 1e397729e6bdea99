// The main window: layout, the creation and close steps, and the editor as the document commands see it.
#include "app/main_window.h"

#include "app/clipboard_handover.h"
#include "app/command_error.h"
#include "app/file_io.h"
#include "editing/class_selector_completion.h"
#include "editing/source_editor.h"
#include "resources/icons.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

constexpr int kToolbarHeight = 40;
constexpr int kMessageLineHeight = 40;
constexpr int kInputOutputHeight = 100;

struct ToolButton {
    const char* name;
    int left;
    const char* tooltip;
    int image;
    void (MainWindow::*handler)();
};

const ToolButton kToolButtons[] = {
    {"SpeedButton17", 8, "Создать", 46, &MainWindow::SpeedButton17Click},
    {"SpeedButton4", 40, "Открыть", 9, &MainWindow::SpeedButton4Click},
    {"SpeedButton7", 72, "Сохранить", 8, &MainWindow::SpeedButton7Click},
    {"BitBtn5", 104, "Сохранить как", 4, &MainWindow::BitBtn5Click},
    {"SpeedButton8", 136, "Параметры", 1, &MainWindow::SpeedButton8Click},
    {"BitBtn2", 168, "Компилировать sh - скриптом", 10, &MainWindow::BitBtn2Click},
    {"SpeedButton15", 200, "Запуск java - class с (sh - скриптом) ", 17, &MainWindow::SpeedButton15Click},
    {"SpeedButton3", 232, "Собрать jar файл", 0, &MainWindow::SpeedButton3Click},
    {"SpeedButton18", 264, "Добавить в jar файл", 21, &MainWindow::SpeedButton18Click},
    {"SpeedButton19", 296, "Создать Манифест", 49, &MainWindow::SpeedButton19Click},
};

struct PanelButton {
    const char* name;
    wxPoint position;
    int image;
    void (MainWindow::*handler)();
};

const PanelButton kInputOutputButtons[] = {
    {"SpeedButton9", {8, 8}, 19, &MainWindow::SpeedButton9Click},
    {"SpeedButton10", {56, 8}, 24, &MainWindow::SpeedButton10Click},
    {"SpeedButton11", {8, 56}, 29, &MainWindow::SpeedButton11Click},
    {"SpeedButton12", {56, 56}, 30, &MainWindow::SpeedButton12Click},
};

} // namespace

MainWindow::MainWindow(const StartupInput& input, UiServices& ui, ProcessLauncher& launcher)
    : wxFrame(nullptr, wxID_ANY, "Tolvik-mini", wxDefaultPosition, wxSize(1568, 625))
    , ProcessUTF8_1({true, true}, launcher, terminals_)
    , ProcessUTF8_2({false, true}, launcher, terminals_)
    , ProcessUTF8_3({true, true}, launcher, terminals_)
    , ProcessUTF8_4({true, false}, launcher, terminals_)
    , ui_(ui)
    , terminals_([](const std::string& name) { return !FindExecutable(name, EnvironmentValue("PATH")).empty(); })
    , documents_(state_, *this, ui)
    , build_(state_, *this, documents_, {ProcessUTF8_1, ProcessUTF8_2, ProcessUTF8_3, ProcessUTF8_4}, ui)
{
    SetName("Form1");
    showModal = [](wxDialog& window) { window.ShowModal(); };
    CreateToolbar();
    CreatePanels();
    CreateMenus();
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::FormClose, this);
    FormCreate(input);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateToolbar()
{
    Panel1 = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kToolbarHeight), wxBORDER_SIMPLE, "Panel1");
    Panel1->SetMinSize(wxSize(-1, kToolbarHeight));
    const int buttonTop = (kToolbarHeight - 2 - 30) / 2;
    for (const auto& entry : kToolButtons) {
        auto* button = new wxBitmapButton(Panel1, wxID_ANY, IconBitmap(IconList::Main, entry.image),
            wxPoint(entry.left, buttonTop), wxSize(30, 30), wxBORDER_NONE, wxDefaultValidator, entry.name);
        button->SetToolTip(wxString::FromUTF8(entry.tooltip));
        const auto handler = entry.handler;
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        Buttons[entry.name] = button;
    }
    Label2 = new wxStaticText(
        Panel1, wxID_ANY, wxString::FromUTF8("Класс:  "), wxPoint(400, 11), wxDefaultSize, 0, "Label2");
    ComboBox1 = new wxComboBox(Panel1, wxID_ANY, "", wxPoint(456, buttonTop), wxSize(384, -1), 1,
        std::vector<wxString>{""}.data(), wxCB_DROPDOWN, wxDefaultValidator, "ComboBox1");
    ComboBox1->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ComboBox1Select(); });
    InstallTypedTextCompletion(*ComboBox1);
    Button4 = new wxButton(
        Panel1, wxID_ANY, "class+", wxPoint(848, buttonTop), wxSize(45, 30), 0, wxDefaultValidator, "Button4");
    Button4->SetToolTip(wxString::FromUTF8("Увеличить шрифт")); // the button has no command
    Label1 = new wxStaticText(Panel1, wxID_ANY, "", wxPoint(920, 11), wxSize(200, -1),
        wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "Label1");
    Panel1->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        const wxSize size = Panel1->GetClientSize();
        const wxSize label = Label1->GetSize();
        Label1->SetPosition(wxPoint(std::max(900, size.x - label.x - 8), (size.y - label.y) / 2));
        event.Skip();
    });
}

void MainWindow::CreatePanels()
{
    Splitter2 = new wxSplitterWindow(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "Splitter2");
    Splitter1 = new wxSplitterWindow(
        Splitter2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "Splitter1");
    for (auto* splitter : {Splitter1, Splitter2}) {
        splitter->SetSashGravity(1.0);
        splitter->SetMinimumPaneSize(20);
    }

    Panel3 = new wxPanel(Splitter1, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Panel3");
    SynEdit1 = new SourceEditor(Panel3);
    auto* editorSizer = new wxBoxSizer(wxVERTICAL);
    editorSizer->Add(SynEdit1, 1, wxEXPAND);
    Panel3->SetSizer(editorSizer);
    SynEdit1->onCompletionRequest = [this] { ShowCompletion(); };
    SynEdit1->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { SynEdit1->PopupMenu(popupMenu_.get()); });

    Panel4 = new wxPanel(Splitter1, wxID_ANY, wxDefaultPosition, wxSize(-1, kInputOutputHeight), 0, "Panel4");
    Panel5 = new wxPanel(Panel4, wxID_ANY, wxDefaultPosition, wxSize(110, -1), 0, "Panel5");
    Panel5->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    for (const auto& entry : kInputOutputButtons) {
        auto* button = new wxBitmapButton(Panel5, wxID_ANY, IconBitmap(IconList::InputOutput, entry.image),
            entry.position, wxSize(45, 35), 0, wxDefaultValidator, entry.name);
        const auto handler = entry.handler;
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        Buttons[entry.name] = button;
    }
    PageControl1 = new wxNotebook(Panel4, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "PageControl1");
    Memo2 = new wxTextCtrl(PageControl1, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
        wxDefaultValidator, "Memo2");
    Memo3 = new wxTextCtrl(PageControl1, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
        wxDefaultValidator, "Memo3");
    PageControl1->AddPage(Memo2, "input");
    PageControl1->AddPage(Memo3, "output", true);
    auto* ioSizer = new wxBoxSizer(wxHORIZONTAL);
    ioSizer->Add(Panel5, 0, wxEXPAND);
    ioSizer->Add(PageControl1, 1, wxEXPAND);
    Panel4->SetSizer(ioSizer);
    Panel4->Hide();
    Splitter1->Initialize(Panel3);

    Panel2 = new wxPanel(
        Splitter2, wxID_ANY, wxDefaultPosition, wxSize(-1, kMessageLineHeight), wxBORDER_SIMPLE, "Panel2");
    Memo1 = new wxTextCtrl(
        Panel2, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE, wxDefaultValidator, "Memo1");
    auto* messageSizer = new wxBoxSizer(wxVERTICAL);
    messageSizer->Add(Memo1, 1, wxEXPAND);
    Panel2->SetSizer(messageSizer);
    Splitter2->SplitHorizontally(Splitter1, Panel2, -kMessageLineHeight);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(Panel1, 0, wxEXPAND);
    frameSizer->Add(Splitter2, 1, wxEXPAND);
    SetSizer(frameSizer);
}

void MainWindow::FormCreate(const StartupInput& input)
{
    state_ = PrepareAppState(input);
    // The start file is read silently: a missing or unreadable one leaves an empty editor and the caption as is.
    SynEdit1->LoadBytes("");
    if (!state_.CurrentFile.empty() && FileExists(state_.CurrentFile)) {
        try {
            SynEdit1->LoadBytes(ReadFileBytes(state_.CurrentFile));
            SetTitle(wxString::FromUTF8(state_.CurrentFile));
        } catch (const CommandError&) {
        }
    }
    CompletionWords = StartupCompletionWords(state_);
    if (const auto items = ClassSelectorItems(state_)) {
        ComboBox1->Clear();
        for (const auto& item : *items)
            ComboBox1->Append(wxString::FromUTF8(item));
    }
    ProcessUTF8_2.SetTerminalProgram(state_.TerminalName);
    Label1->SetLabel(wxString::FromUTF8(state_.VersionText));
}

void MainWindow::FormClose(wxCloseEvent& event)
{
    HandClipboardToDesktop();
    event.Skip();
}

void MainWindow::ShowMessageLine(bool show)
{
    if (show && !Splitter2->IsSplit())
        Splitter2->SplitHorizontally(Splitter1, Panel2, -kMessageLineHeight);
    else if (!show && Splitter2->IsSplit())
        Splitter2->Unsplit(Panel2);
}

void MainWindow::ShowInputOutputPanel(bool show)
{
    if (show && !Splitter1->IsSplit())
        Splitter1->SplitHorizontally(Panel3, Panel4, -kInputOutputHeight);
    else if (!show && Splitter1->IsSplit())
        Splitter1->Unsplit(Panel4);
}

void MainWindow::OpenModally(wxDialog* window)
{
    if (window)
        showModal(*window);
}

std::string MainWindow::Text() const
{
    return SynEdit1->Bytes();
}

void MainWindow::Load(std::string_view bytes)
{
    SynEdit1->LoadBytes(bytes);
}

void MainWindow::Clear()
{
    SynEdit1->LoadBytes("");
}

void MainWindow::MarkSaved()
{
    SynEdit1->MarkSaved();
}

std::string MainWindow::SelectedText() const
{
    const wxCharBuffer selected = SynEdit1->GetSelectedTextRaw();
    return std::string(selected.data(), selected.length());
}

void MainWindow::SetCaption(const std::string& caption)
{
    SetTitle(wxString::FromUTF8(caption));
}

void MainWindow::SetMessageLine(const std::string& text)
{
    Memo1->SetValue(wxString::FromUTF8(text));
}

LineBuffer& MainWindow::SourceLines()
{
    return SynEdit1->Lines();
}

void MainWindow::KeepRepainting()
{
    // Paint and size events only: clicks and keys wait until the program has ended.
    if (auto* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

} // namespace tolvik
