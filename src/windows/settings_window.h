// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class SettingsWindow : public SecondaryWindow {
public:
    explicit SettingsWindow(MainWindow& form1);
};

} // namespace tolvik
