// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#include "packaging/jar_plus_window.h"

namespace tolvik {

JarPlusWindow::JarPlusWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form2", "Jar+", wxSize(690, 363), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
}

} // namespace tolvik
