// File dialogs and message boxes of the desktop.
#pragma once

#include "foundation/ui_services.h"

class wxWindow;

namespace tolvik {

class WxUiServices : public UiServices {
public:
    // Dialogs are shown over the window `parent()` gives at the time of asking.
    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override;
    std::vector<std::string> ChooseFilesToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& initialFolder) override;
    SaveAnswer AskSaveChanges(const std::string& documentName) override;
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool Confirm(const std::string& question, SafeAnswer safe) override;
};

} // namespace tolvik
