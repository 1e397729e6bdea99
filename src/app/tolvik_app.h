// The application: creates the main window, whose seven secondary windows are made when first used, and turns a
// failed command into a message box while the program goes on.
#pragma once

#include "app/glib_start_watcher.h"
#include "app/wx_ui_services.h"
#include "running/process_launcher.h"

#include <wx/app.h>
#include <wx/timer.h>

namespace tolvik {

class MainWindow;
struct SecondaryWindows;

class TolvikApp : public wxApp {
public:
    bool OnInit() override;
    bool OnExceptionInMainLoop() override;

    MainWindow* MainFrame() const { return mainWindow_; }

private:
    WxUiServices ui_;
    GlibStartWatcher watcher_{[this](const std::string& text) { CallAfter([this, text] { ui_.ShowError(text); }); }};
    PosixLauncher launcher_{&watcher_};
    MainWindow* mainWindow_ = nullptr;
    wxTimer trimTimer_; // returns the start's freed memory (see OnInit)
};

// The secondary windows (Jar+, settings, keyword list, about, author, project templates, runtime image) of
// `mainWindow`: nothing is built yet; each is made, hidden, the first time it is used, in any order.
SecondaryWindows CreateSecondaryWindows(MainWindow& mainWindow);

// Creates the main window with the process's command line (its creation step fills the application state).
MainWindow* CreateMainWindow(const std::vector<std::string>& args, UiServices& ui, ProcessLauncher& launcher);

// The standard error report: shows the text of the exception being handled; false when it is not one a
// command may raise (the program then ends as it would without the report).
bool ReportCommandFailure(UiServices& ui);

} // namespace tolvik
