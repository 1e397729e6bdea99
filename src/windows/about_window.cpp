// The About window: version and project.
#include "windows/about_window.h"

#include "app/main_window.h"

namespace tolvik {

AboutWindow::AboutWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form5", "О проекте Tolvik", wxSize(480, 320))
{
}

} // namespace tolvik
