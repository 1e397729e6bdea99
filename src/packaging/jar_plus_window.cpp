// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#include "packaging/jar_plus_window.h"

#include "app/main_window.h"

namespace tolvik {

JarPlusWindow::JarPlusWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form2", "Jar+", wxSize(690, 363), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
}

} // namespace tolvik
