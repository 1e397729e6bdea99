// The hand-in window: a thin face over hand_in.h.
#include "classroom/hand_in_window.h"

#include "classroom/classroom_settings.h"
#include "classroom/drop_folder_check.h"
#include "classroom/hand_in.h"
#include "classroom/hand_in_host.h"
#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/ui_services.h"
#include "settings/app_state.h"
#include "shared_ui/ui_text.h"
#include "shared_ui/workbench.h"

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

// Pixels between the controls and around the window's edges, and also the gap between the two
// buttons.
constexpr int kMargin = 8;

// Looks up the real user's login in the password database; when getpwuid finds no entry, the
// numeric uid is written instead, for example "1003".
std::string Login()
{
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    return std::to_string(getuid());
}

std::string Machine()
{
    // The zero-filled buffer, with one byte kept out of reach of gethostname, keeps the name
    // terminated even when a long host name is cut; if gethostname fails, an empty name comes
    // back.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// Only the local time of day, for the message line: "%H:%M:%S" takes eight characters plus the
// terminator, well inside the 16-byte buffer.
std::string ShownTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

} // namespace

// Only builds and lays out the controls; their contents are filled by Prepare each time the
// command runs.
HandInWindow::HandInWindow(Workbench& workbench, HandInHost& host)
    : SecondaryWindow(workbench.Frame(), "hand-in-window", "Сдать работу", wxSize(520, 300))
    , workbench_(workbench)
    , host_(host)
{
    auto* taskCaption = new wxStaticText(this, wxID_ANY, UiText("Задание:"));
    taskField_
        = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "task-field");
    auto* pupilCaption = new wxStaticText(this, wxID_ANY, UiText("Ваши фамилия и имя:"));
    pupilField_
        = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "pupil-field");
    folderLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "hand-in-folder-label");
    warningLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "hand-in-warning");
    warningLabel_->SetForegroundColour(wxColour(160, 0, 0));
    sendButton_ = new wxButton(
        this, wxID_ANY, UiText("Сдать"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "send-button");
    auto* closeButton = new wxButton(
        this, wxID_ANY, UiText("Закрыть"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "close-button");
    sendButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Send(); });
    // Every edit of the task's name checks the folder again for that name, so the warning and the
    // send button follow what is typed; ChangeValue in Prepare raises no such event, which is why
    // Prepare calls ShowFolderCheck itself.
    taskField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowFolderCheck(); });
    closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    CloseOnEscape([this] { Close(); });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The six rows stack from top to bottom with margins at the sides and above; the stretch
    // spacer after them pushes the buttons to the bottom edge.
    for (wxWindow* control : {static_cast<wxWindow*>(taskCaption), static_cast<wxWindow*>(taskField_),
             static_cast<wxWindow*>(pupilCaption), static_cast<wxWindow*>(pupilField_),
             static_cast<wxWindow*>(folderLabel_), static_cast<wxWindow*>(warningLabel_)})
        sizer->Add(control, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(sendButton_, 0, wxRIGHT, kMargin);
    buttons->Add(closeButton);
    sizer->AddStretchSpacer();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, kMargin);
    SetSizer(sizer);
    SetClientSize(520, 300);
}

HandInWindow::~HandInWindow() = default;

bool HandInWindow::Prepare()
{
    // When the host saves nothing (no text, or Save as cancelled), false tells the caller not to
    // open the window.
    const auto program = host_.SaveProgramForHandIn();
    if (!program)
        return false;
    program_ = *program;
    const AppState& state = workbench_.State();
    // The documents folder and HOME are the general folders, and HOME is passed as an empty string
    // when it is unset. A program saved directly in one of them is handed in under its class name,
    // taken here from the file name; any other program is handed in under its own folder's name.
    const char* home = std::getenv("HOME");
    const std::string className = ClassNameFromFile(FileNamePart(program_.sourcePath));
    taskField_->ChangeValue(
        UiText(TaskNameFor(program_.sourcePath, className, {state.DocumentsDir, home ? home : ""})));
    pupilField_->ChangeValue(UiText(LoadPupilName(state)));
    // The folder is read from the settings only here; Send checks this same value again rather
    // than reloading it.
    folder_ = LoadHandInFolder(state);
    folderLabel_->SetLabel(UiText("Папка для сдачи работ: " + (folder_.empty() ? "не задана" : folder_)));
    ShowFolderCheck();
    (pupilField_->IsEmpty() ? pupilField_ : static_cast<wxWindow*>(sendButton_))->SetFocus();
    return true;
}

void HandInWindow::ShowFolderCheck()
{
    // An unusable folder disables Сдать and shows its refusal; a usable one shows its warnings,
    // which may be none, in the red set in the constructor. Wrap(500) keeps the text inside the
    // 520-pixel window.
    const DropFolderCheck check = CheckDropFolder(folder_, TextOf(taskField_->GetValue()));
    warningLabel_->SetLabel(UiText(check.usable ? WarningsLine(check) : check.refusal));
    warningLabel_->Wrap(500);
    sendButton_->Enable(check.usable);
    Layout();
}

void HandInWindow::Send()
{
    AppState& state = workbench_.State();
    const std::string pupil = TextOf(pupilField_->GetValue());
    // Only ' ' counts as a blank, so the name needs at least one other character.
    if (pupil.find_first_not_of(' ') == std::string::npos) {
        workbench_.Ui().ShowMessage("Напишите свои фамилию и имя: по ним учитель узнает вашу работу.");
        pupilField_->SetFocus();
        return;
    }
    // Checked again: the folder may have gone since the window opened.
    const DropFolderCheck check = CheckDropFolder(folder_);
    // This check is made without the task's name, so here only the folder itself can stop the
    // hand-in.
    if (!check.usable) {
        workbench_.Ui().ShowError(check.refusal);
        return;
    }
    // The files are read only now; a read error stops before the name is saved or anything is
    // written.
    const ProgramFiles files = CollectProgramFiles(program_.sourcePath);
    if (!files.error.empty()) {
        workbench_.Ui().ShowError(files.error);
        return;
    }
    // The name is saved only when it has changed, and before HandIn, so it stays saved even if the
    // copy then fails.
    if (pupil != LoadPupilName(state)) {
        try {
            SavePupilName(state, pupil);
        } catch (const CommandError&) {
            // The hand-in goes on; the name is asked again next time.
        }
    }
    // One time serves both the hand-in's folder and info file and the message line, so the time
    // shown matches the folder's name.
    const std::time_t now = std::time(nullptr);
    // Login and machine are read from the system at send time, not from the window; the task goes
    // as typed, and HandIn turns it into a safe folder name.
    const HandInResult result
        = HandIn({folder_, TextOf(taskField_->GetValue()), pupil, Login(), Machine(), now, files.files});
    if (!result.error.empty()) {
        workbench_.Ui().ShowError(result.error);
        return;
    }
    // Each note follows the time after ". ", as in "Работа сдана: 10:15:42. <note>". The window
    // closes only here; every error above returns with it still open.
    std::string line = "Работа сдана: " + ShownTime(now);
    for (const auto& note : files.notes)
        line += ". " + note;
    host_.SayOnMessageLine(line);
    Close();
}

} // namespace tolvik
