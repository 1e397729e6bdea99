// The Author window: the participants of the About window.
#include "tools/author_window.h"

#include "tools/about_window.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace tolvik {

AuthorWindow::AuthorWindow(wxWindow* parent, LazyWindow<AboutWindow> about)
    : SecondaryWindow(parent, "author-window", "Автор", wxSize(458, 300))
    , about_(std::move(about))
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "author-panel");
    // Read-only, not disabled: the text is wrapped, in the normal text colour, and can be selected and copied.
    participants_ = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP, wxDefaultValidator, "participants-text");
    participants_->SetFont(ParticipantsFont());
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(participants_, 1, wxEXPAND);
    okButton_ = AddOkButton(panel, panelSizer);
    panel->SetSizer(panelSizer);
    FillWith(panel, wxSize(458, 300));

    // The copy is rebuilt, never edited: on opening and on every activation.
    CallOnOpening([this] { CopyParticipants(); });
    CallOnActivation([this] { CopyParticipants(); });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CentreOnParent();
    });
}

void AuthorWindow::CopyParticipants()
{
    participants_->Clear();
    const AboutWindow* about = about_;
    if (!about)
        return;
    const wxTextCtrl& aboutParticipants = about->ParticipantsPage();
    for (int line = 0; line < aboutParticipants.GetNumberOfLines(); ++line)
        participants_->AppendText((line > 0 ? "\n" : "") + aboutParticipants.GetLineText(line));
}

} // namespace tolvik
