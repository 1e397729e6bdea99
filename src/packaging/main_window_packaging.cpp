// The packaging commands bound to the main window.
#include "packaging/main_window_packaging.h"

#include "app/main_window.h"
#include "editing/source_editor.h"

#include <wx/textctrl.h>

namespace tolvik {

// The packager is built over this object, so its commands reach the editor's text, lines and
// message line through the methods below.
MainWindowPackaging::MainWindowPackaging(MainWindow& mainWindow)
    : mainWindow_(mainWindow)
    , packager_(mainWindow.State(), *this, mainWindow.Docs(),
          {mainWindow.PanelTerminal(), mainWindow.ScriptTerminal(), mainWindow.JarTerminal(),
              mainWindow.BackgroundProcess()},
          mainWindow.Ui())
{
}

std::string MainWindowPackaging::Text() const
{
    return mainWindow_.Editor().Bytes();
}

LineBuffer& MainWindowPackaging::SourceLines()
{
    // The editor's own line buffer is returned by reference, so changes made through it reach the
    // editor.
    return mainWindow_.Editor().Lines();
}

void MainWindowPackaging::SetMessageLine(const std::string& text)
{
    // The text is converted from UTF-8, so Russian messages reach the control unchanged.
    mainWindow_.MessageLine().SetValue(wxString::FromUTF8(text));
}

void MainWindowPackaging::KeepRepainting()
{
    mainWindow_.KeepRepainting();
}

} // namespace tolvik
