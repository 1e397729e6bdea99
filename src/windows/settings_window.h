// The settings window (Form3): JDK, terminal, tool options and version switches, saved to jdk.ini.
#pragma once

#include "windows/secondary_window.h"

#include <memory>
#include <string>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGrid;
class wxMenu;
class wxRadioButton;
class wxTextCtrl;

namespace tolvik {

class MainWindow;

class SettingsWindow : public SecondaryWindow {
public:
    // Runs the creation step: the grid shows JdkDir as it stands now, the option pick lists come from
    // java_par.ini and javac_par.ini when those exist.
    explicit SettingsWindow(MainWindow& mainWindow);
    ~SettingsWindow() override;

    // The value of the grid's "JDK" row, as the commands set it.
    const std::string& JdkValue() const { return jdkValue_; }

    // Handlers, by the names of the controls that fire them.
    void FormActivate(); // the controls from the application state
    void RadioButton1Click(); // the tools on the PATH: no JDK root
    void CutSelection(); // choose the JDK root with a folder dialog
    void PasteText(); // apply, write jdk.ini, close
    void ShrinkFont(); // close without applying
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();

    wxRadioButton* RadioButton1 = nullptr;
    wxRadioButton* RadioButton2 = nullptr;
    wxCheckBox* CheckBox1 = nullptr; // ShowJavacVersion
    wxCheckBox* CheckBox2 = nullptr; // ShowJavaVersion
    wxGrid* ValueListEditor1 = nullptr;
    std::unique_ptr<wxMenu> ContextMenu; // the grid's pop-up menu
    wxTextCtrl* Edit1 = nullptr; // terminal
    wxTextCtrl* Edit2 = nullptr; // java options
    wxTextCtrl* Edit3 = nullptr; // javac options
    wxComboBox* ComboBox1 = nullptr;
    wxComboBox* ComboBox2 = nullptr;
    wxComboBox* ComboBox3 = nullptr;
    wxButton* Button2 = nullptr; // "Сохранить"
    wxButton* Button3 = nullptr; // "Закрыть"

private:
    void CreateControls();
    void Initialize();
    void SetJdkValue(const std::string& value);

    MainWindow& mainWindow_;
    std::string jdkValue_;
};

} // namespace tolvik
