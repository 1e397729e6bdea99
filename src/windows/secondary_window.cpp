// The common frame of the secondary windows.
#include "windows/secondary_window.h"

namespace tolvik {

SecondaryWindow::SecondaryWindow(wxWindow* parent, const char* name, const char* caption, wxSize clientSize, long style)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, style, name)
{
    SetClientSize(clientSize);
    Hide();
}

} // namespace tolvik
