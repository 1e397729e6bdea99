// The About window: version and project.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class AboutWindow : public SecondaryWindow {
public:
    explicit AboutWindow(MainWindow& form1);
};

} // namespace tolvik
