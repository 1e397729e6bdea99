// The runtime image window: a trimmed Java runtime built with jlink.
#include "packaging/runtime_window.h"

#include "app/main_window.h"
#include "packaging/main_window_packaging.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

wxStaticText* Caption(wxWindow* parent, const char* name, const char* text)
{
    auto* label
        = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize, 0, name);
    label->SetFont(label->GetFont().Bold());
    label->SetForegroundColour(*wxBLUE);
    return label;
}

} // namespace

RuntimeWindow::RuntimeWindow(MainWindow& mainWindow)
    : SecondaryWindow(&mainWindow, "Form8", "Создать runtime", wxSize(778, 266))
    , mainWindow_(mainWindow)
{
    const auto button = [this](const char* name, const char* caption, void (RuntimeWindow::*handler)()) {
        auto* created = new wxButton(
            this, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
        created->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return created;
    };
    const auto edit = [this](const char* name) {
        return new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    };

    Label1 = Caption(this, "Label1", "JDK: ");
    Label2 = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "Label2");
    Label3 = Caption(this, "Label3",
        "Введите необходимый модули через запятую (пример: javafx.base,javafx.controls,javafx.fxml,javafx.graphics): "
        " ");
    // The example list makes the caption longer than the window is wide: two lines.
    Label3->Wrap(760);
    Label3->SetMinSize(wxSize(760, 2 * Label3->GetCharHeight() + 2));
    Edit1 = edit("Edit1");
    Edit1->SetHint("javafx.base,javafx.controls");
    Label4 = Caption(this, "Label4", "Расположение сторонних модулей (если их нет в JDK): ");
    Edit2 = edit("Edit2");
    Button3 = button("Button3", "...", &RuntimeWindow::ShrinkFont);
    Button2 = button("Button2", "Создать", &RuntimeWindow::EnlargeFont);
    Button1 = button("Button1", "Отмена", &RuntimeWindow::Button1Click);

    auto* jdk = new wxBoxSizer(wxHORIZONTAL);
    jdk->Add(Label1);
    jdk->Add(Label2);
    auto* folder = new wxBoxSizer(wxHORIZONTAL);
    folder->Add(Edit2, 1, wxALIGN_CENTER_VERTICAL);
    folder->Add(Button3, 0, wxLEFT, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(Button2);
    buttons->Add(Button1, 0, wxLEFT, 8);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(jdk, 0, wxEXPAND | wxALL, 8);
    layout->Add(Label3, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(Edit1, 0, wxEXPAND | wxALL, 8);
    layout->Add(Label4, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    layout->Add(folder, 0, wxEXPAND | wxALL, 8);
    layout->AddStretchSpacer();
    layout->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(layout);
    SetClientSize(wxSize(778, 266));

    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            FormActivate();
        event.Skip();
    });
    CallOnActivation([this] { FormActivate(); });
}

void RuntimeWindow::FormActivate()
{
    Label2->SetLabel(wxString::FromUTF8(mainWindow_.State().JdkDir));
}

void RuntimeWindow::ShrinkFont()
{
    if (const auto chosen = mainWindow_.Ui().ChooseFolder(Edit2->GetValue().utf8_string()))
        Edit2->SetValue(wxString::FromUTF8(*chosen));
}

void RuntimeWindow::EnlargeFont()
{
    MainWindowPackaging(mainWindow_)
        .Commands()
        .CreateRuntime(Edit1->GetValue().utf8_string(), Edit2->GetValue().utf8_string());
}

void RuntimeWindow::Button1Click()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

} // namespace tolvik
