// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class JarPlusWindow : public SecondaryWindow {
public:
    explicit JarPlusWindow(MainWindow& form1);
};

} // namespace tolvik
