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
    buttonPanel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kPanelHeight), wxTAB_TRAVERSAL, "Panel1");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto addButton = [&](const char* name, const char* caption, void (JarPlusWindow::*handler)()) {
        auto* button = new wxButton(buttonPanel_, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition,
            wxDefaultSize, 0, wxDefaultValidator, name);
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
        return button;
    };
    addFileButton_ = addButton("BitBtn1", "+ Файл", &JarPlusWindow::AddFile);
    addFolderButton_ = addButton("BitBtn2", "+ Папка", &JarPlusWindow::AddFolder);
    deleteButton_ = addButton("Button1", "Удалить", &JarPlusWindow::DeleteSelected);
    saveButton_ = addButton("Button2", "Сохранить", &JarPlusWindow::SaveList);
    closeButton_ = addButton("BitBtn3", "Закрыть", &JarPlusWindow::CloseWindow);
    buttonPanel_->SetSizer(buttons);

    itemList_ = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "ListBox1");
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(buttonPanel_, 0, wxEXPAND);
    layout->Add(itemList_, 1, wxEXPAND);
    SetSizer(layout);
    SetClientSize(wxSize(690, 363));

    // Each opening shows the list as saved for the folder that is current. Not on activation: coming back from
    // the file dialog would then drop the item just added.
    CallOnOpening([this] { LoadSavedList(); });
}

std::vector<std::string> JarPlusWindow::Items() const
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < itemList_->GetCount(); ++i)
        items.push_back(itemList_->GetString(i).utf8_string());
    return items;
}

void JarPlusWindow::SetItems(const std::vector<std::string>& items)
{
    itemList_->Clear();
    for (const auto& item : items)
        itemList_->Append(wxString::FromUTF8(item));
}

void JarPlusWindow::LoadSavedList()
{
    if (auto saved = ReadJarPlusFile(kJarPlusFileName))
        SetItems(*saved);
}

void JarPlusWindow::Append(const std::string& pickedPath)
{
    // Refused here, with the reason, rather than when the JAR is built or the list is read back.
    itemList_->Append(wxString::FromUTF8(NewJarPlusItem(pickedPath)));
}

void JarPlusWindow::AddFile()
{
    FileDialogRequest request{"Файлы (*.*)|*.*", "", ""};
    request.initialFolder = DirectoryPart(mainWindow_.State().CurrentFile);
    if (const auto chosen = mainWindow_.Ui().ChooseFileToOpen(request))
        Append(*chosen);
}

void JarPlusWindow::AddFolder()
{
    if (const auto chosen = mainWindow_.Ui().ChooseFolder(DirectoryPart(mainWindow_.State().CurrentFile)))
        Append(*chosen);
}

void JarPlusWindow::DeleteSelected()
{
    const int selected = itemList_->GetSelection();
    if (selected != wxNOT_FOUND)
        itemList_->Delete(static_cast<unsigned>(selected));
}

void JarPlusWindow::SaveList()
{
    WriteFileSafely(kJarPlusFileName, JarPlusText(Items()));
}

void JarPlusWindow::CloseWindow()
{
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Hide();
}

} // namespace tolvik
