// The main window: layout, the creation and close steps, and the editor as the document commands see it.
#include "app/main_window.h"

#include "app/clipboard_handover.h"
#include "app/command_table.h"
#include "app/input_output_panel.h"
#include "cause_finding/cause_watch.h"
#include "compiling/compile_service.h"
#include "compiling/service_start.h"
#include "compiling/typing_check.h"
#include "debugging/debug_session.h"
#include "debugging/editor_debug_marks.h"
#include "editing/class_selector_completion.h"
#include "editing/recovery_keeper.h"
#include "editing/source_editor.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/program_lookup.h"
#include "running/compile_errors_view.h"
#include "shared_ui/icons.h"
#include "shared_ui/start_work.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/menu.h>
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

// A toolbar button: its command, its place, and its own tooltip where it differs from the command's caption.
struct ToolButton {
    const char* command;
    int left;
    const char* tooltip = nullptr;
};

const ToolButton kToolButtons[] = {
    {"new-document", 8},
    {"open", 40},
    {"save", 72},
    {"save-as", 104},
    {"open-settings", 136},
    {"compile-and-run", 168, "Компилировать и запустить sh - скриптом"},
    {"run-class", 200, "Запуск java - class с (sh - скриптом) "},
    {"build-jar", 232},
    {"add-to-jar", 264, "Добавить в jar файл"},
    {"create-manifest", 296},
    {"check-on-tests", 328},
    {"start-debugging", 360},
    {"toggle-breakpoint", 392},
};

// The version stands at the toolbar's right end, after the class box and its button. On a narrow screen (1024
// pixels) it moves left into the room that is there, and it ends in "…" only when even that room is too small.
void PlaceVersionLabel(const wxWindow& toolbar, const wxWindow& lastControl, wxStaticText& label)
{
    constexpr int kGap = 8;
    const wxSize room = toolbar.GetClientSize();
    const int left = lastControl.GetRect().GetRight() + 1 + kGap;
    const wxSize text = label.GetTextExtent(label.GetLabel());
    const int width = std::max(0, std::min(text.x + 2, room.x - left - kGap));
    const int height = label.GetBestSize().y;
    label.SetSize(std::max(left, room.x - width - kGap), (room.y - height) / 2, width, height);
}

} // namespace

MainWindow::MainWindow(const StartupInput& input, UiServices& ui, ProcessLauncher& launcher)
    : wxFrame(nullptr, wxID_ANY, "Tolvik-mini", wxDefaultPosition, wxSize(1568, 625))
    , panelTerminal_({true, true}, launcher, terminals_)
    , scriptTerminal_({false, true}, launcher, terminals_)
    , jarTerminal_({true, true}, launcher, terminals_)
    , backgroundProcess_({true, false}, launcher, terminals_)
    , ui_(ui)
    , terminals_(IsInstalled)
    , documents_(state_, *this, *this, ui)
    , build_(state_, *this, *this, documents_, {panelTerminal_, scriptTerminal_, jarTerminal_, backgroundProcess_}, ui)
{
    SetName("main-window");
    showModal = [](wxDialog& window) { window.ShowModal(); };
    CreateToolbar();
    CreatePanels();
    CreateMenus();
    // javac's errors come back from the compiles through a file of the editor's own, never in the pupil's folder.
    compileErrors_ = std::make_unique<CompileErrorsView>(*editor_, *messageLine_, state_,
        CaptureFileIn(CaptureFolderFor(std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME")), getpid()));
    build_.SetCompileCapture(compileErrors_->CaptureFile());
    build_.SetRunCapture(compileErrors_->RunCaptureFile());
    build_.SetPrintedCapture(compileErrors_->PrintedCaptureFile());
    compileErrors_->onPrintedCapture = [this] { build_.PickUpPrintedOutput(); };
    // The warm compiler's socket lives in the same private runtime folder; it starts after the first paint.
    compileService_ = std::make_unique<CompileServiceKeeper>(state_, static_cast<CompileServiceHost&>(*this),
        PrepareServiceFolder(CaptureFolderFor(std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME"))));
    typingCheck_ = std::make_unique<TypingCheck>(*editor_, *compileErrors_, *compileService_, state_);
    causeWatch_ = std::make_unique<CauseWatch>(*editor_, *compileErrors_, *compileService_);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &MainWindow::OnCharHook, this);
    // Made before the start file is loaded: the offers of text kept by an editor that ended come with it.
    recovery_ = std::make_unique<RecoveryKeeper>(
        *editor_, *this, input.recoveryFolder, [this] { return state_.CurrentFile; },
        [this](const std::string& warning) { SetMessageLine(warning); });
    documents_.UseRecovery(recovery_->Store());
    debugMarks_ = std::make_unique<EditorDebugMarks>(*editor_);
    debugger_ = std::make_unique<DebugSession>(static_cast<DebugHost&>(*this), *debugMarks_, ui_);
    editor_->OnLineNumberClick(
        [this](int line) { RunCommand([this, line] { debugger_->ToggleBreakpointAt(line + 1); }); });
    ApplyStartup(input);
    UseProgramIconLater(*this, state_.AppDir);
    // Typing goes to the editor from the first key on, once the window is on the screen.
    CallAfter([this] { editor_->SetFocus(); });
    // What the first paint does not show comes once it is done.
    editor_->Bind(wxEVT_PAINT, &MainWindow::OnFirstPaint, this);
}

MainWindow::~MainWindow()
{
    // The debugging run ends with the editor: its program and helper with it.
    debugger_.reset();
    // The keeper's worker is stopped while the editor it was given still exists.
    recovery_.reset();
    causeWatch_.reset();
    typingCheck_.reset();
    compileService_.reset();
}

void MainWindow::UseCompileTool(const CompileTool& tool)
{
    compileTool_ = tool;
    build_.SetCompileTool(tool);
}

void MainWindow::SettingsSaved()
{
    compileService_->SettingsChanged();
}

InputOutputPanel& MainWindow::InputOutput() const
{
    if (!inputOutputPanel_) {
        auto* self = const_cast<MainWindow*>(this);
        inputOutputPanel_ = new InputOutputPanel(editorSplitter_,
            [self](const CommandRow& command) { self->RunCommand([self, &command] { command.run(*self); }); });
        // Empty tabs belong to the folder in use until they are loaded.
        inputOutputPanel_->AdoptFolder(state_.WorkDir);
    }
    return *inputOutputPanel_;
}

void MainWindow::OnFirstPaint(wxPaintEvent& event)
{
    event.Skip();
    // Unbound only after the paint: unbinding inside it leaves a hole in the editor's handler table, which a styling
    // event sent from within the same paint (with error marks on the text) tidies away while the outer dispatch still
    // counts on it, and wx then stops on an assertion.
    if (firstPaintSeen_)
        return;
    firstPaintSeen_ = true;
    CallAfter([this] {
        editor_->Unbind(wxEVT_PAINT, &MainWindow::OnFirstPaint, this);
        DoPutOffWork();
        FillMenuIconsInSteps();
        // The warm compiler's JVM starts once the window is on the screen, at low priority.
        compileService_->FirstPaintDone();
    });
}

void MainWindow::CreateToolbar()
{
    toolbar_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kToolbarHeight), wxBORDER_SIMPLE, "toolbar");
    toolbar_->SetMinSize(wxSize(-1, kToolbarHeight));
    const int buttonTop = (kToolbarHeight - 2 - 30) / 2;
    for (const auto& entry : kToolButtons) {
        const CommandRow& command = CommandNamed(entry.command);
        auto* button = new wxBitmapButton(toolbar_, wxID_ANY, IconBitmap(command.icon, IconPlace::Toolbar),
            wxPoint(entry.left, buttonTop), wxSize(30, 30), wxBORDER_NONE, wxDefaultValidator, command.id);
        // The key is told where the pupil's eyes are when reaching for the mouse.
        std::string tooltip = entry.tooltip ? entry.tooltip : command.caption;
        if (command.key)
            tooltip += std::string(" (") + command.key + ")";
        button->SetToolTip(wxString::FromUTF8(tooltip));
        // Tool buttons take no keyboard focus: keys stay with the editor, and Enter never repeats a command.
        button->SetCanFocus(false);
        button->Bind(
            wxEVT_BUTTON, [this, &command](wxCommandEvent&) { RunCommand([this, &command] { command.run(*this); }); });
        buttons_[command.id] = button;
    }
    classLabel_ = new wxStaticText(
        toolbar_, wxID_ANY, wxString::FromUTF8("Класс:  "), wxPoint(464, 11), wxDefaultSize, 0, "class-label");
    classSelector_ = new wxComboBox(toolbar_, wxID_ANY, "", wxPoint(520, buttonTop), wxSize(320, -1), 1,
        std::vector<wxString>{""}.data(), wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator, "class-selector");
    // A class chosen from the list, or typed and confirmed with Enter, is used at once, and the keys go back to
    // the text, where its words are wanted. The list is still closing when it reports the choice and would take the
    // focus back into the box, so the focus moves once that is over.
    const auto useChosenClass = [this](wxCommandEvent&) {
        RunCommand([this] { UseSelectedClassWords(); });
        CallAfter([this] { editor_->SetFocus(); });
    };
    classSelector_->Bind(wxEVT_COMBOBOX, useChosenClass);
    // A class name typed into the box also counts when the pupil leaves the box.
    classSelector_->Bind(wxEVT_TEXT_ENTER, useChosenClass);
    classSelector_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // The focus goes where the pupil sent it: not through RunCommand, which would take it to the editor.
        if (!IsBeingDeleted())
            UseSelectedClassWords();
    });
    InstallTypedTextCompletion(*classSelector_);
    classPlusButton_ = new wxButton(toolbar_, wxID_ANY, "class+", wxPoint(848, buttonTop), wxSize(45, 30), 0,
        wxDefaultValidator, "class-plus-button");
    // "class+" beside the class box: the chosen class's words for Ctrl+Space, opened to add to them.
    classPlusButton_->SetToolTip(wxString::FromUTF8("Дополнить список слов выбранного класса (для Ctrl+Пробел)"));
    classPlusButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunCommand([this] { OpenKeywordEditor(); }); });
    versionLabel_ = new wxStaticText(toolbar_, wxID_ANY, "", wxPoint(920, 11), wxSize(200, -1),
        wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "version-label");
    toolbar_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceVersionLabel(*toolbar_, *classPlusButton_, *versionLabel_);
        event.Skip();
    });
}

void MainWindow::CreatePanels()
{
    messageSplitter_ = new wxSplitterWindow(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3DSASH, "message-splitter");
    editorSplitter_ = new wxSplitterWindow(messageSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxSP_LIVE_UPDATE | wxSP_3DSASH, "editor-splitter");
    for (auto* splitter : {editorSplitter_, messageSplitter_}) {
        splitter->SetSashGravity(1.0);
        splitter->SetMinimumPaneSize(20);
    }

    editorPanel_ = new wxPanel(editorSplitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "editor-panel");
    editor_ = new SourceEditor(editorPanel_);
    // The debugger's pane comes to the editor's right while debugging.
    auto* editorSizer = new wxBoxSizer(wxHORIZONTAL);
    editorSizer->Add(editor_, 1, wxEXPAND);
    editorPanel_->SetSizer(editorSizer);
    editor_->onCompletionRequest = [this] { ShowCompletion(); };
    editor_->Bind(wxEVT_STC_SAVEPOINTREACHED, [this](wxStyledTextEvent&) { documents_.ShowTitle(); });
    editor_->Bind(wxEVT_STC_SAVEPOINTLEFT, [this](wxStyledTextEvent&) { documents_.ShowTitle(); });
    editor_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        FillMenuIcons();
        editor_->PopupMenu(contextMenu_.get());
    });

    editorSplitter_->Initialize(editorPanel_);

    messagePanel_ = new wxPanel(messageSplitter_, wxID_ANY, wxDefaultPosition, wxSize(-1, kMessageLineHeight),
        wxBORDER_SIMPLE, "message-panel");
    // Read-only: the line is the program's word to the pupil, and keys that land in it (Ctrl+Tab takes the focus
    // there) must not look like typing into the program. Its text can still be selected and copied.
    messageLine_ = new wxTextCtrl(messagePanel_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
        wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "message-line");
    auto* messageSizer = new wxBoxSizer(wxVERTICAL);
    messageSizer->Add(messageLine_, 1, wxEXPAND);
    messagePanel_->SetSizer(messageSizer);
    messageSplitter_->SplitHorizontally(editorSplitter_, messagePanel_, -kMessageLineHeight);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(toolbar_, 0, wxEXPAND);
    frameSizer->Add(messageSplitter_, 1, wxEXPAND);
    SetSizer(frameSizer);
}

void MainWindow::ApplyStartup(const StartupInput& input)
{
    state_ = PrepareAppState(input);
    // The start file is read silently: a missing or unreadable one leaves an empty editor and the caption as is.
    editor_->LoadBytes("");
    if (!state_.CurrentFile.empty() && FileExists(state_.CurrentFile)) {
        // A desktop's double-click opens the file here: an interrupted save of it is offered as Open offers it.
        try {
            documents_.OfferInterruptedSaveBackup(state_.CurrentFile);
        } catch (const CommandError& error) {
            ui_.ShowError(error.what());
        }
        bool recovered = false;
        try {
            recovered = documents_.OfferRecoveredText(state_.CurrentFile);
        } catch (const CommandError& error) {
            ui_.ShowError(error.what());
        }
        try {
            if (!recovered)
                editor_->LoadBytes(ReadFileBytes(state_.CurrentFile));
        } catch (const CommandError&) {
        }
    } else if (state_.CurrentFile.empty()) {
        try {
            documents_.OfferRecoveredText("");
        } catch (const CommandError& error) {
            ui_.ShowError(error.what());
        }
    }
    CompletionWords = StartupCompletionWords(state_);
    if (const auto items = ClassSelectorItems(state_)) {
        classSelector_->Clear();
        for (const auto& item : *items)
            classSelector_->Append(wxString::FromUTF8(item));
    }
    UseTerminal(state_.TerminalName);
    versionLabel_->SetLabel(wxString::FromUTF8(state_.VersionText));
    PlaceVersionLabel(*toolbar_, *classPlusButton_, *versionLabel_);
    documents_.ShowTitle();
}

void MainWindow::UseTerminal(const std::string& terminalName)
{
    // Every terminal the editor opens is the one the pupil chose, not only the scripts'.
    for (ProcessObject* terminal : {&scriptTerminal_, &panelTerminal_, &jarTerminal_})
        terminal->SetTerminalProgram(terminalName);
}

void MainWindow::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        bool mayClose = false;
        try {
            mayClose = documents_.ConfirmDiscard();
        } catch (const CommandError& error) {
            // The save failed: the text stays, and so does the window.
            ui_.ShowError(error.what());
        }
        if (!mayClose) {
            event.Veto();
            editor_->SetFocus();
            return;
        }
    }
    // A close that may not be refused (the session ends) did not ask about the changes: they stay kept.
    if (event.CanVeto())
        recovery_->EndNormally();
    else
        recovery_->KeepNow(true);
    HandClipboardToDesktop();
    event.Skip();
}

void MainWindow::OnCharHook(wxKeyEvent& event)
{
    // The font keys of the main keyboard, beside the number pad's ones of the menu: laptops have no number pad.
    if (event.GetModifiers() == wxMOD_CONTROL || event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT)) {
        switch (event.GetKeyCode()) {
        case '=':
        case '+':
            EnlargeFont();
            return;
        case '-':
            ShrinkFont();
            return;
        default:
            break;
        }
    }
    event.Skip();
}

void MainWindow::RunCommand(const std::function<void()>& command)
{
    // Whatever the command showed (a dialog, a secondary window, a terminal started beside), keys go back to
    // the editor afterwards, even when the command failed.
    struct FocusBack {
        SourceEditor* editor;
        ~FocusBack() { editor->SetFocus(); }
    } focusBack{editor_};
    command();
}

void MainWindow::ShowMessageLine(bool show)
{
    if (show && !messageSplitter_->IsSplit())
        messageSplitter_->SplitHorizontally(editorSplitter_, messagePanel_, -kMessageLineHeight);
    else if (!show && messageSplitter_->IsSplit())
        messageSplitter_->Unsplit(messagePanel_);
}

void MainWindow::ShowInputOutputPanel(bool show)
{
    if (show && !editorSplitter_->IsSplit())
        editorSplitter_->SplitHorizontally(editorPanel_, &InputOutput(), -InputOutputPanel::kHeight);
    else if (!show && editorSplitter_->IsSplit())
        editorSplitter_->Unsplit(&InputOutput());
}

void MainWindow::OpenModally(wxDialog* window)
{
    if (window)
        showModal(*window);
}

std::string MainWindow::Text() const
{
    return editor_->Bytes();
}

bool MainWindow::HasText() const
{
    return editor_->GetLength() > 0;
}

void MainWindow::Load(std::string_view bytes)
{
    // The lines being debugged are gone.
    debugger_->EndQuietly();
    editor_->LoadBytes(bytes);
    TextReplaced();
}

void MainWindow::Clear()
{
    Load("");
}

void MainWindow::MarkSaved()
{
    editor_->MarkSaved();
    recovery_->TextReplaced();
    typingCheck_->Saved();
}

void MainWindow::LoadAsChanges(std::string_view fileBytes, std::string_view keptText)
{
    debugger_->EndQuietly();
    editor_->LoadBytesAsChanges(fileBytes, keptText);
    TextReplaced();
}

void MainWindow::TextReplaced()
{
    // The marks and the kept text belonged to the text that is gone.
    compileErrors_->TextReplaced();
    recovery_->TextReplaced();
    typingCheck_->TextReplaced();
}

void MainWindow::KeepUnsavedTextBeforeEnding()
{
    recovery_->KeepNow(true);
}

bool MainWindow::IsModified() const
{
    return editor_->IsModified();
}

void MainWindow::SetCaption(const std::string& caption)
{
    SetTitle(wxString::FromUTF8(caption));
}

void MainWindow::SetMessageLine(const std::string& text)
{
    messageLine_->SetValue(wxString::FromUTF8(text));
}

void MainWindow::SetPanelBusy(bool busy)
{
    InputOutput().SetBusy(busy);
}

void MainWindow::PanelRunEnded(const std::string& folder, const std::optional<std::string>& printed)
{
    // Tabs that show another folder's files by now are not this run's to fill.
    InputOutputPanel& panel = InputOutput();
    if (folder != panel.Folder())
        return;
    if (printed)
        panel.ShowPrinted(*printed);
    else
        panel.ReloadOutput(folder);
    panel.ShowOutputTab();
}

void MainWindow::CompileStarted(const std::string& started, const std::string& succeeded)
{
    compileErrors_->AwaitCompile(started, succeeded);
}

void MainWindow::WorkFolderChanged()
{
    // The tabs show the files of the folder the program now lives in. What the pupil typed into them belongs to the
    // folder they showed: it goes there, if the pupil wants it kept, and never into the new folder's files.
    if (inputOutputPanel_ && inputOutputPanel_->HasEdits() && !inputOutputPanel_->Folder().empty()
        && inputOutputPanel_->Folder() != state_.WorkDir && !KeepPanelEdits())
        return;
    ReloadInputOutputFiles();
}

LineBuffer& MainWindow::SourceLines()
{
    return editor_->Lines();
}

} // namespace tolvik
