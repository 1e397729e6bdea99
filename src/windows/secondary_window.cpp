// The common frame of the secondary windows.
#include "windows/secondary_window.h"

#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace tolvik {

SecondaryWindow::SecondaryWindow(wxWindow* parent, const char* name, const char* caption, wxSize clientSize, long style)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, style, name)
{
    // The program's icon in the title bar and the task bar, as on the main window.
    if (const auto* owner = dynamic_cast<wxTopLevelWindow*>(parent))
        SetIcons(owner->GetIcons());
    SetClientSize(clientSize);
    Hide();
}

void SecondaryWindow::CallOnOpening(std::function<void()> refresh)
{
    Bind(wxEVT_SHOW, [refresh](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            refresh();
    });
}

void SecondaryWindow::CallOnActivation(std::function<void()> refresh)
{
    Bind(wxEVT_ACTIVATE, [refresh](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive())
            refresh();
    });
}

void SecondaryWindow::FillWith(wxWindow* content, wxSize clientSize)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(clientSize);
}

} // namespace tolvik
