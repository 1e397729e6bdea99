// The About window: version and project.
#include "windows/about_window.h"

namespace tolvik {

AboutWindow::AboutWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form5", "О проекте Tolvik", wxSize(480, 320))
{
}

} // namespace tolvik
