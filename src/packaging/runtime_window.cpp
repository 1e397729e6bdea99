// The runtime image window: a trimmed Java runtime built with jlink.
#include "packaging/runtime_window.h"

namespace tolvik {

RuntimeWindow::RuntimeWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form8", "Создать runtime", wxSize(778, 266))
{
}

} // namespace tolvik
