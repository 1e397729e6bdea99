// Program start-up and the standard error report.
#include "app/tolvik_app.h"

#include "app/command_error.h"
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

SecondaryWindows CreateSecondaryWindows(MainWindow& form1)
{
    SecondaryWindows forms;
    forms.Form2 = new JarPlusWindow(form1);
    forms.Form3 = new SettingsWindow(form1);
    forms.Form4 = new KeywordEditorWindow(form1);
    forms.Form5 = new AboutWindow(form1);
    forms.Form6 = new AuthorWindow(form1);
    forms.Form7 = new ProjectTemplatesWindow(form1);
    forms.Form8 = new RuntimeWindow(form1);
    return forms;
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
