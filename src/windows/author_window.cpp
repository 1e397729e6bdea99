// The Author window: the participants of the About window.
#include "windows/author_window.h"

#include "app/main_window.h"
#include "windows/about_window.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tolvik {

AuthorWindow::AuthorWindow(MainWindow& mainWindow)
    : SecondaryWindow(&mainWindow, "Form6", "Автор", wxSize(458, 300))
    , mainWindow_(mainWindow)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Panel1");
    // Unlike the About pages, long lines wrap at word boundaries here.
    Memo1 = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_WORDWRAP,
        wxDefaultValidator, "Memo1");
    Memo1->Disable();
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(Memo1, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
    FillWith(panel, wxSize(458, 300));

    // The copy is rebuilt on each activation only; there is no separate opening hook.
    CallOnActivation([this] { FormActivate(); });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CentreOnParent();
    });
}

void AuthorWindow::FormActivate()
{
    // Cleared before the lookup, so without an About window the field stays empty instead of
    // showing an older copy.
    Memo1->Clear();
    const AboutWindow* about = mainWindow_.Secondary().about;
    if (!about)
        return;
    const wxTextCtrl* participants = about->Memo3;
    // Copies the lines one by one, joined with "\n"; for three lines the loop appends "a", "\nb",
    // "\nc".
    for (int line = 0; line < participants->GetNumberOfLines(); ++line)
        Memo1->AppendText((line > 0 ? "\n" : "") + participants->GetLineText(line));
}

} // namespace tolvik
