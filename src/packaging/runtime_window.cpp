// The runtime image window: a trimmed Java runtime built with jlink.
#include "packaging/runtime_window.h"

#include "foundation/ui_services.h"
#include "packaging/runtime_script.h"
#include "running/process_object.h"
#include "settings/app_state.h"
#include "shared_ui/workbench.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

// Makes a bold blue caption. `name` becomes the control's window name, by which it can be looked
// up.
wxStaticText* Caption(wxWindow* parent, const char* name, const char* text)
{
    auto* label
        = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize, 0, name);
    label->SetFont(label->GetFont().Bold());
    label->SetForegroundColour(*wxBLUE);
    return label;
}

} // namespace

// Builds the controls and lays them out in one vertical sizer at the designed size of 778 by 266.
RuntimeWindow::RuntimeWindow(Workbench& workbench, RuntimeMaker createRuntime)
    : SecondaryWindow(workbench.Frame(), "runtime-window", "Создать runtime", wxSize(778, 266))
    , workbench_(workbench)
    , createRuntime_(std::move(createRuntime))
{
    // Each button's click is bound to a member function of this window, so every handler is a
    // plain method that can also be called directly.
    const auto button = [this](const char* name, const char* caption, void (RuntimeWindow::*handler)()) {
        auto* created = new wxButton(
            this, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
        created->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return created;
    };
    // Makes an empty single-line text field that carries the given window name.
    const auto edit = [this](const char* name) {
        return new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    };

    jdkCaption_ = Caption(this, "jdk-caption", "JDK: ");
    jdkFolderLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "jdk-folder-label");
    modulesCaption_ = Caption(this, "modules-caption",
        "Введите необходимые модули через запятую (пример: javafx.base,javafx.controls,javafx.fxml,javafx.graphics): "
        " ");
    // The example list makes the caption longer than the window is wide: two lines.
    modulesCaption_->Wrap(760);
    // Reserves two text lines, plus two pixels, so the sizer gives the wrapped caption its full
    // height.
    modulesCaption_->SetMinSize(wxSize(760, 2 * modulesCaption_->GetCharHeight() + 2));
    modulesField_ = edit("modules-field");
    // The hint is shown only while the field is empty and is not part of its value, so an
    // untouched field still yields an empty module list.
    modulesField_->SetHint("javafx.base,javafx.controls");
    moduleFolderCaption_
        = Caption(this, "module-folder-caption", "Расположение сторонних модулей (если их нет в JDK): ");
    moduleFolderField_ = edit("module-folder-field");
    chooseFolderButton_ = button("choose-folder-button", "...", &RuntimeWindow::ChooseModuleFolder);
    createButton_ = button("create-button", "Создать", &RuntimeWindow::CreateRuntime);
    cancelButton_ = button("cancel-button", "Отмена", &RuntimeWindow::CloseWindow);

    auto* jdk = new wxBoxSizer(wxHORIZONTAL);
    jdk->Add(jdkCaption_);
    jdk->Add(jdkFolderLabel_);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    // The folder field takes all the spare width, and the "..." button keeps its own size, 4
    // pixels to its right.
    folder->Add(moduleFolderField_, 1, wxALIGN_CENTER_VERTICAL);
    folder->Add(chooseFolderButton_, 0, wxLEFT, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Pushes the Create and Cancel buttons to the right edge.
    buttons->AddStretchSpacer();
    buttons->Add(createButton_);
    buttons->Add(cancelButton_, 0, wxLEFT, 8);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(jdk, 0, wxEXPAND | wxALL, 8);
    layout->Add(modulesCaption_, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(modulesField_, 0, wxEXPAND | wxALL, 8);
    layout->Add(moduleFolderCaption_, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(folder, 0, wxEXPAND | wxALL, 8);
    // Keeps the button row at the bottom when the window is taller than its content.
    layout->AddStretchSpacer();
    layout->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(layout);
    // Set after the sizer, so the window opens at its designed size rather than at the sizer's
    // minimum.
    SetClientSize(wxSize(778, 266));

    // The JDK folder is only shown here, never typed: on opening and on every activation.
    CallOnOpening([this] { ShowJdkFolder(); });
    CallOnActivation([this] { ShowJdkFolder(); });
}

// The label comes from RuntimeJdkShown: the chosen JDK folder, the JDK of the jlink found on PATH
// with a note, or a line saying that none was found.
void RuntimeWindow::ShowJdkFolder()
{
    // Without a JDK chosen in the settings the script uses the one of the jlink on the PATH: that one is shown.
    jdkFolderLabel_->SetLabel(wxString::FromUTF8(RuntimeJdkShown(workbench_.State().JdkDir, EnvironmentValue("PATH"))));
}

void RuntimeWindow::ChooseModuleFolder()
{
    // The field's current text is offered as the starting folder, and a cancelled choice leaves
    // the field as it was.
    if (const auto chosen = workbench_.Ui().ChooseFolder(moduleFolderField_->GetValue().utf8_string()))
        moduleFolderField_->SetValue(wxString::FromUTF8(*chosen));
}

void RuntimeWindow::CreateRuntime()
{
    // Both fields are passed as typed, without trimming.
    createRuntime_(modulesField_->GetValue().utf8_string(), moduleFolderField_->GetValue().utf8_string());
}

void RuntimeWindow::CloseWindow()
{
    // A modal run ends with cancel. Otherwise the window is only hidden, so its fields keep their
    // text for the next opening.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

} // namespace tolvik
