// The About window: the version, the project and its participants on three tabs.
#pragma once

#include "windows/secondary_window.h"

class wxNotebook;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

class AboutWindow : public SecondaryWindow {
public:
    explicit AboutWindow(MainWindow& mainWindow);

    void ShowVersion(); // the version line, rewritten
    void TabChanged() { }

    wxNotebook& Tabs() { return *tabs_; }
    const wxTextCtrl& VersionPage() const { return *versionPage_; }
    const wxTextCtrl& ProjectPage() const { return *projectPage_; }
    const wxTextCtrl& ParticipantsPage() const { return *participantsPage_; }

private:
    MainWindow& mainWindow_;
    wxNotebook* tabs_ = nullptr;
    wxTextCtrl* versionPage_ = nullptr; // "Версия"
    wxTextCtrl* projectPage_ = nullptr; // "О проекте"
    wxTextCtrl* participantsPage_ = nullptr; // "Участники"
};

} // namespace tolvik
