// Program start-up and the standard error report.
#include "app/tolvik_app.h"

#include "app/exit_signals.h"
#include "app/gl_switch.h"
#include "app/locale_setup.h"
#include "app/main_window.h"
#include "classroom/class_table_window.h"
#include "classroom/hand_in_window.h"
#include "editing/recovery.h"
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/user_folders.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/test_check_window.h"
#include "settings/config_places.h"
#include "templates/project_templates_window.h"
#include "tools/about_window.h"
#include "tools/author_window.h"
#include "tools/keyword_editor_window.h"
#include "tools/settings_window.h"

#include <cstdlib>
#include <exception>
#include <malloc.h>

namespace tolvik {

namespace {

template <class Window> LazyWindow<Window> MadeOnFirstUse(MainWindow& mainWindow)
{
    return LazyWindow<Window>([&mainWindow] { return new Window(mainWindow); });
}

} // namespace

SecondaryWindows CreateSecondaryWindows(MainWindow& mainWindow)
{
    // Each is made on its first use, in whatever order the commands use them. What a window takes from the state
    // at creation (the JDK folder) only that window changes, so a late creation shows the values of the start, as
    // one made at start would.
    SecondaryWindows windows;
    windows.jarPlus = MadeOnFirstUse<JarPlusWindow>(mainWindow);
    windows.settings = MadeOnFirstUse<SettingsWindow>(mainWindow);
    windows.keywordEditor = MadeOnFirstUse<KeywordEditorWindow>(mainWindow);
    windows.about = MadeOnFirstUse<AboutWindow>(mainWindow);
    windows.author = LazyWindow<AuthorWindow>(
        [&mainWindow, about = windows.about] { return new AuthorWindow(&mainWindow, about); });
    windows.projectTemplates = MadeOnFirstUse<ProjectTemplatesWindow>(mainWindow);
    windows.runtime = LazyWindow<RuntimeWindow>([&mainWindow] {
        return new RuntimeWindow(
            mainWindow, [&mainWindow](const std::string& modules, const std::string& moduleFolder) {
                mainWindow.CreateRuntime(modules, moduleFolder);
            });
    });
    windows.testCheck = LazyWindow<TestCheckWindow>(
        [&mainWindow] { return new TestCheckWindow(mainWindow, mainWindow.TestCheckHostForWindows()); });
    windows.handIn = LazyWindow<HandInWindow>(
        [&mainWindow] { return new HandInWindow(mainWindow, mainWindow.HandInHostForWindows()); });
    windows.classTable = MadeOnFirstUse<ClassTableWindow>(mainWindow);
    return windows;
}

MainWindow* CreateMainWindow(const std::vector<std::string>& args, UiServices& ui, ProcessLauncher& launcher)
{
    StartupInput input;
    input.exePath = ExecutablePath();
    input.args = args;
    input.userConfigDir = UserConfigDirFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    input.documentsDir
        = DocumentsFolderFor(std::getenv("XDG_DOCUMENTS_DIR"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    input.systemConfigDir = SystemConfigDir();
    input.recoveryFolder = RecoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    try {
        input.currentDirectory = CurrentDirectory();
    } catch (const CommandError&) {
        input.currentDirectory = "/";
    }
    return new MainWindow(input, ui, launcher);
}

bool TolvikApp::OnInit()
{
    ForgetGlSwitch();
    UseDesktopLocale();
    SetAppName("Tolvik-mini-exp");
    SetAppDisplayName("Tolvik-mini-exp");
    std::vector<std::string> args;
    // Only the first argument is used: the source file to open.
    if (argc > 1)
        args.push_back(argv[1].utf8_string());
    // Before the window: from its first own file on, a logout removes what the program would remove at exit.
    RemoveLeftoversOnEndingSignals();
    mainWindow_ = CreateMainWindow(args, ui_, launcher_);
    SetTopWindow(mainWindow_);
    mainWindow_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == mainWindow_)
            mainWindow_ = nullptr;
    });
    DoBeforeEndingSignal([this] {
        if (mainWindow_)
            mainWindow_->KeepUnsavedTextBeforeEnding();
    });
    // Nothing of the secondary windows is built here: each is made when a command first uses it.
    mainWindow_->AttachSecondaryWindows(CreateSecondaryWindows(*mainWindow_));
    mainWindow_->Maximize();
    mainWindow_->Show();
    // Building and first painting the window frees much of what it allocated (tables, images at other sizes, text
    // measured once), in pieces spread over the heap; once the start has settled, those pages go back to the system.
    trimTimer_.Bind(wxEVT_TIMER, [](wxTimerEvent&) { malloc_trim(0); });
    trimTimer_.StartOnce(1000);
    return true;
}

bool TolvikApp::OnExceptionInMainLoop()
{
    return ReportCommandFailure(ui_);
}

bool ReportCommandFailure(UiServices& ui)
{
    try {
        throw;
    } catch (const CommandError& error) {
        ui.ShowError(error.what());
    } catch (const std::exception& error) {
        ui.ShowError(error.what());
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace tolvik
