// The Author window: the people behind the program.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class AuthorWindow : public SecondaryWindow {
public:
    explicit AuthorWindow(MainWindow& form1);
};

} // namespace tolvik
