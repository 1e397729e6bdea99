// The common frame of the secondary windows: created once, hidden, opened modally by the main window's commands
// and hidden again when closed, so they keep their contents between openings.
#pragma once

#include <functional>
#include <wx/dialog.h>

namespace tolvik {

class SecondaryWindow : public wxDialog {
public:
    // `caption` is UTF-8; `clientSize` the design size of the window's inside.
    SecondaryWindow(wxWindow* parent, const char* name, const char* caption, wxSize clientSize,
        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

protected:
    // Runs `refresh` each time the window becomes the active one (each opening refreshes what it shows).
    void CallOnActivation(std::function<void()> refresh);
    // Lets `content` fill the window, whose inside keeps `clientSize`.
    void FillWith(wxWindow* content, wxSize clientSize);
};

} // namespace tolvik
