// Program start-up and the standard error report.
#include "app/tolvik_app.h"

#include "app/command_error.h"
#include "app/locale_setup.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "templates/project_templates_window.h"
#include "windows/about_window.h"
#include "windows/author_window.h"
#include "windows/keyword_editor_window.h"
#include "windows/settings_window.h"

#include <exception>

namespace tolvik {

SecondaryWindows CreateSecondaryWindows(MainWindow& mainWindow)
{
    SecondaryWindows windows;
    windows.jarPlus = new JarPlusWindow(mainWindow);
    windows.settings = new SettingsWindow(mainWindow);
    windows.keywordEditor = new KeywordEditorWindow(mainWindow);
    windows.about = new AboutWindow(mainWindow);
    windows.author = new AuthorWindow(mainWindow);
    windows.projectTemplates = new ProjectTemplatesWindow(mainWindow);
    windows.runtime = new RuntimeWindow(mainWindow);
    return windows;
}

MainWindow* CreateMainWindow(const std::vector<std::string>& args, UiServices& ui, ProcessLauncher& launcher)
{
    StartupInput input;
    input.exePath = ExecutablePath();
    input.args = args;
    try {
        input.currentDirectory = CurrentDirectory();
    } catch (const CommandError&) {
        input.currentDirectory = "/";
    }
    return new MainWindow(input, ui, launcher);
}

bool TolvikApp::OnInit()
{
    UseDesktopLocale();
    SetAppName("Tolvik-mini-exp");
    SetAppDisplayName("Tolvik-mini-exp");
    std::vector<std::string> args;
    // Only the first argument is used: the source file to open.
    if (argc > 1)
        args.push_back(argv[1].utf8_string());
    mainWindow_ = CreateMainWindow(args, ui_, launcher_);
    SetTopWindow(mainWindow_);
    mainWindow_->Maximize();
    mainWindow_->Show();
    // The secondary windows follow at once, in order, as the first thing the event loop does: the main window
    // appears without waiting for their controls, and no command can come before them.
    CallAfter([this] { mainWindow_->AttachSecondaryWindows(CreateSecondaryWindows(*mainWindow_)); });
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
