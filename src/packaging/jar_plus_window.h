// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#pragma once

#include "packaging/packager.h"
#include "windows/secondary_window.h"

class wxButton;
class wxListBox;
class wxPanel;

namespace tolvik {

class MainWindow;

// Its list lives as long as the program; the JAR build reads and replaces it.
class JarPlusWindow : public SecondaryWindow, public JarPlusItems {
public:
    explicit JarPlusWindow(MainWindow& mainWindow);

    std::vector<std::string> Items() const override;
    void SetItems(const std::vector<std::string>& items) override;

    void LoadSavedList(); // reloads the list from file_dir.ini in the current directory, when there is one
    void AddFile(); // + file
    void AddFolder(); // + folder
    void DeleteSelected(); // delete the selected entry
    void SaveList(); // save as file_dir.ini in the current directory
    void CloseWindow(); // close

    wxListBox& ItemList() { return *itemList_; }

private:
    void Append(const std::string& pickedPath);

    MainWindow& mainWindow_;
    wxPanel* buttonPanel_ = nullptr;
    wxButton* addFileButton_ = nullptr;
    wxButton* addFolderButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* closeButton_ = nullptr;
    wxListBox* itemList_ = nullptr;
};

} // namespace tolvik
