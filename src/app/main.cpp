// Program entry.
#include "app/tolvik_app.h"

wxIMPLEMENT_APP(tolvik::TolvikApp);
