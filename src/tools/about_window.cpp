// The About window: version, project and participants.
#include "tools/about_window.h"

#include "foundation/ui_services.h"
#include "settings/app_state.h"
#include "shared_ui/ui_text.h"
#include "shared_ui/workbench.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/version.h>

namespace tolvik {
namespace {

wxString ProjectText()
{
    const std::string lines[] = {
        "© 2024–2025 Команда Tolvik-mini.",
        "Лицензии: свободная программа; wxWidgets — свободная лицензия wxWindows, GTK — GNU LGPL.",
        "Tolvik-mini — простой школьный редактор Java-файлов, версия для Linux.",
        "Есть версии программы для Linux (x64) и Windows (x64).",
        "Среда разработки: GCC " __VERSION__ ", wxWidgets " wxVERSION_NUM_DOT_STRING ", CMake и Ninja.",
        std::string(46, ' '),
    };
    wxString text;
    for (const auto& line : lines)
        text += (text.empty() ? wxString() : wxString("\n")) + UiText(line);
    return text;
}

wxString ParticipantsText()
{
    // The further testers continue the testing role: their dashes stand under its dash, in the page's fixed-width
    // font, whatever the role's length.
    const std::string testing = "Тестирование  ";
    const std::string continuation = std::string(UiText(testing).length(), ' ') + "- ";
    const std::string lines[] = {
        "Координатор проекта - команда Tolvik-mini",
        "Программирование - команда Tolvik-mini",
        testing + "- учителя информатики",
        continuation + "ученики школ, где работает редактор",
        continuation + "все, кто присылает замечания",
    };
    wxString text;
    for (const auto& line : lines)
        text += (text.empty() ? wxString() : wxString("\n")) + UiText(line);
    return text;
}

// A read-only page: its text wraps at the window's edge, reads in the normal text colour, and can be scrolled,
// selected and copied, but not changed.
wxTextCtrl* Page(wxNotebook* book, const char* name, const char* title, const wxString& text)
{
    auto* page = new wxTextCtrl(book, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP, wxDefaultValidator, name);
    book->AddPage(page, UiText(title));
    return page;
}

} // namespace

wxFont ParticipantsFont()
{
    return wxFont(wxFontInfo(wxNORMAL_FONT->GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
}

AboutWindow::AboutWindow(Workbench& workbench)
    : SecondaryWindow(workbench.Frame(), "about-window", "О программе Tolvik", wxSize(467, 315),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , workbench_(workbench)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "about-panel");
    tabs_ = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "about-tabs");
    versionPage_ = Page(tabs_, "version-page", "Версия", "");
    projectPage_ = Page(tabs_, "project-page", "О проекте", ProjectText());
    participantsPage_ = Page(tabs_, "participants-page", "Участники", ParticipantsText());
    participantsPage_->SetFont(ParticipantsFont());
    tabs_->SetSelection(1); // the first opening shows the project
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        TabChanged();
    });
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(tabs_, 1, wxEXPAND);
    okButton_ = AddOkButton(panel, panelSizer);
    panel->SetSizer(panelSizer);
    FillWith(panel, wxSize(467, 315));

    // Rewriting the version line changes nothing the user could have done: on opening and on every activation.
    CallOnOpening([this] { ShowVersion(); });
    CallOnActivation([this] { ShowVersion(); });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            CentreOnScreen();
    });
}

void AboutWindow::ShowVersion()
{
    versionPage_->Clear();
    versionPage_->AppendText(UiText(workbench_.State().VersionText));
}

} // namespace tolvik
