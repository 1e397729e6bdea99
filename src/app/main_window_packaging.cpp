// The packaging commands bound to the main window.
#include "app/main_window_packaging.h"

#include "app/main_window.h"
#include "running/compile_errors_view.h"

#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace tolvik {

// The packager gets this object as its PackagingView, along with the window's state, editor,
// documents and UI, and the panel, script and JAR terminals plus the background process, in that
// order.
MainWindowPackaging::MainWindowPackaging(MainWindow& mainWindow)
    : mainWindow_(mainWindow)
    , packager_(mainWindow.State(), mainWindow.EditorForCommands(), *this, mainWindow.Docs(),
          {mainWindow.PanelTerminal(), mainWindow.ScriptTerminal(), mainWindow.JarTerminal(),
              mainWindow.BackgroundProcess()},
          mainWindow.Ui())
{
}

std::function<void(const std::string&)> MainWindowPackaging::MessageLineSetter()
{
    // The window may be closed before the program ends: the weak reference then finds nothing.
    wxWeakRef<wxTextCtrl> line(&mainWindow_.MessageLine());
    // The closure holds only the weak reference, so a call after the window has closed does
    // nothing.
    return [line](const std::string& text) {
        if (line)
            line->SetValue(wxString::FromUTF8(text));
    };
}

std::string MainWindowPackaging::CompileCapture()
{
    return mainWindow_.CompileErrors().CaptureFile();
}

CompileTool MainWindowPackaging::CompileToolNow()
{
    return mainWindow_.CompileToolNow();
}

void MainWindowPackaging::CompileStarted(const std::string& started, const std::string& succeeded)
{
    // Both texts go to the compile errors view, which then awaits the compile.
    mainWindow_.CompileErrors().AwaitCompile(started, succeeded);
}

std::function<void()> MainWindowPackaging::JarBuildAfterCompile()
{
    wxWeakRef<MainWindow> window(&mainWindow_);
    // The JAR is built only if the main window still exists when the closure runs.
    return [window] {
        if (window)
            window->BuildJarAfterCompile();
    };
}

} // namespace tolvik
