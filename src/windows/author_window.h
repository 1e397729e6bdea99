// The Author window: the people behind the program.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class AuthorWindow : public SecondaryWindow {
public:
    explicit AuthorWindow(wxWindow* parent);
};

} // namespace tolvik
