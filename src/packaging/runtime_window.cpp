// The runtime image window: a trimmed Java runtime built with jlink.
#include "packaging/runtime_window.h"

#include "app/main_window.h"

namespace tolvik {

RuntimeWindow::RuntimeWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form8", "Создать runtime", wxSize(778, 266))
{
}

} // namespace tolvik
