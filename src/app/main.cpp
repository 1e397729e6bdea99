// Program entry.
#include "app/gl_switch.h"
#include "app/tolvik_app.h"

wxIMPLEMENT_APP_NO_MAIN(tolvik::TolvikApp);

int main(int argc, char** argv)
{
    // Before wxEntry, since GTK reads the switch only when it starts.
    tolvik::KeepGtkFromOpeningGl();
    return wxEntry(argc, argv);
}
