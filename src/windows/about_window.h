// The About window (Form5): the version, the project and its participants on three tabs.
#pragma once

#include "windows/secondary_window.h"

class wxNotebook;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

class AboutWindow : public SecondaryWindow {
public:
    explicit AboutWindow(MainWindow& mainWindow);

    void FormActivate(); // the version line, rewritten
    void PageControl1Change() { }

    wxNotebook* PageControl1 = nullptr;
    wxTextCtrl* Memo1 = nullptr; // "Версия"
    wxTextCtrl* Memo2 = nullptr; // "О проекте"
    wxTextCtrl* Memo3 = nullptr; // "Участники"

private:
    MainWindow& mainWindow_;
};

} // namespace tolvik
