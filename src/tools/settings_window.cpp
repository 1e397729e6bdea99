// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#include "tools/settings_window.h"

#include "classroom/classroom_settings.h"
#include "classroom/drop_folder_check.h"
#include "foundation/program_lookup.h"
#include "foundation/safe_save.h"
#include "foundation/ui_services.h"
#include "running/terminal_choices.h"
#include "settings/app_state.h"
#include "settings/config.h"
#include "settings/config_places.h"
#include "shared_ui/ui_text.h"
#include "shared_ui/workbench.h"
#include "tools/jdk_choice.h"
#include "tools/option_lists.h"
#include "tools/version_query.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

constexpr int kMargin = 8;

void SetItems(wxComboBox& box, const std::vector<std::string>& items)
{
    box.Clear();
    for (const auto& item : items)
        box.Append(UiText(item));
}

wxComboBox* PickList(wxWindow* parent, const char* name, const std::vector<std::string>& items, long style)
{
    auto* box = new wxComboBox(
        parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr, style, wxDefaultValidator, name);
    SetItems(*box, items);
    return box;
}

// Gives the focus to the first control after `control` (before it when not `forward`) that takes it from the
// keyboard. GTK's own Tab order cannot be asked for this: from a grid it leads into the grid's own cell area.
void FocusBeside(wxWindow& control, bool forward)
{
    const wxWindowList& siblings = control.GetParent()->GetChildren();
    std::vector<wxWindow*> order(siblings.begin(), siblings.end());
    if (!forward)
        std::reverse(order.begin(), order.end());
    const auto self = std::find(order.begin(), order.end(), &control);
    for (auto each = self == order.end() ? order.end() : self + 1; each != order.end(); ++each)
        if ((*each)->IsShown() && (*each)->IsEnabled() && (*each)->CanAcceptFocusFromKeyboard()) {
            (*each)->SetFocus();
            return;
        }
}

} // namespace

SettingsWindow::SettingsWindow(Workbench& workbench)
    : SecondaryWindow(
        workbench.Frame(), "settings-window", "Параметры", wxSize(533, 620), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , workbench_(workbench)
{
    CreateControls();
    Initialize();
    // Everything is filled once per opening and never on activation: coming back from the folder dialog or a
    // message box must keep what was typed and chosen, and nothing changes the settings while the window is open.
    CallOnOpening([this] { ShowCurrentSettings(); });
    CloseOnEscape([this] { CloseWithoutSaving(); });
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::CreateControls()
{
    defaultJdkOption_ = new wxRadioButton(this, wxID_ANY, UiText("JDK по умолчанию"), wxDefaultPosition, wxDefaultSize,
        wxRB_GROUP, wxDefaultValidator, "default-jdk-option");
    chosenJdkOption_ = new wxRadioButton(this, wxID_ANY, UiText("Выбрать"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "chosen-jdk-option");
    javacVersionSwitch_ = new wxCheckBox(this, wxID_ANY, UiText("Показывать версию jdk"), wxDefaultPosition,
        wxDefaultSize, 0, wxDefaultValidator, "javac-version-switch");
    javaVersionSwitch_ = new wxCheckBox(this, wxID_ANY, UiText("Показывать версию java"), wxDefaultPosition,
        wxDefaultSize, 0, wxDefaultValidator, "java-version-switch");
    fastCompileSwitch_ = new wxCheckBox(this, wxID_ANY, UiText("Быстрая компиляция"), wxDefaultPosition, wxDefaultSize,
        0, wxDefaultValidator, "fast-compile-switch");
    fastCompileSwitch_->SetToolTip(UiText("Компилятор держится запущенным, поэтому программа компилируется сразу, а "
                                          "ошибки отмечаются ещё во время набора текста."));
    defaultJdkOption_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UseDefaultJdk(); });
    // "Выбрать" asks for the folder once the click has ended. GTK reports a click on it when it is already chosen
    // too, so another JDK is chosen the same way.
    chosenJdkOption_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { CallAfter([this] { ChooseJdkFolder(); }); });

    jdkGrid_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "jdk-grid");
    jdkGrid_->CreateGrid(1, 2);
    jdkGrid_->HideRowLabels();
    jdkGrid_->SetColLabelValue(0, UiText("Параметр"));
    jdkGrid_->SetColLabelValue(1, UiText("Значение"));
    jdkGrid_->SetColSize(0, 80);
    jdkGrid_->SetColSize(1, 435);
    jdkGrid_->SetCellValue(0, 0, "JDK");
    // The value changes only through "Изменить JDK" and "JDK по умолчанию".
    jdkGrid_->EnableEditing(false);
    jdkGrid_->DisableDragColSize();
    jdkGrid_->DisableDragRowSize();
    // Tab goes on to the next control at once: the cells cannot be edited, so moving from one to the other is of no
    // use.
    jdkGrid_->Bind(wxEVT_GRID_TABBING, [this](wxGridEvent& event) { FocusBeside(*jdkGrid_, !event.ShiftDown()); });
    jdkGridMenu_ = std::make_unique<wxMenu>();
    const wxMenuItem* changeJdk = jdkGridMenu_->Append(wxID_ANY, UiText("Изменить JDK"));
    const wxMenuItem* save = jdkGridMenu_->Append(wxID_ANY, UiText("Сохранить"));
    jdkGridMenu_->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ChooseJdkFolder(); }, changeJdk->GetId());
    jdkGridMenu_->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveSettings(); }, save->GetId());
    jdkGrid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { PopupMenu(jdkGridMenu_.get()); });
    jdkGrid_->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [this](wxGridEvent&) { PopupMenu(jdkGridMenu_.get()); });
    // The grid is empty for the JDK on the PATH: this line says which one that is, and which version.
    jdkInUseLabel_ = new wxStaticText(
        this, wxID_ANY, "\n", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE, "jdk-in-use-label");
    jdkInUseLabel_->SetMinSize(jdkInUseLabel_->GetBestSize()); // two lines

    auto* terminalLabel = new wxStaticText(
        this, wxID_ANY, UiText("Терминал: "), wxDefaultPosition, wxDefaultSize, 0, "terminal-caption");
    terminalField_
        = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "terminal-field");
    terminalChoice_ = PickList(this, "terminal-choice", {}, wxCB_READONLY); // filled on each opening
    auto* javaOptionsLabel = new wxStaticText(
        this, wxID_ANY, UiText("Параметры для java: "), wxDefaultPosition, wxDefaultSize, 0, "java-options-caption");
    javaOptionsField_ = new wxTextCtrl(
        this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "java-options-field");
    javaOptionsChoice_ = PickList(this, "java-options-choice", BuiltInJavaOptions(), wxCB_DROPDOWN);
    auto* javacOptionsLabel = new wxStaticText(
        this, wxID_ANY, UiText("Параметры  для javac: "), wxDefaultPosition, wxDefaultSize, 0, "javac-options-caption");
    javacOptionsField_ = new wxTextCtrl(
        this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "javac-options-field");
    javacOptionsChoice_ = PickList(this, "javac-options-choice", BuiltInJavacOptions(), wxCB_DROPDOWN);
    // Only a chosen item is copied; typing into the pick lists changes nothing.
    terminalChoice_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CopyChosenTerminal(); });
    javaOptionsChoice_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CopyChosenJavaOptions(); });
    javacOptionsChoice_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { CopyChosenJavacOptions(); });

    auto* handInFolderLabel = new wxStaticText(this, wxID_ANY, UiText("Папка для сдачи работ:"), wxDefaultPosition,
        wxDefaultSize, 0, "hand-in-folder-caption");
    handInFolderField_ = new wxTextCtrl(
        this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "hand-in-folder-field");
    handInFolderButton_ = new wxButton(this, wxID_ANY, UiText("Выбрать…"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "hand-in-folder-button");
    handInFolderCheck_
        = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "hand-in-folder-check");
    handInFolderCheck_->SetForegroundColour(wxColour(160, 0, 0));
    handInFolderField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowHandInFolderCheck(); });
    handInFolderButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseHandInFolder(); });

    saveButton_ = new wxButton(
        this, wxID_ANY, UiText("Сохранить"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "save-button");
    closeButton_ = new wxButton(
        this, wxID_ANY, UiText("Закрыть"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "close-button");
    saveButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveSettings(); });
    closeButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseWithoutSaving(); });

    auto* radios = new wxBoxSizer(wxVERTICAL);
    radios->Add(defaultJdkOption_, 0, wxBOTTOM, kMargin);
    radios->Add(chosenJdkOption_);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(javacVersionSwitch_, 0, wxBOTTOM, kMargin);
    checks->Add(javaVersionSwitch_);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(radios, 1);
    top->Add(checks, 1);
    // Beside the buttons: the window keeps its height, and the switch is the last thing read before saving.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(fastCompileSwitch_, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(saveButton_, 0, wxRIGHT, kMargin);
    buttons->Add(closeButton_);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, kMargin);
    sizer->Add(jdkGrid_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    sizer->Add(jdkInUseLabel_, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    const struct {
        wxStaticText* label;
        wxTextCtrl* field;
        wxComboBox* list;
    } rows[] = {
        {terminalLabel, terminalField_, terminalChoice_},
        {javaOptionsLabel, javaOptionsField_, javaOptionsChoice_},
        {javacOptionsLabel, javacOptionsField_, javacOptionsChoice_},
    };
    for (const auto& row : rows) {
        sizer->Add(row.label, 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
        sizer->Add(row.field, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
        sizer->Add(row.list, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    }
    auto* handInRow = new wxBoxSizer(wxHORIZONTAL);
    handInRow->Add(handInFolderField_, 1, wxRIGHT, kMargin);
    handInRow->Add(handInFolderButton_);
    sizer->Add(handInFolderLabel, 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->Add(handInRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->Add(handInFolderCheck_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->AddStretchSpacer();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, kMargin);
    SetSizer(sizer);
    SetClientSize(533, 620);
}

void SettingsWindow::Initialize()
{
    const AppState& state = workbench_.State();
    SetJdkValue(state.JdkDir);
    if (const auto items = ReadLinesIfPresent(ConfigFileToRead(state, kJavaOptionsFile)))
        SetItems(*javaOptionsChoice_, *items);
    if (const auto items = ReadLinesIfPresent(ConfigFileToRead(state, kJavacOptionsFile)))
        SetItems(*javacOptionsChoice_, *items);
}

void SettingsWindow::SetJdkValue(const std::string& value)
{
    jdkValue_ = value;
    jdkGrid_->SetCellValue(0, 1, UiText(value));
}

void SettingsWindow::ShowJdkChoice()
{
    if (jdkValue_.empty())
        defaultJdkOption_->SetValue(true);
    else
        chosenJdkOption_->SetValue(true);
}

void SettingsWindow::ShowCurrentSettings()
{
    const AppState& state = workbench_.State();
    // A JDK chosen last time and then left with "Закрыть" is forgotten.
    SetJdkValue(state.JdkDir);
    ShowJdkChoice();
    ShowJdkInUse();
    terminalField_->ChangeValue(UiText(state.TerminalName));
    // Terminals installed or removed since the last opening are offered or gone.
    SetItems(*terminalChoice_, OfferedTerminals(state.TerminalName, IsInstalled));
    javaOptionsField_->ChangeValue(UiText(state.JavaOptions));
    javacOptionsField_->ChangeValue(UiText(state.JavacOptions));
    handInFolderShown_ = LoadHandInFolder(state);
    handInFolderField_->ChangeValue(UiText(handInFolderShown_));
    ShowHandInFolderCheck();
    javacVersionSwitch_->SetValue(IsOn(state.ShowJavacVersion));
    javaVersionSwitch_->SetValue(IsOn(state.ShowJavaVersion));
    fastCompileSwitch_->SetValue(IsOn(state.FastCompile));
    // The window opens on a control where a stray key changes nothing: on the JDK options an arrow key would
    // choose the other JDK, and Enter on "Закрыть" only closes. After the showing has ended: focus given while
    // the window is being shown goes astray in GTK.
    CallAfter([this] {
        if (IsShown())
            closeButton_->SetFocus();
    });
}

void SettingsWindow::UseDefaultJdk()
{
    SetJdkValue("");
    ShowJdkChoice();
    ShowJdkInUse();
}

void SettingsWindow::ShowJdkInUse()
{
    const char* path = std::getenv("PATH");
    const JdkInUse jdk = FindJdkInUse(jdkValue_, path ? path : "");
    jdkInUseLabel_->SetLabel(UiText(JdkInUseLine(jdk, std::nullopt)));
    jdkInUseLabel_->SetToolTip(jdkInUseLabel_->GetLabel());
    const unsigned question = ++*jdkQuestion_;
    if (jdk.javac.empty())
        return;
    const std::weak_ptr<unsigned> asked = jdkQuestion_;
    AskVersion(
        jdk.javac,
        [asked, question] {
            const auto last = asked.lock();
            return last && *last == question;
        },
        [this, jdk](const std::string& output, const std::string& errors) {
            jdkInUseLabel_->SetLabel(UiText(JdkInUseLine(jdk, VersionLineOf(output, errors))));
            jdkInUseLabel_->SetToolTip(jdkInUseLabel_->GetLabel());
        });
}

void SettingsWindow::ChooseJdkFolder()
{
    // The choice waits for "Сохранить" like every other field; "Закрыть" forgets it. A cancelled dialog leaves
    // the choice as it was, and the options show it again.
    if (const auto folder = workbench_.Ui().ChooseFolder(JdkDialogStartFolder(workbench_.State().AppDir))) {
        SetJdkValue(*folder);
        ShowJdkInUse();
        // Kept all the same (the JDK may be installed there later), but said now rather than at the first compile.
        if (!HoldsJavac(*folder))
            workbench_.Ui().ShowMessage(NoJavacWarning(*folder));
    }
    ShowJdkChoice();
    jdkGrid_->ForceRefresh();
}

void SettingsWindow::SaveSettings()
{
    AppState& state = workbench_.State();
    state.JdkDir = jdkValue_;
    state.TerminalName = TextOf(terminalField_->GetValue());
    workbench_.UseTerminal(state.TerminalName);
    state.JavaOptions = TextOf(javaOptionsField_->GetValue());
    state.ShowJavacVersion = SwitchWord(javacVersionSwitch_->GetValue());
    state.ShowJavaVersion = SwitchWord(javaVersionSwitch_->GetValue());
    state.JavacOptions = TextOf(javacOptionsField_->GetValue());
    // A failed write leaves the old file whole and the window open; the state keeps the new values. A read-only
    // program folder (a classroom install) keeps the teacher's jdk.ini; this user's settings go to their own folder.
    WriteFileSafely(ConfigFileToWrite(state, "jdk.ini"),
        ComposeJdkIni({jdkValue_, state.TerminalName, state.JavaOptions, IsOn(state.ShowJavacVersion),
            IsOn(state.ShowJavaVersion), state.JavacOptions}));
    // The hand-in folder goes to the user's own classroom.ini only when it was changed here.
    const std::string handInFolder = TextOf(handInFolderField_->GetValue());
    if (handInFolder != handInFolderShown_) {
        SaveHandInFolder(state, handInFolder);
        handInFolderShown_ = handInFolder;
    }
    // A file of its own: jdk.ini keeps its six lines, which older copies and the teachers' files rely on.
    state.FastCompile = SwitchWord(fastCompileSwitch_->GetValue());
    WriteFileSafely(ConfigFileToWrite(state, kFastCompileFile), state.FastCompile + std::string("\n"));
    workbench_.SettingsSaved();
    Close();
    // Saved all the same (the teacher may install it later), but said now rather than at the first compile.
    if (!state.TerminalName.empty() && !IsInstalled(state.TerminalName))
        workbench_.Ui().ShowMessage(kTerminalNotInstalledStart + state.TerminalName + kTerminalNotInstalledEnd);
}

const char* const kTerminalNotInstalledStart = "Терминал «";
const char* const kTerminalNotInstalledEnd
    = "» не установлен на этом компьютере: программы не запустятся. Установите его или выберите другой терминал в "
      "поле «Терминал».";

void SettingsWindow::CloseWithoutSaving()
{
    Close();
}

void SettingsWindow::ChooseHandInFolder()
{
    const std::string current = TextOf(handInFolderField_->GetValue());
    if (const auto folder = workbench_.Ui().ChooseFolder(current.empty() ? workbench_.State().DocumentsDir : current))
        handInFolderField_->SetValue(UiText(*folder)); // its text event shows the folder's check
}

void SettingsWindow::ShowHandInFolderCheck()
{
    const std::string folder = TextOf(handInFolderField_->GetValue());
    std::string said;
    if (!folder.empty()) {
        const DropFolderCheck check = CheckDropFolder(folder);
        said = check.usable ? WarningsLine(check) : check.refusal;
    }
    handInFolderCheck_->SetLabel(UiText(said));
    handInFolderCheck_->Wrap(515);
    Layout();
}

void SettingsWindow::CopyChosenTerminal()
{
    terminalField_->ChangeValue(terminalChoice_->GetStringSelection());
}

void SettingsWindow::CopyChosenJavaOptions()
{
    javaOptionsField_->ChangeValue(javaOptionsChoice_->GetStringSelection());
}

void SettingsWindow::CopyChosenJavacOptions()
{
    javacOptionsField_->ChangeValue(javacOptionsChoice_->GetStringSelection());
}

} // namespace tolvik
