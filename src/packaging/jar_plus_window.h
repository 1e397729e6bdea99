// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#pragma once

#include "packaging/packager.h"
#include "shared_ui/secondary_window.h"

class wxButton;
class wxListBox;
class wxPanel;
class wxStaticText;

namespace tolvik {

class Workbench;

// Its list lives as long as the program; the JAR build reads and replaces it.
class JarPlusWindow : public SecondaryWindow, public JarPlusItems {
public:
    explicit JarPlusWindow(Workbench& workbench);

    std::vector<std::string> Items() const override;
    void SetItems(const std::vector<std::string>& items) override;
    std::string Folder() const override { return folder_; }
    void SetFolder(const std::string& folder) override;

    // Takes the list of the current program's folder: its file_dir.ini when there is one; else the list as it
    // is when it belongs to that folder already, an empty one when not.
    void LoadSavedList();
    void AddFile(); // + file: one or several, chosen in one dialog
    void AddFolder(); // + folder
    void DeleteSelected(); // delete the selected entry
    void SaveList(); // save as file_dir.ini in the program's folder
    void CloseWindow(); // close

    wxListBox& ItemList() { return *itemList_; }
    const wxStaticText& FolderLine() const { return *folderLine_; }

private:
    // Appends the entries of the picked paths, refusing (all at once, after the others were added) those that
    // cannot be one; the list then has the focus with the last new entry selected.
    void Append(const std::vector<std::string>& pickedPaths);

    Workbench& workbench_;
    std::string folder_; // the program folder the entries belong to
    wxStaticText* folderLine_ = nullptr;
    wxPanel* buttonPanel_ = nullptr;
    wxButton* addFileButton_ = nullptr;
    wxButton* addFolderButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* closeButton_ = nullptr;
    wxListBox* itemList_ = nullptr;
};

} // namespace tolvik
