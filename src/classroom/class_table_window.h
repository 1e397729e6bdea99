// "Работы класса": the teacher's table of one task. Chooses the task in the shared folder and the tests (the
// teacher's own NAME.tests/ folder), checks every pupil's latest hand-in ("Проверить все") or only the new ones
// ("Проверить новые") with a progress bar and "Остановить", and saves the table as CSV. One row per pupil in a
// wxDataViewListCtrl, which a screen reader reads; the last check is kept beside the tests and shown on reopening.
#pragma once

#include "classroom/class_check.h"
#include "classroom/class_table.h"
#include "classroom/task_hand_ins.h"
#include "running/test_cases.h"
#include "shared_ui/secondary_window.h"

#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxDataViewListCtrl;
class wxGauge;
class wxStaticText;

namespace tolvik {

class ToneCells;
class Workbench;

class ClassTableWindow : public SecondaryWindow {
public:
    explicit ClassTableWindow(Workbench& workbench);
    ~ClassTableWindow() override;

    // The command: reads the shared folder's tasks and opens the window.
    void Open();
    // Handlers, named for what they do.
    void ChooseTask(const std::string& task);
    void ChooseTests(const std::string& testsFolder);
    void AskForTests(); // "Тесты…": a folder dialog
    void CheckAll(bool onlyNew);
    void StopCheck();
    void SaveTable(); // "Сохранить таблицу": CSV where the teacher chooses
    void SaveTableTo(const std::string& path);
    // A cell opened (Enter, a double click): a test's cell shows its input, expected and received answers; the
    // pupil's cells the program as handed in; the last cell javac's error.
    void OpenCell(std::size_t row, std::size_t column);

    const std::vector<PupilRow>& Rows() const { return rows_; }
    const std::vector<std::string>& TestNames() const { return testNames_; }
    bool IsChecking() const { return check_.IsRunning(); }
    wxChoice& TaskChoice() { return *taskChoice_; }
    wxDataViewListCtrl& Table() { return *table_; }
    wxStaticText& StatusLabel() { return *statusLabel_; }

private:
    void ReadHandIns(); // the task's hand-ins, merged with the kept results
    void ShowTable(); // columns and rows anew
    void ShowRow(std::size_t row);
    void PupilDone(std::size_t job);
    void CheckFinished();
    void KeepResults();
    void UpdateButtons();

    Workbench& workbench_;
    std::string dropFolder_;
    std::string task_;
    std::string testsFolder_;
    std::vector<TestCase> tests_;
    std::vector<std::string> testNames_;
    std::vector<HandInFound> found_; // parallel to rows_
    std::vector<PupilRow> rows_;
    std::vector<std::vector<TestRow>> details_; // parallel to rows_: the runs of this session's check
    std::vector<std::size_t> jobRows_; // the row of each job of the running check
    std::vector<std::string> workBases_; // the running check's working folders, removed at its end
    double timeLimit_ = 2;
    std::string sandbox_;
    ClassCheck check_;

    wxChoice* taskChoice_ = nullptr;
    wxStaticText* testsLabel_ = nullptr;
    wxButton* testsButton_ = nullptr;
    wxButton* checkAllButton_ = nullptr;
    wxButton* checkNewButton_ = nullptr;
    wxButton* stopButton_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxGauge* progress_ = nullptr;
    wxStaticText* statusLabel_ = nullptr;
    wxStaticText* sandboxLabel_ = nullptr;
    wxDataViewListCtrl* table_ = nullptr;
    ToneCells* cells_ = nullptr; // table_'s store
};

} // namespace tolvik
