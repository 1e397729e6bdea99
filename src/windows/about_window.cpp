// The About window: version, project and participants.
#include "windows/about_window.h"

#include "app/main_window.h"
#include "windows/ui_text.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/version.h>

namespace tolvik {
namespace {

// Joins the lines with a newline before each line except while the text is still empty, so three
// lines a, b, c give "a\nb\nc" with no trailing newline; each line goes through UiText first.
wxString ProjectText()
{
    // The build line is glued together at compile time from adjacent literals: GCC's __VERSION__
    // and wxVERSION_NUM_DOT_STRING name the compiler and wxWidgets that built this program.
    const std::string lines[] = {
        "© 2024–2025 Команда Tolvik-mini. Все права защищены.",
        "Лицензии: свободная программа; wxWidgets — wxWindows Licence, GTK — GNU LGPL.",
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
    // Continuation lines start with 32 spaces and "- " in place of a role name, so they belong to
    // the "Тестирование" entry above them.
    const std::string continuation = std::string(32, ' ') + "- ";
    const std::string lines[] = {
        "Координатор проекта - команда Tolvik-mini",
        "Программирование - команда Tolvik-mini",
        "Тестирование  - учителя информатики",
        continuation + "ученики школ, где работает редактор",
        continuation + "все, кто присылает замечания",
    };
    wxString text;
    for (const auto& line : lines)
        text += (text.empty() ? wxString() : wxString("\n")) + UiText(line);
    return text;
}

// A read-only page: disabled, so its text can be read but neither selected nor changed.
wxTextCtrl* Page(wxNotebook* book, const char* name, const char* title, const wxString& text)
{
    // wxTE_DONTWRAP keeps each line on one row, so the space-padded lines keep their columns and
    // long lines scroll sideways.
    auto* page = new wxTextCtrl(book, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_DONTWRAP,
        wxDefaultValidator, name);
    page->Disable();
    // The order of AddPage calls fixes the tab indices: 0 "Версия", 1 "О проекте", 2 "Участники";
    // SetSelection(1) below depends on it.
    book->AddPage(page, UiText(title));
    return page;
}

} // namespace

AboutWindow::AboutWindow(MainWindow& mainWindow)
    : SecondaryWindow(
        &mainWindow, "Form5", "О проекте Tolvik", wxSize(467, 315), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , mainWindow_(mainWindow)
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "Panel1");
    tabs_ = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "PageControl1");
    // The version page is created empty; ShowVersion fills it from the application state.
    versionPage_ = Page(tabs_, "Memo1", "Версия", "");
    projectPage_ = Page(tabs_, "Memo2", "О проекте", ProjectText());
    participantsPage_ = Page(tabs_, "Memo3", "Участники", ParticipantsText());
    tabs_->SetSelection(1); // the first opening shows the project
    // Skip lets the notebook finish its own page switch before TabChanged runs.
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        event.Skip();
        TabChanged();
    });
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(tabs_, 1, wxEXPAND);
    panel->SetSizer(panelSizer);
    // The panel fills the dialog, and the inside is set back to the same 467 by 315 the base
    // constructor used.
    FillWith(panel, wxSize(467, 315));

    // Rewriting the version line changes nothing the user could have done: on opening and on every activation.
    CallOnOpening([this] { ShowVersion(); });
    CallOnActivation([this] { ShowVersion(); });
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // wxEVT_SHOW also fires on hiding; only a showing recentres the window.
        if (event.IsShown())
            CentreOnScreen();
    });
}

void AboutWindow::ShowVersion()
{
    // Cleared first so that each call replaces the line instead of adding to it; the text is read
    // from State().VersionText each time, so a changed version appears at the next opening or
    // activation.
    versionPage_->Clear();
    versionPage_->AppendText(UiText(mainWindow_.State().VersionText));
}

} // namespace tolvik
