// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#include "windows/settings_window.h"

#include "app/config.h"
#include "app/file_io.h"
#include "app/main_window.h"
#include "windows/ui_text.h"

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

// Every pick list starts with an empty item, so choosing it empties the matching field.
const std::vector<std::string> kTerminals = {"", "mate-terminal", "xterm", "konsole", "terminator", "gnome-terminal"};
const std::vector<std::string> kJavaOptions
    = {"", "--enable-native-access=javafx.graphics", "--enable-preview", "--version"};
const std::vector<std::string> kJavacOptions = {"", "--enable-preview", "--help", "--version", "--target 8"};

// Pixel gap between the controls and around the window's edge.
constexpr int kMargin = 8;

// Replaces all items rather than adding to them, so a file read in Initialize supersedes the
// built-in options.
void SetItems(wxComboBox& box, const std::vector<std::string>& items)
{
    box.Clear();
    for (const auto& item : items)
        box.Append(UiText(item));
}

// The style decides whether the user may type into the list: the terminal list is wxCB_READONLY,
// the option lists wxCB_DROPDOWN.
wxComboBox* PickList(wxWindow* parent, const char* name, const std::vector<std::string>& items, long style)
{
    auto* box = new wxComboBox(
        parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, nullptr, style, wxDefaultValidator, name);
    SetItems(*box, items);
    return box;
}

} // namespace

SettingsWindow::SettingsWindow(MainWindow& mainWindow)
    : SecondaryWindow(&mainWindow, "Form3", "Параметры", wxSize(533, 509), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , mainWindow_(mainWindow)
{
    // CreateControls must come first: Initialize writes into the grid and the option lists it
    // creates.
    CreateControls();
    Initialize();
    // Each activation reloads the radio buttons, fields and switches from the application state;
    // the grid is left as SetJdkValue last set it.
    CallOnActivation([this] { FormActivate(); });
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::CreateControls()
{
    RadioButton1 = new wxRadioButton(this, wxID_ANY, UiText("JDK по умолчанию"), wxDefaultPosition, wxDefaultSize,
        wxRB_GROUP, wxDefaultValidator, "RadioButton1");
    RadioButton2 = new wxRadioButton(
        this, wxID_ANY, UiText("Выбрать"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "RadioButton2");
    CheckBox1 = new wxCheckBox(this, wxID_ANY, UiText("Показывать версию jdk"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "CheckBox1");
    CheckBox2 = new wxCheckBox(this, wxID_ANY, UiText("Показывать версию java"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "CheckBox2");
    RadioButton1->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { RadioButton1Click(); });

    ValueListEditor1
        = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "ValueListEditor1");
    // One row and two columns: the parameter's name and its value.
    ValueListEditor1->CreateGrid(1, 2);
    ValueListEditor1->HideRowLabels();
    ValueListEditor1->SetColLabelValue(0, UiText("Параметр"));
    ValueListEditor1->SetColLabelValue(1, UiText("Значение"));
    ValueListEditor1->SetColSize(0, 80);
    // 80 + 435 = 515 pixels, inside the 533-pixel client width less two 8-pixel margins (517).
    ValueListEditor1->SetColSize(1, 435);
    ValueListEditor1->SetCellValue(0, 0, "JDK");
    // The value changes only through "Изменить JDK" and "JDK по умолчанию".
    ValueListEditor1->EnableEditing(false);
    ValueListEditor1->DisableDragColSize();
    ValueListEditor1->DisableDragRowSize();
    ContextMenu = std::make_unique<wxMenu>();
    const wxMenuItem* changeJdk = ContextMenu->Append(wxID_ANY, UiText("Изменить JDK"));
    const wxMenuItem* save = ContextMenu->Append(wxID_ANY, UiText("Сохранить"));
    // The items get ids from wx, so each binding is made on its item's own id: "Изменить JDK" runs
    // CutSelection, "Сохранить" runs PasteText, the same handler as Button2.
    ContextMenu->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CutSelection(); }, changeJdk->GetId());
    ContextMenu->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { PasteText(); }, save->GetId());
    // A right click on a cell or on a column label shows the same menu; ContextMenu owns it, so
    // one menu serves every click.
    ValueListEditor1->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [this](wxGridEvent&) { PopupMenu(ContextMenu.get()); });
    ValueListEditor1->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [this](wxGridEvent&) { PopupMenu(ContextMenu.get()); });

    auto* label1
        = new wxStaticText(this, wxID_ANY, UiText("Терминал: "), wxDefaultPosition, wxDefaultSize, 0, "Label1");
    Edit1 = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Edit1");
    ComboBox1 = PickList(this, "ComboBox1", kTerminals, wxCB_READONLY);
    auto* label2 = new wxStaticText(
        this, wxID_ANY, UiText("Параметры для java: "), wxDefaultPosition, wxDefaultSize, 0, "Label2");
    Edit2 = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Edit2");
    ComboBox2 = PickList(this, "ComboBox2", kJavaOptions, wxCB_DROPDOWN);
    auto* label3 = new wxStaticText(
        this, wxID_ANY, UiText("Параметры  для javac: "), wxDefaultPosition, wxDefaultSize, 0, "Label3");
    Edit3 = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Edit3");
    ComboBox3 = PickList(this, "ComboBox3", kJavacOptions, wxCB_DROPDOWN);
    // Only a chosen item is copied; typing into the pick lists changes nothing.
    ComboBox1->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ComboBox1Change(); });
    ComboBox2->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ComboBox2Change(); });
    ComboBox3->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ComboBox3Change(); });

    Button2 = new wxButton(
        this, wxID_ANY, UiText("Сохранить"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Button2");
    Button3 = new wxButton(
        this, wxID_ANY, UiText("Закрыть"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Button3");
    // Button2 applies and saves; Button3 only closes.
    Button2->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PasteText(); });
    Button3->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShrinkFont(); });

    auto* radios = new wxBoxSizer(wxVERTICAL);
    radios->Add(RadioButton1, 0, wxBOTTOM, kMargin);
    radios->Add(RadioButton2);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(CheckBox1, 0, wxBOTTOM, kMargin);
    checks->Add(CheckBox2);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(radios, 1);
    top->Add(checks, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(Button2, 0, wxRIGHT, kMargin);
    buttons->Add(Button3);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Top to bottom: the radio and switch columns, the grid, the three label, field and list
    // triples, then a stretch spacer that keeps the buttons at the bottom.
    sizer->Add(top, 0, wxEXPAND | wxALL, kMargin);
    sizer->Add(ValueListEditor1, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    const struct {
        wxStaticText* label;
        wxTextCtrl* field;
        wxComboBox* list;
    } rows[] = {{label1, Edit1, ComboBox1}, {label2, Edit2, ComboBox2}, {label3, Edit3, ComboBox3}};
    for (const auto& row : rows) {
        sizer->Add(row.label, 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
        sizer->Add(row.field, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
        sizer->Add(row.list, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    }
    sizer->AddStretchSpacer();
    sizer->Add(buttons, 0, wxEXPAND | wxALL, kMargin);
    SetSizer(sizer);
    // Set after the sizer so the window keeps its design size instead of the sizer's minimum.
    SetClientSize(533, 509);
}

void SettingsWindow::Initialize()
{
    const AppState& state = mainWindow_.State();
    // The grid takes JdkDir only here; afterwards only RadioButton1Click and CutSelection change
    // it.
    SetJdkValue(state.JdkDir);
    // When java_par.ini is absent the built-in kJavaOptions stay; the terminal list has no such
    // file.
    if (const auto items = ReadLinesIfPresent(state.AppDir + "java_par.ini"))
        SetItems(*ComboBox2, *items);
    if (const auto items = ReadLinesIfPresent(state.AppDir + "javac_par.ini"))
        SetItems(*ComboBox3, *items);
}

// jdkValue_ keeps the raw string that PasteText writes to jdk.ini; the cell shows its UiText form,
// and the two are always set together here.
void SettingsWindow::SetJdkValue(const std::string& value)
{
    jdkValue_ = value;
    ValueListEditor1->SetCellValue(0, 1, UiText(value));
}

void SettingsWindow::FormActivate()
{
    const AppState& state = mainWindow_.State();
    // An empty JdkDir selects "JDK по умолчанию", any other value "Выбрать"; as one radio group,
    // selecting one clears the other.
    if (state.JdkDir.empty())
        RadioButton1->SetValue(true);
    else
        RadioButton2->SetValue(true);
    // ChangeValue, unlike SetValue, sends no text-change event while the fields are reloaded.
    Edit1->ChangeValue(UiText(state.TerminalName));
    Edit2->ChangeValue(UiText(state.JavaOptions));
    Edit3->ChangeValue(UiText(state.JavacOptions));
    // IsOn turns the stored string into the switch state; PasteText writes it back as "true" or
    // "false".
    CheckBox1->SetValue(IsOn(state.ShowJavacVersion));
    CheckBox2->SetValue(IsOn(state.ShowJavaVersion));
}

void SettingsWindow::RadioButton1Click()
{
    // Unlike the fields, which wait for "Сохранить", the JDK root is cleared in the state at once.
    mainWindow_.State().JdkDir.clear();
    SetJdkValue("");
}

void SettingsWindow::CutSelection()
{
    // Takes effect at once for this run, even if the window is then closed without saving.
    if (const auto folder = mainWindow_.Ui().ChooseFolder(mainWindow_.State().AppDir)) {
        SetJdkValue(*folder);
        mainWindow_.State().JdkDir = *folder;
    }
    ValueListEditor1->ForceRefresh();
}

void SettingsWindow::PasteText()
{
    AppState& state = mainWindow_.State();
    // The new terminal is handed to ScriptTerminal before jdk.ini is written, so it is in use even
    // if the write fails.
    state.TerminalName = TextOf(Edit1->GetValue());
    mainWindow_.ScriptTerminal().SetTerminalProgram(state.TerminalName);
    state.JavaOptions = TextOf(Edit2->GetValue());
    state.ShowJavacVersion = CheckBox1->GetValue() ? "true" : "false";
    state.ShowJavaVersion = CheckBox2->GetValue() ? "true" : "false";
    state.JavacOptions = TextOf(Edit3->GetValue());
    // A failed write leaves the old file whole and the window open; the state keeps the new values.
    WriteFileSafely(JdkIniPath(state),
        ComposeJdkIni({jdkValue_, state.TerminalName, state.JavaOptions, IsOn(state.ShowJavacVersion),
            IsOn(state.ShowJavaVersion), state.JavacOptions}));
    Close();
}

void SettingsWindow::ShrinkFont()
{
    // Only closes; a JDK change made by RadioButton1Click or CutSelection is already in the state
    // and stays there.
    Close();
}

void SettingsWindow::ComboBox1Change()
{
    // GetStringSelection gives the chosen item's text, already converted by UiText, so it goes
    // into the field unchanged.
    Edit1->ChangeValue(ComboBox1->GetStringSelection());
}

void SettingsWindow::ComboBox2Change()
{
    Edit2->ChangeValue(ComboBox2->GetStringSelection());
}

void SettingsWindow::ComboBox3Change()
{
    Edit3->ChangeValue(ComboBox3->GetStringSelection());
}

} // namespace tolvik
