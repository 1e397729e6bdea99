// The Jar+ window: extra files and folders packed into the JAR beside the classes.
#pragma once

#include "packaging/packager.h"
#include "windows/secondary_window.h"

class wxButton;
class wxListBox;
class wxPanel;

namespace tolvik {

class MainWindow;

// Form2. Its list lives as long as the program; the JAR build reads and replaces it.
class JarPlusWindow : public SecondaryWindow, public JarPlusItems {
public:
    explicit JarPlusWindow(MainWindow& mainWindow);

    std::vector<std::string> Items() const override;
    void SetItems(const std::vector<std::string>& items) override;

    void FormActivate(); // reloads the list from file_dir.ini in the current directory, when there is one
    void OpenJarPlus(); // + file
    void CompileAndRunByScript(); // + folder
    void Button1Click(); // delete the selected entry
    void EnlargeFont(); // save as file_dir.ini in the current directory
    void BitBtn3Click(); // close

    wxPanel* Panel1 = nullptr;
    wxButton* BitBtn1 = nullptr;
    wxButton* BitBtn2 = nullptr;
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxButton* BitBtn3 = nullptr;
    wxListBox* ListBox1 = nullptr;

private:
    void Append(const std::string& pickedPath);

    MainWindow& mainWindow_;
};

} // namespace tolvik
