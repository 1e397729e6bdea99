// The common frame of the secondary windows.
#include "shared_ui/secondary_window.h"

#include "shared_ui/start_work.h"

#include <wx/button.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace tolvik {

SecondaryWindow::SecondaryWindow(wxWindow* parent, const char* name, const char* caption, wxSize clientSize, long style)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, style, name)
{
    // The program's icon in the title bar and the task bar, as on the main window.
    DoPutOffWork();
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

wxButton* SecondaryWindow::AddOkButton(wxWindow* panel, wxSizer* sizer)
{
    auto* button
        = new wxButton(panel, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ok-button");
    button->SetDefault();
    sizer->Add(button, 0, wxALIGN_RIGHT | wxALL, 8);
    // After the showing has ended: focus given while the window is being shown goes astray in GTK.
    CallOnOpening([this, button] { CallAfter([button] { button->SetFocus(); }); });
    return button;
}

void SecondaryWindow::CallOnActivation(std::function<void()> refresh)
{
    Bind(wxEVT_ACTIVATE, [refresh](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive())
            refresh();
    });
}

void SecondaryWindow::CloseOnEscape(std::function<void()> close)
{
    // The hook sees the key before any control does; wxDialog's own Escape only presses a Cancel or OK button,
    // and these windows have neither.
    Bind(wxEVT_CHAR_HOOK, [close](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            close();
        else
            event.Skip();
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
