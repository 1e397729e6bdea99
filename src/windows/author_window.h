// The Author window: the participants, copied from the About window on every opening and activation.
#pragma once

#include "windows/secondary_window.h"

class wxButton;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

class AuthorWindow : public SecondaryWindow {
public:
    explicit AuthorWindow(MainWindow& mainWindow);

    void CopyParticipants(); // the lines of the About window's "Участники" text, rebuilt

    const wxTextCtrl& Participants() const { return *participants_; }
    wxButton& OkButton() { return *okButton_; }

private:
    MainWindow& mainWindow_;
    wxTextCtrl* participants_ = nullptr;
    wxButton* okButton_ = nullptr;
};

} // namespace tolvik
