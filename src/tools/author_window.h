// The Author window: the participants, copied from the About window on every opening and activation.
#pragma once

#include "shared_ui/lazy_window.h"
#include "shared_ui/secondary_window.h"

class wxButton;
class wxTextCtrl;

namespace tolvik {

class AboutWindow;

class AuthorWindow : public SecondaryWindow {
public:
    // The participants are copied from `about`, made first when it is not yet.
    AuthorWindow(wxWindow* parent, LazyWindow<AboutWindow> about);

    void CopyParticipants(); // the lines of the About window's "Участники" text, rebuilt

    const wxTextCtrl& Participants() const { return *participants_; }
    wxButton& OkButton() { return *okButton_; }

private:
    LazyWindow<AboutWindow> about_;
    wxTextCtrl* participants_ = nullptr;
    wxButton* okButton_ = nullptr;
};

} // namespace tolvik
