// The window of "Проверить на тестах": one row per test with its verdict and time, the time limit and the number
// tolerance (remembered), Stop, Delete test, Close, and for the chosen test its input, the expected and the
// received answer side by side with the first differing line marked and said in words; below them a new test's
// input and expected answer, typed here, and Add test. It stays open beside the editor (not modal): the pupil reads
// the verdicts and fixes the program. Escape closes it as "Закрыть" does.
#pragma once

#include "running/javac_diagnostics.h"
#include "running/test_cases.h"
#include "running/test_check.h"
#include "running/test_check_host.h"
#include "running/test_check_settings.h"
#include "shared_ui/secondary_window.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxDataViewListCtrl;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;

namespace tolvik {

class Workbench;
struct AppState;
class VerdictRows;

class TestCheckWindow : public SecondaryWindow {
public:
    TestCheckWindow(Workbench& workbench, TestCheckHost& host);
    ~TestCheckWindow() override;

    // Saves and checks the program in the editor, showing the window.
    void StartCheck();
    void StopCheck();
    // The new test's fields as the next test (an empty input or answer only after asking); the fields are then
    // emptied and the test chosen. The chosen test deleted (after asking).
    void AddNewTest();
    void DeleteChosenTest();
    // The input/output panel's "input" and "output" tabs copied into the new test's fields.
    void TakePanelTexts();
    // Hides the window; a check that runs goes on, and its verdicts are there at the next opening.
    void CloseWindow();

    const TestCheck& Check() const { return check_; }
    // The settings as the window's fields hold them.
    TestCheckSettings SettingsShown() const;
    // The row caption of the list: test name, verdict, time.
    std::vector<std::string> RowTexts(std::size_t row) const;
    // The texts the list itself shows, row by row and column by column.
    std::vector<std::vector<std::string>> ShownRows() const;
    void ChooseRow(std::size_t row);
    // The new test's fields.
    wxTextCtrl& NewTestInput() { return *newInputText_; }
    wxTextCtrl& NewTestAnswer() { return *newAnswerText_; }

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
    // The labels' texts broken into lines that fit the window's width as it is now.
    void WrapLabels();
    void SetWrappedLabel(wxStaticText& label, const std::string& text);
    int ChosenRow() const; // the selected row, or -1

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
    wxButton* closeButton_ = nullptr;
    wxButton* takePanelButton_ = nullptr;
    wxStaticText* summaryLabel_ = nullptr;
    wxDataViewListCtrl* list_ = nullptr;
    VerdictRows* rowStore_ = nullptr; // the list's rows with their colours; owned by the list
    wxStaticText* differenceLabel_ = nullptr;
    wxTextCtrl* inputText_ = nullptr;
    wxTextCtrl* expectedText_ = nullptr;
    wxTextCtrl* receivedText_ = nullptr;
    wxTextCtrl* errorsText_ = nullptr;
    wxStaticText* newTestHint_ = nullptr;
    wxTextCtrl* newInputText_ = nullptr;
    wxTextCtrl* newAnswerText_ = nullptr;
    std::map<wxStaticText*, std::string> labelTexts_; // each wrapping label's whole text, without the breaks
};

} // namespace tolvik
