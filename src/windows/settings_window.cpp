// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#include "windows/settings_window.h"

#include "app/main_window.h"

namespace tolvik {

SettingsWindow::SettingsWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form3", "Параметры", wxSize(640, 480))
{
}

} // namespace tolvik
