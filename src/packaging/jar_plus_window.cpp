// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#include "packaging/jar_plus_window.h"

#include "app/file_io.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "packaging/jar_plus_list.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace tolvik {
namespace {

const int kPanelHeight = 64;

} // namespace

JarPlusWindow::JarPlusWindow(MainWindow& mainWindow)
    : SecondaryWindow(&mainWindow, "Form2", "Jar+", wxSize(690, 363), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , mainWindow_(mainWindow)
{
    Panel1 = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kPanelHeight), wxTAB_TRAVERSAL, "Panel1");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto addButton = [&](const char* name, const char* caption, void (JarPlusWindow::*handler)()) {
        auto* button = new wxButton(Panel1, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, 0,
            wxDefaultValidator, name);
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
        return button;
    };
    BitBtn1 = addButton("BitBtn1", "+ Файл", &JarPlusWindow::OpenJarPlus);
    BitBtn2 = addButton("BitBtn2", "+ Папка", &JarPlusWindow::CompileAndRunByScript);
    Button1 = addButton("Button1", "Удалить", &JarPlusWindow::Button1Click);
    Button2 = addButton("Button2", "Сохранить", &JarPlusWindow::EnlargeFont);
    BitBtn3 = addButton("BitBtn3", "Закрыть", &JarPlusWindow::BitBtn3Click);
    Panel1->SetSizer(buttons);

    ListBox1 = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "ListBox1");
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(Panel1, 0, wxEXPAND);
    layout->Add(ListBox1, 1, wxEXPAND);
    SetSizer(layout);
    SetClientSize(wxSize(690, 363));

    // Each opening shows the list as saved for the folder that is current.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            FormActivate();
        event.Skip();
    });
}

std::vector<std::string> JarPlusWindow::Items() const
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < ListBox1->GetCount(); ++i)
        items.push_back(ListBox1->GetString(i).utf8_string());
    return items;
}

void JarPlusWindow::SetItems(const std::vector<std::string>& items)
{
    ListBox1->Clear();
    for (const auto& item : items)
        ListBox1->Append(wxString::FromUTF8(item));
}

void JarPlusWindow::FormActivate()
{
    if (auto saved = ReadJarPlusFile(kJarPlusFileName))
        SetItems(*saved);
}

void JarPlusWindow::Append(const std::string& pickedPath)
{
    ListBox1->Append(wxString::FromUTF8(JarPlusItemFor(pickedPath)));
}

void JarPlusWindow::OpenJarPlus()
{
    FileDialogRequest request{"Файлы (*.*)|*.*", "", ""};
    request.initialFolder = DirectoryPart(mainWindow_.State().CurrentFile);
    if (const auto chosen = mainWindow_.Ui().ChooseFileToOpen(request))
        Append(*chosen);
}

void JarPlusWindow::CompileAndRunByScript()
{
    if (const auto chosen = mainWindow_.Ui().ChooseFolder(DirectoryPart(mainWindow_.State().CurrentFile)))
        Append(*chosen);
}

void JarPlusWindow::Button1Click()
{
    const int selected = ListBox1->GetSelection();
    if (selected != wxNOT_FOUND)
        ListBox1->Delete(static_cast<unsigned>(selected));
}

void JarPlusWindow::EnlargeFont()
{
    WriteFileSafely(kJarPlusFileName, JarPlusText(Items()));
}

void JarPlusWindow::BitBtn3Click()
{
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Hide();
}

} // namespace tolvik
