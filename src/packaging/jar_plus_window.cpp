// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#include "packaging/jar_plus_window.h"

#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/ui_services.h"
#include "packaging/jar_plus_list.h"
#include "settings/app_state.h"
#include "shared_ui/workbench.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tolvik {
namespace {

const int kPanelHeight = 64;

} // namespace

JarPlusWindow::JarPlusWindow(Workbench& workbench)
    : SecondaryWindow(
        workbench.Frame(), "jar-plus-window", "Jar+", wxSize(690, 363), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
    , workbench_(workbench)
{
    buttonPanel_
        = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kPanelHeight), wxTAB_TRAVERSAL, "button-panel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto addButton = [&](const char* name, const char* caption, void (JarPlusWindow::*handler)()) {
        auto* button = new wxButton(buttonPanel_, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition,
            wxDefaultSize, 0, wxDefaultValidator, name);
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
        return button;
    };
    addFileButton_ = addButton("add-file-button", "+ Файл", &JarPlusWindow::AddFile);
    addFolderButton_ = addButton("add-folder-button", "+ Папка", &JarPlusWindow::AddFolder);
    deleteButton_ = addButton("delete-button", "Удалить", &JarPlusWindow::DeleteSelected);
    saveButton_ = addButton("save-button", "Сохранить", &JarPlusWindow::SaveList);
    closeButton_ = addButton("close-button", "Закрыть", &JarPlusWindow::CloseWindow);
    buttonPanel_->SetSizer(buttons);

    // Says whose list this is, so that nobody collects files for one program while another is open.
    folderLine_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "FolderLine");
    itemList_ = new wxListBox(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE, wxDefaultValidator, "item-list");
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(buttonPanel_, 0, wxEXPAND);
    layout->Add(folderLine_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    layout->Add(itemList_, 1, wxEXPAND);
    SetSizer(layout);
    SetClientSize(wxSize(690, 363));
    SetFolder("");

    // Each opening shows the list of the program's folder. Not on activation: coming back from the file dialog
    // would then drop the entry just added. The focus goes to the list, where Enter opens no dialog.
    // (Once more after the toolkit has given the opened window its first focus.)
    CallOnOpening([this] {
        itemList_->SetFocus();
        CallAfter([this] { itemList_->SetFocus(); });
        LoadSavedList();
    });
    CloseOnEscape([this] { CloseWindow(); });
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

void JarPlusWindow::SetFolder(const std::string& folder)
{
    folder_ = folder;
    const std::string text = folder.empty()
        ? "Программа ещё не сохранена. Сохраните её: список Jar+ относится к папке программы."
        : "Папка программы: " + folder
            + "\nФайлы и папки из неё, которые попадут в JAR вместе с классами (Сборка → Собрать jar файл). "
              "«Сохранить» записывает список в file_dir.ini этой папки.";
    folderLine_->SetLabel(wxString::FromUTF8(text));
    folderLine_->Wrap(GetClientSize().GetWidth() - 16);
    Layout();
}

void JarPlusWindow::LoadSavedList()
{
    const std::string folder = JarPlusFolderOf(workbench_.State().CurrentFile);
    // Read first: a file that cannot be read leaves the list as it was.
    const auto saved = folder.empty() ? std::nullopt : ReadJarPlusFile(folder + "/" + kJarPlusFileName);
    if (saved)
        SetItems(*saved);
    else if (folder != folder_)
        SetItems({});
    SetFolder(folder);
}

void JarPlusWindow::Append(const std::vector<std::string>& pickedPaths)
{
    // Refused here, with the reason, rather than when the JAR is built or the list is read back.
    std::string refusals;
    for (const auto& path : pickedPaths) {
        try {
            itemList_->Append(wxString::FromUTF8(NewJarPlusItemIn(folder_, path)));
            itemList_->SetSelection(static_cast<int>(itemList_->GetCount()) - 1);
        } catch (const CommandError& error) {
            refusals += (refusals.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    // Back from the dialog the focus would be on the button again, and Enter would open the dialog once more.
    itemList_->SetFocus();
    if (!refusals.empty())
        throw CommandError(refusals);
}

void JarPlusWindow::AddFile()
{
    FileDialogRequest request{"Файлы (*.*)|*.*", "", ""};
    request.initialFolder = folder_;
    Append(workbench_.Ui().ChooseFilesToOpen(request));
}

void JarPlusWindow::AddFolder()
{
    if (const auto chosen = workbench_.Ui().ChooseFolder(folder_))
        Append({*chosen});
}

void JarPlusWindow::DeleteSelected()
{
    const int selected = itemList_->GetSelection();
    if (selected != wxNOT_FOUND)
        itemList_->Delete(static_cast<unsigned>(selected));
}

void JarPlusWindow::SaveList()
{
    if (folder_.empty())
        throw CommandError("Список Jar+ не сохранён: программа ещё не сохранена. Сохраните её и откройте Jar+ снова.");
    WriteFileSafely(folder_ + "/" + kJarPlusFileName, JarPlusText(Items()));
}

void JarPlusWindow::CloseWindow()
{
    if (IsModal())
        EndModal(wxID_CLOSE);
    else
        Hide();
}

} // namespace tolvik
