// The runtime image window: a trimmed Java runtime built with jlink.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class RuntimeWindow : public SecondaryWindow {
public:
    explicit RuntimeWindow(MainWindow& form1);
};

} // namespace tolvik
