// The main window: toolbar, source editor, message line, input/output panel, main menu and the editor's context
// menu, with every control bound to its command. Commands are the public methods named for what they do; each
// reads the controls, calls the logic with plain data and shows the result.
#pragma once

#include "classroom/hand_in_host.h"
#include "compiling/compile_service_host.h"
#include "debugging/debug_host.h"
#include "editing/documents.h"
#include "editing/editor_view.h"
#include "foundation/ui_services.h"
#include "running/build_commands.h"
#include "running/process_object.h"
#include "running/test_check_host.h"
#include "settings/app_state.h"
#include "settings/startup.h"
#include "shared_ui/icon_table.h"
#include "shared_ui/lazy_window.h"
#include "shared_ui/workbench.h"
#include "templates/file_templates.h"
#include "templates/snippets.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxDialog;
class wxKeyEvent;
class wxMenu;
class wxMenuItem;
class wxNotebook;
class wxPanel;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class SourceEditor;
class RecoveryKeeper;
class InputOutputPanel;
class CompletionPopup; // editing aids
class CompileErrorsView;
class DebugSession;
class EditorDebugMarks;
class CompileServiceKeeper;
class TypingCheck;
class CauseWatch;
struct MenuEntry;

class JarPlusWindow;
class SettingsWindow;
class KeywordEditorWindow;
class AboutWindow;
class AuthorWindow;
class ProjectTemplatesWindow;
class RuntimeWindow;
class TestCheckWindow;
class HandInWindow;
class ClassTableWindow;

// The secondary windows, opened modally by the main window's commands; each is made the first time it is used.
struct SecondaryWindows {
    LazyWindow<JarPlusWindow> jarPlus;
    LazyWindow<SettingsWindow> settings;
    LazyWindow<KeywordEditorWindow> keywordEditor;
    LazyWindow<AboutWindow> about;
    LazyWindow<AuthorWindow> author;
    LazyWindow<ProjectTemplatesWindow> projectTemplates;
    LazyWindow<RuntimeWindow> runtime;
    LazyWindow<TestCheckWindow> testCheck;
    LazyWindow<HandInWindow> handIn;
    LazyWindow<ClassTableWindow> classTable;
};

// The commands of the "Вид" menu's check items, whose check marks the commands read.
inline constexpr char kMessageLineItem[] = "show-message-line";
inline constexpr char kInputOutputItem[] = "show-input-output";

class MainWindow : public wxFrame,
                   public Workbench,
                   private EditorView,
                   private DocumentView,
                   private BuildView,
                   private TestCheckHost,
                   private DebugHost,
                   private HandInHost,
                   private CompileServiceHost {
public:
    // Creates the window and fills the application state from `input`. Dialogs go through `ui`, started
    // programs through `launcher`.
    MainWindow(const StartupInput& input, UiServices& ui, ProcessLauncher& launcher);
    ~MainWindow() override;

    void AttachSecondaryWindows(const SecondaryWindows& windows) { windows_ = windows; }
    const SecondaryWindows& Secondary() const { return windows_; }
    // Shows a secondary window modally; tests replace it to record the opening.
    std::function<void(wxDialog&)> showModal;

    // Workbench: what the secondary windows may ask of this window.
    wxWindow* Frame() override { return this; }
    AppState& State() override { return state_; }
    UiServices& Ui() override { return ui_; }
    void UseTerminal(const std::string& terminalName) override;
    void SetCompletionWords(std::vector<std::string> words) override { CompletionWords = std::move(words); }
    bool StartProgramFrom(const std::vector<std::string>& lines) override;
    void SettingsSaved() override;

    // The document commands; SaveEditorTo saves the editor text for commands that save before they act.
    Documents& Docs() { return documents_; }
    // The editor and the message line as the commands see them.
    EditorView& EditorForCommands() { return *this; }
    // A command's menu item by the command's name (command_table.h): its first in the main menu, else its
    // context menu item; nullptr when no menu shows the command.
    wxMenuItem* MenuItemNamed(const std::string& command) const;
    // Every menu item of a command: the main menu's in menu order, then the context menu's.
    std::vector<wxMenuItem*> MenuItemsOf(const std::string& command) const;
    wxMenu* ContextMenu() const { return contextMenu_.get(); }
    // Gives every menu item its icon now. The menus get their icons only once the window is on the screen, a few
    // at a time, or all at once when a menu opens first; a test that looks at them calls this as opening would.
    void FillMenuIcons() { FillMenuIcons(pendingMenuIcons_.size()); }
    // A toolbar or input/output panel button by the name of its command.
    wxWindow* ButtonNamed(const std::string& command) const;
    // The words Ctrl+Space offers: the keyword list, or the class chosen in the class selector.
    std::vector<std::string> CompletionWords;

    SourceEditor& Editor() { return *editor_; }
    wxTextCtrl& MessageLine() { return *messageLine_; }
    wxComboBox& ClassSelector() { return *classSelector_; }
    wxStaticText& VersionLabel() { return *versionLabel_; }
    wxButton& ClassPlusButton() { return *classPlusButton_; }
    // The input/output panel under the editor, with its input.txt and output.txt tabs. It is hidden at start and
    // made on first use.
    InputOutputPanel& InputOutput() const;
    wxSplitterWindow& EditorSplitter() { return *editorSplitter_; } // editor | input/output panel
    wxSplitterWindow& MessageSplitter() { return *messageSplitter_; } // everything above | message line
    // The completion pop-up, made on the first completion request.
    CompletionPopup* Completion() { return completion_.get(); }
    // javac's errors of the last compile, marked in the editor.
    CompileErrorsView& CompileErrors() { return *compileErrors_; }
    // The warm compile service the compiles go through, and the check of the text while the pupil types.
    CompileServiceKeeper& CompileService() { return *compileService_; }
    TypingCheck& TypingChecks() { return *typingCheck_; }
    // The search for the cause of the first error shown, and its fix.
    CauseWatch& CauseSearches() { return *causeWatch_; }
    // What the compiles start now: the service's client when it is ready, else the cold javac (an empty tool).
    CompileTool CompileToolNow() override { return compileTool_; }

    // The started programs, one object for each way of starting (see ProcessObjects).
    ProcessObject& PanelTerminal() { return panelTerminal_; }
    ProcessObject& ScriptTerminal() { return scriptTerminal_; }
    ProcessObject& JarTerminal() { return jarTerminal_; }
    ProcessObject& BackgroundProcess() { return backgroundProcess_; }

    // Documents.
    void NewDocument();
    void OpenDocument();
    void SaveDocument();
    void SaveDocumentAs();
    void CloseProgram();
    // The program is being ended by a signal (a logout): unsaved text not yet kept is written to its recovery file
    // before the program goes.
    void KeepUnsavedTextBeforeEnding();
    // Keeps the unsaved text against a crash; the tests look at it.
    RecoveryKeeper& Recovery() { return *recovery_; }

    // Editing.
    void CutSelection();
    void CopySelection();
    void PasteText();
    void DeleteSelection();
    void SelectAllText();
    void UndoEdit();
    void RedoEdit();
    void EnlargeFont(); // one point larger
    void ShrinkFont(); // one point smaller
    void ConvertCp1251ToUtf8();
    // Loads the completion words of the class chosen in the class selector.
    void UseSelectedClassWords();

    // View.
    void ToggleMessageLine();
    void ToggleInputOutputPanel();

    // Secondary windows.
    void OpenSettings();
    void OpenJarPlus();
    void OpenKeywordEditor();
    void OpenProjectTemplates();
    void OpenRuntimeWindow();
    void OpenAbout();
    void OpenAuthor();

    // Build and run.
    void CompileAndRunByScript();
    void RunClassByScript();
    void RunJar();
    void RunApplet();
    void StartJShell();
    void ListRequiredModules(); // jdeps
    void InsertStopOnCloseLines();
    // The caret to the next / previous line marked with a compile error, its explanation in the message line.
    void GoToNextError();
    void GoToPreviousError();
    // Selects the characters the found cause's edit adds or removes; the text stays as it is.
    void ShowCauseFix();
    // Saves, compiles in the background and runs the program on the tests of its NAME.tests folder.
    void CheckOnTests();
    // What the check window asks of this window.
    TestCheckHost& TestCheckHostForWindows() { return *this; }
    // Debugging: the program compiled with -g and run in the terminal under the debugger's helper.
    void StartDebugging();
    void ToggleBreakpoint(); // on the caret's line
    void StepOver();
    void StepInto();
    void StepOut();
    void ContinueDebugging();
    void StopDebugging();
    DebugSession& Debugger() { return *debugger_; }
    DebugPane* DebugPaneShown() { return debugPane_; }
    // "Сдать работу": saves the program and opens the hand-in window; "Работы класса": the teacher's table.
    void HandInWork();
    void OpenClassTable();
    HandInHost& HandInHostForWindows() { return *this; }
    void PanelCompile(); // the input/output panel's buttons
    void PanelRun();
    void SaveInputOutputFiles();
    void ReloadInputOutputFiles();
    // The tabs were typed into for another folder than the one in use: asks whether to keep the text in that
    // folder's files and writes it there; false when it could not be written (the tabs keep it, and say so).
    bool KeepPanelEdits();

    // Packaging.
    void BuildJar();
    // The JAR build once the compile it started has ended: the JAR from the new classes, or nothing when the
    // compile failed.
    void BuildJarAfterCompile();
    void CreateManifest();
    void CreateLauncherSettings(); // init.ini
    void CreateJavaFxLauncherSettings();
    void CreateRuntimeLauncherSettings();
    void CopyLauncher();
    void CopyJavaFxLauncher();
    void CreateDesktopShortcut();
    // The runtime window's "Создать": a jlink image of `modules` (and the modules in `moduleFolder`).
    void CreateRuntime(const std::string& modules, const std::string& moduleFolder);

    // Shows or hides the input/output panel (the "Input Output" check mark is the caller's business).
    void ShowInputOutputPanel(bool show);
    // The completion pop-up, opened by the editor's completion key.
    void ShowCompletion();

    // Templates and snippets.
    void ApplyTemplate(NewFileTemplate id);
    void InsertSnippet(SnippetId id);
    void AddConsoleClassToProject();

    // Utilities and help.
    void ExportHtml();
    void OpenCheatSheet();

private:
    // Fills the application state, loads the start file and the completion words, fills the class selector.
    void ApplyStartup(const StartupInput& input);
    // Asks about unsaved changes; the window stays open when the pupil cancels.
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnFirstPaint(wxPaintEvent& event);
    // After the whole text was replaced (Load, Clear, LoadAsChanges).
    void TextReplaced();
    // Runs a command of a button or menu item, then gives the keyboard back to the editor.
    void RunCommand(const std::function<void()>& command);
    void CreateToolbar();
    void CreatePanels();
    void CreateMenus();
    wxMenu* BuildMenu(const std::vector<MenuEntry>& entries, IconPlace place);
    // `item` shows a blank of the icon's size until FillMenuIcons gives it `icon`.
    void SetIconLater(wxMenuItem* item, Icon icon, IconPlace place);
    // Gives the next `count` waiting menu items their icons.
    void FillMenuIcons(std::size_t count);
    // After the first paint: the waiting icons in small steps, one step per turn of the event loop.
    void FillMenuIconsInSteps();
    void ShowMessageLine(bool show);
    void OpenModally(wxDialog* window);

    // EditorView
    std::string Text() const override;
    bool HasText() const override;
    LineBuffer& SourceLines() override;
    bool IsModified() const override;
    void SetMessageLine(const std::string& text) override;

    // DocumentView
    void Load(std::string_view bytes) override;
    void Clear() override;
    void MarkSaved() override;
    void LoadAsChanges(std::string_view fileBytes, std::string_view keptText) override;
    void SetCaption(const std::string& caption) override;
    void WorkFolderChanged() override;

    // BuildView
    void SetPanelBusy(bool busy) override;
    void PanelRunEnded(const std::string& folder, const std::optional<std::string>& printed) override;
    void CompileStarted(const std::string& started, const std::string& succeeded) override;

    // TestCheckHost
    std::optional<ProgramToCheck> SaveProgramForCheck() override;
    // HandInHost.
    std::optional<ProgramToCheck> SaveProgramForHandIn() override { return SaveProgramForCheck(); }
    void SayOnMessageLine(const std::string& text) override { SetMessageLine(text); }
    void ShowCompileErrors(const CompileCapture& capture) override;
    void ShowRunTimeError(const std::string& sourcePath, int line, const std::string& explanation) override;
    std::string PanelInputText() override;
    std::string PanelOutputText() override;

    // DebugHost
    bool StartProgramUnderDebugger(const std::string& javacWords, const std::string& javaWords) override;
    std::string JavaPath() override;
    std::string HelperJarPath() override;
    std::string SourceFileName() override;
    void ShowError(const std::string& text) override;
    std::string ExplainException(const std::string& className, const std::string& message, int line) override;
    DebugPane& ShowDebugPane() override;
    void HideDebugPane() override;
    // CompileServiceHost
    void UseCompileTool(const CompileTool& tool) override;

    ProcessObject panelTerminal_;
    ProcessObject scriptTerminal_;
    ProcessObject jarTerminal_;
    ProcessObject backgroundProcess_;

    wxPanel* toolbar_ = nullptr;
    wxStaticText* classLabel_ = nullptr;
    wxComboBox* classSelector_ = nullptr;
    wxButton* classPlusButton_ = nullptr;
    wxStaticText* versionLabel_ = nullptr;
    std::map<std::string, wxWindow*> buttons_; // toolbar buttons by command name
    wxSplitterWindow* messageSplitter_ = nullptr;
    wxSplitterWindow* editorSplitter_ = nullptr;
    wxPanel* editorPanel_ = nullptr;
    SourceEditor* editor_ = nullptr;
    bool firstPaintSeen_ = false; // the work put off until after the first paint is on its way
    mutable InputOutputPanel* inputOutputPanel_ = nullptr; // made by InputOutput()
    wxPanel* messagePanel_ = nullptr;
    wxTextCtrl* messageLine_ = nullptr;
    std::shared_ptr<CompletionPopup> completion_;
    std::unique_ptr<CompileErrorsView> compileErrors_;
    std::unique_ptr<RecoveryKeeper> recovery_;
    DebugPane* debugPane_ = nullptr; // beside the editor, made on the first stop
    std::unique_ptr<EditorDebugMarks> debugMarks_;
    std::unique_ptr<DebugSession> debugger_;
    std::unique_ptr<CompileServiceKeeper> compileService_;
    std::unique_ptr<TypingCheck> typingCheck_; // after the service: ended before it
    std::unique_ptr<CauseWatch> causeWatch_; // after the service and the errors view: ended before them
    CompileTool compileTool_;

    AppState state_;
    UiServices& ui_;
    TerminalChooser terminals_;
    Documents documents_;
    BuildCommands build_;
    SecondaryWindows windows_;
    std::unique_ptr<wxMenu> contextMenu_;
    std::map<std::string, std::vector<wxMenuItem*>> menuItems_; // by command name
    struct PendingMenuIcon {
        wxMenuItem* item;
        Icon icon;
        IconPlace place;
    };
    std::vector<PendingMenuIcon> pendingMenuIcons_; // filled from the back
};

} // namespace tolvik
