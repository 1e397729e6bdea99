// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#include "windows/settings_window.h"

namespace tolvik {

SettingsWindow::SettingsWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form3", "Параметры", wxSize(640, 480))
{
}

} // namespace tolvik
