// The About window: version and project.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class AboutWindow : public SecondaryWindow {
public:
    explicit AboutWindow(wxWindow* parent);
};

} // namespace tolvik
