// The About window: the version, the project and its participants on three tabs.
#pragma once

#include "shared_ui/secondary_window.h"

class wxButton;
class wxFont;
class wxNotebook;
class wxTextCtrl;

namespace tolvik {

class Workbench;

// The fixed-width font of the participants text, in which its continuation lines stand under their role.
wxFont ParticipantsFont();

class AboutWindow : public SecondaryWindow {
public:
    explicit AboutWindow(Workbench& workbench);

    void ShowVersion(); // the version line, rewritten
    void TabChanged() { }

    wxNotebook& Tabs() { return *tabs_; }
    const wxTextCtrl& VersionPage() const { return *versionPage_; }
    const wxTextCtrl& ProjectPage() const { return *projectPage_; }
    const wxTextCtrl& ParticipantsPage() const { return *participantsPage_; }
    wxButton& OkButton() { return *okButton_; }

private:
    Workbench& workbench_;
    wxNotebook* tabs_ = nullptr;
    wxTextCtrl* versionPage_ = nullptr; // "Версия"
    wxTextCtrl* projectPage_ = nullptr; // "О проекте"
    wxTextCtrl* participantsPage_ = nullptr; // "Участники"
    wxButton* okButton_ = nullptr;
};

} // namespace tolvik
