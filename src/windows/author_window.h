// The Author window (Form6): the participants, copied from the About window on every activation.
#pragma once

#include "windows/secondary_window.h"

class wxTextCtrl;

namespace tolvik {

class MainWindow;

class AuthorWindow : public SecondaryWindow {
public:
    explicit AuthorWindow(MainWindow& mainWindow);

    void FormActivate(); // the lines of the About window's "Участники" text, rebuilt

    wxTextCtrl* Memo1 = nullptr;

private:
    MainWindow& mainWindow_;
};

} // namespace tolvik
