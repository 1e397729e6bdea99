// The settings window: JDK, terminal, tool options and version switches, saved to jdk.ini.
#pragma once

#include "shared_ui/secondary_window.h"

#include <memory>
#include <string>

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGrid;
class wxMenu;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class Workbench;

// The warning shown when the chosen terminal is not installed: start + terminal name + end.
extern const char* const kTerminalNotInstalledStart;
extern const char* const kTerminalNotInstalledEnd;

class SettingsWindow : public SecondaryWindow {
public:
    // Runs the creation step: the grid shows JdkDir as it stands now, the option pick lists come from
    // java_par.ini and javac_par.ini when those exist.
    explicit SettingsWindow(Workbench& workbench);
    ~SettingsWindow() override;

    // The value of the grid's "JDK" row, as the JDK commands set it: the JDK root that "Сохранить" applies.
    const std::string& JdkValue() const { return jdkValue_; }

    // Handlers, named for what they do. Nothing but "Сохранить" changes the application state.
    void ShowCurrentSettings(); // on each opening: every control from the application state
    void ShowJdkChoice(); // the JDK options from the grid's value
    void UseDefaultJdk(); // "JDK по умолчанию": the tools on the PATH, no JDK root
    void ChooseJdkFolder(); // "Выбрать", "Изменить JDK": the JDK root from a folder dialog
    void SaveSettings(); // apply, write jdk.ini, close
    void CloseWithoutSaving();
    void CopyChosenTerminal(); // the terminal pick list's choice into the terminal field
    void CopyChosenJavaOptions();
    void CopyChosenJavacOptions();
    // "Папка для сдачи работ": a folder dialog fills the field; the rights of the folder in the field are said
    // under it (ShowHandInFolderCheck) as soon as it changes.
    void ChooseHandInFolder();
    void ShowHandInFolderCheck();
    // The JDK of the grid's value under the grid: its folder at once, with javac's version line once javac has
    // answered (it is asked without waiting; an answer for an earlier choice is dropped).
    void ShowJdkInUse();

    wxRadioButton& DefaultJdkOption() { return *defaultJdkOption_; } // "JDK по умолчанию"
    wxRadioButton& ChosenJdkOption() { return *chosenJdkOption_; } // "Выбрать"
    wxCheckBox& JavacVersionSwitch() { return *javacVersionSwitch_; } // ShowJavacVersion
    wxCheckBox& JavaVersionSwitch() { return *javaVersionSwitch_; } // ShowJavaVersion
    wxCheckBox& FastCompileSwitch() { return *fastCompileSwitch_; } // FastCompile
    wxGrid& JdkGrid() { return *jdkGrid_; }
    wxStaticText& JdkInUseLabel() { return *jdkInUseLabel_; }
    wxTextCtrl& TerminalField() { return *terminalField_; }
    wxTextCtrl& JavaOptionsField() { return *javaOptionsField_; }
    wxTextCtrl& JavacOptionsField() { return *javacOptionsField_; }
    wxComboBox& TerminalChoice() { return *terminalChoice_; }
    wxComboBox& JavaOptionsChoice() { return *javaOptionsChoice_; }
    wxComboBox& JavacOptionsChoice() { return *javacOptionsChoice_; }
    wxTextCtrl& HandInFolderField() { return *handInFolderField_; }
    wxStaticText& HandInFolderCheckLabel() { return *handInFolderCheck_; }
    wxButton& SaveButton() { return *saveButton_; } // "Сохранить"
    wxButton& CloseButton() { return *closeButton_; } // "Закрыть"

private:
    void CreateControls();
    void Initialize();
    void SetJdkValue(const std::string& value);

    wxRadioButton* defaultJdkOption_ = nullptr;
    wxRadioButton* chosenJdkOption_ = nullptr;
    wxCheckBox* javacVersionSwitch_ = nullptr;
    wxCheckBox* javaVersionSwitch_ = nullptr;
    wxCheckBox* fastCompileSwitch_ = nullptr;
    wxGrid* jdkGrid_ = nullptr;
    std::unique_ptr<wxMenu> jdkGridMenu_; // the grid's pop-up menu
    wxStaticText* jdkInUseLabel_ = nullptr;
    wxTextCtrl* terminalField_ = nullptr;
    wxTextCtrl* javaOptionsField_ = nullptr;
    wxTextCtrl* javacOptionsField_ = nullptr;
    wxComboBox* terminalChoice_ = nullptr;
    wxComboBox* javaOptionsChoice_ = nullptr;
    wxComboBox* javacOptionsChoice_ = nullptr;
    wxTextCtrl* handInFolderField_ = nullptr;
    wxButton* handInFolderButton_ = nullptr;
    wxStaticText* handInFolderCheck_ = nullptr;
    std::string handInFolderShown_; // as read at the opening: saved only when changed, so that the teacher's
                                    // class-wide folder is not frozen into the user's own file
    wxButton* saveButton_ = nullptr;
    wxButton* closeButton_ = nullptr;

    Workbench& workbench_;
    std::string jdkValue_;
    // Counts the version questions; an answer is wanted while its number is the last one and the window exists.
    std::shared_ptr<unsigned> jdkQuestion_ = std::make_shared<unsigned>(0);
};

} // namespace tolvik
