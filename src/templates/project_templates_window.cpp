// The project templates window: example programs to browse, filter, view, copy and use.
#include "templates/project_templates_window.h"

#include "app/main_window.h"

namespace tolvik {

ProjectTemplatesWindow::ProjectTemplatesWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form7", "Шаблоны проектов", wxSize(921, 590))
{
}

} // namespace tolvik
