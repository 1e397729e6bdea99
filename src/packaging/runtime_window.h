// The runtime image window: a trimmed Java runtime built with jlink.
#pragma once

#include "shared_ui/secondary_window.h"

#include <functional>
#include <string>

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class Workbench;

// The module list and the module folder keep their text between openings.
class RuntimeWindow : public SecondaryWindow {
public:
    // `createRuntime` builds the image from the module list and the module folder as typed.
    using RuntimeMaker = std::function<void(const std::string& modules, const std::string& moduleFolder)>;
    RuntimeWindow(Workbench& workbench, RuntimeMaker createRuntime);

    void ShowJdkFolder(); // shows the JDK the script will use
    void ChooseModuleFolder(); // choose the folder of modules outside the JDK
    void CreateRuntime(); // write create_runtime.sh and run it in a terminal; the window stays open
    void CloseWindow(); // close

    const wxStaticText& JdkFolderLabel() const { return *jdkFolderLabel_; }
    wxTextCtrl& ModulesField() { return *modulesField_; }
    wxTextCtrl& ModuleFolderField() { return *moduleFolderField_; }

private:
    Workbench& workbench_;
    RuntimeMaker createRuntime_;
    wxStaticText* jdkCaption_ = nullptr;
    wxStaticText* jdkFolderLabel_ = nullptr;
    wxStaticText* modulesCaption_ = nullptr;
    wxStaticText* moduleFolderCaption_ = nullptr;
    wxTextCtrl* modulesField_ = nullptr; // modules, separated by commas
    wxTextCtrl* moduleFolderField_ = nullptr; // folder of modules outside the JDK
    wxButton* cancelButton_ = nullptr;
    wxButton* createButton_ = nullptr;
    wxButton* chooseFolderButton_ = nullptr;
};

} // namespace tolvik
