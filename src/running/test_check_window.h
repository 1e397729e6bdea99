// The window of "Проверить на тестах": one row per test with its verdict and time, the time limit and the number
// tolerance (remembered), Stop, Add test and Delete test, and for the chosen test its input, the expected and the
// received answer side by side with the first differing line marked and said in words. It stays open beside the
// editor (not modal): the pupil reads the verdicts and fixes the program.
#pragma once

#include "running/javac_diagnostics.h"
#include "running/test_cases.h"
#include "running/test_check.h"
#include "running/test_check_host.h"
#include "running/test_check_settings.h"
#include "shared_ui/secondary_window.h"

#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class Workbench;
struct AppState;

class TestCheckWindow : public SecondaryWindow {
public:
    TestCheckWindow(Workbench& workbench, TestCheckHost& host);
    ~TestCheckWindow() override;

    // Saves and checks the program in the editor, showing the window.
    void StartCheck();
    void StopCheck();
    // The input/output panel's texts as the next test; the chosen test deleted (after asking).
    void AddTestFromPanel();
    void DeleteChosenTest();

    const TestCheck& Check() const { return check_; }
    // The settings as the window's fields hold them.
    TestCheckSettings SettingsShown() const;
    // The row caption of the list: test name, verdict, time.
    std::vector<std::string> RowTexts(std::size_t row) const;
    void ChooseRow(std::size_t row);

    // What the explanation of the time limit says for `cpuLimitSeconds`.
    static std::string TimeLimitExplanation(double cpuLimitSeconds);

private:
    void ShowRow(std::size_t row);
    void ShowChosen();
    void ShowSummary();
    void RowChanged(std::size_t row);
    void Finished();
    void ReloadTests(); // the list from the test folder, none checked
    void SaveSettingsIfChanged();
    void UpdateButtons();

    Workbench& workbench_;
    TestCheckHost& host_;
    TestCheck check_;
    ProgramToCheck program_;
    std::string testFolder_;
    std::vector<TestRow> rows_; // what the list shows: the check's rows, or the folder's tests not yet checked
    std::string folderMessage_; // what is wrong with the test folder, in Russian
    std::vector<std::string> folderNotes_;
    std::size_t testsInFolder_ = 0;
    std::string compileMessage_;
    TestCheckSettings savedSettings_;
    double checkedLimit_ = 2; // the time limit of the check the rows come from

    wxStaticText* folderLabel_ = nullptr;
    wxSpinCtrlDouble* timeLimitField_ = nullptr;
    wxCheckBox* toleranceCheck_ = nullptr;
    wxTextCtrl* toleranceField_ = nullptr;
    wxStaticText* timeExplanation_ = nullptr;
    wxButton* checkButton_ = nullptr;
    wxButton* stopButton_ = nullptr;
    wxButton* addButton_ = nullptr;
    wxButton* deleteButton_ = nullptr;
    wxStaticText* summaryLabel_ = nullptr;
    wxListCtrl* list_ = nullptr;
    wxStaticText* differenceLabel_ = nullptr;
    wxTextCtrl* inputText_ = nullptr;
    wxTextCtrl* expectedText_ = nullptr;
    wxTextCtrl* receivedText_ = nullptr;
    wxTextCtrl* errorsText_ = nullptr;
};

} // namespace tolvik
