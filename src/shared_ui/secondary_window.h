// The common frame of the secondary windows: created once, hidden, opened modally by the main window's commands
// and hidden again when closed, so they keep their contents between openings.
#pragma once

#include <functional>
#include <wx/dialog.h>

class wxButton;
class wxSizer;

namespace tolvik {

class SecondaryWindow : public wxDialog {
public:
    // `caption` is UTF-8; `clientSize` the design size of the window's inside.
    SecondaryWindow(wxWindow* parent, const char* name, const char* caption, wxSize clientSize,
        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

protected:
    // Runs `refresh` each time the window is shown, so that every opening shows what is current. Activation
    // cannot be relied on for that: without a window manager, and on some desktops, it never comes.
    void CallOnOpening(std::function<void()> refresh);
    // Runs `refresh` each time the window becomes the active one: just after an opening under a window manager,
    // and again on coming back from a message box, a dialog or another program. It therefore runs again while
    // the user works in the window: only for refreshes that cannot undo what was typed or changed there.
    void CallOnActivation(std::function<void()> refresh);
    // An OK button at the right end of `sizer` in `panel`: it closes the window, Enter presses it, and it has the
    // focus after each opening.
    wxButton* AddOkButton(wxWindow* panel, wxSizer* sizer);
    // Escape runs `close`, the window's own way of closing (its close button's handler), from whichever control
    // has the focus. An open drop-down list or menu is a window of its own and takes the key itself.
    void CloseOnEscape(std::function<void()> close);
    // Lets `content` fill the window, whose inside keeps `clientSize`.
    void FillWith(wxWindow* content, wxSize clientSize);
};

} // namespace tolvik
