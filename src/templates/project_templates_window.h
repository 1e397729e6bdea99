// The project templates window: example programs to browse, filter, view, copy and use.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class ProjectTemplatesWindow : public SecondaryWindow {
public:
    explicit ProjectTemplatesWindow(MainWindow& form1);
};

} // namespace tolvik
