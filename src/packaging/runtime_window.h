// The runtime image window: a trimmed Java runtime built with jlink.
#pragma once

#include "windows/secondary_window.h"

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

// Form8. The module list and the module folder keep their text between openings.
class RuntimeWindow : public SecondaryWindow {
public:
    explicit RuntimeWindow(MainWindow& mainWindow);

    void FormActivate(); // shows JdkDir
    void ShrinkFont(); // choose the folder of modules outside the JDK
    void EnlargeFont(); // write create_runtime.sh and run it in a terminal; the window stays open
    void Button1Click(); // close

    wxStaticText* Label1 = nullptr;
    wxStaticText* Label2 = nullptr;
    wxStaticText* Label3 = nullptr;
    wxStaticText* Label4 = nullptr;
    wxTextCtrl* Edit1 = nullptr; // modules, separated by commas
    wxTextCtrl* Edit2 = nullptr; // folder of modules outside the JDK
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxButton* Button3 = nullptr;

private:
    MainWindow& mainWindow_;
};

} // namespace tolvik
