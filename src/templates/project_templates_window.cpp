// The project templates window: example programs to browse, filter, view, copy and use.
#include "templates/project_templates_window.h"

namespace tolvik {

ProjectTemplatesWindow::ProjectTemplatesWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form7", "Шаблоны проектов", wxSize(921, 590))
{
}

} // namespace tolvik
