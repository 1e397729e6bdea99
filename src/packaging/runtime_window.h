// The runtime image window: a trimmed Java runtime built with jlink.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class RuntimeWindow : public SecondaryWindow {
public:
    explicit RuntimeWindow(wxWindow* parent);
};

} // namespace tolvik
