// The teacher's table: a thin face over task_hand_ins.h, class_table.h and class_check.h.
#include "classroom/class_table_window.h"

#include "classroom/classroom_settings.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/ui_services.h"
#include "running/answer_comparison.h"
#include "running/javac_diagnostics.h"
#include "running/test_check_settings.h"
#include "running/test_files.h"
#include "running/test_work_folders.h"
#include "settings/app_state.h"
#include "shared_ui/ui_text.h"
#include "shared_ui/workbench.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <thread>
#include <unistd.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tolvik {

// The table's cells as the list store keeps them (plain text: what a screen reader reads), and a colour per verdict
// cell: green for passed, red for failed, brown for not judged.
class ToneCells : public wxDataViewListStore {
public:
    // Tones are keyed by the pair (row, model column); ShowRow sets one for every test cell, Plain
    // for an unjudged one, so a cell that loses its verdict also loses its colour.
    void SetTone(unsigned row, unsigned column, CellTone tone) { tones_[{row, column}] = tone; }
    // ShowTable calls this before the rows are rebuilt, because tones left from a previous task or
    // test set would otherwise colour the same row and column positions of other pupils.
    void ForgetTones() { tones_.clear(); }
    // wxDataView asks this for each cell it draws; returning false keeps the default look, so
    // cells with no tone or with Plain draw as ordinary text. Only colour and weight change, never
    // the text.
    bool GetAttrByRow(unsigned row, unsigned column, wxDataViewItemAttr& attr) const override
    {
        const auto found = tones_.find({row, column});
        if (found == tones_.end() || found->second == CellTone::Plain)
            return false;
        switch (found->second) {
        case CellTone::Passed:
            attr.SetColour(wxColour(0, 120, 0));
            break;
        case CellTone::Failed:
            attr.SetColour(wxColour(180, 0, 0));
            break;
        default:
            attr.SetColour(wxColour(130, 90, 0));
            break;
        }
        // Failed cells are bold as well, so they differ from passed ones by more than colour
        // alone.
        attr.SetBold(found->second == CellTone::Failed);
        return true;
    }

private:
    // A missing entry means Plain; an ordered map on (row, column) needs no hash for the pair.
    std::map<std::pair<unsigned, unsigned>, CellTone> tones_;
};
namespace {

// Spacing in pixels used for every sizer border in the window.
constexpr int kMargin = 8;
// Test columns start at model column 5 and the compile-error column follows the last test, at
// kFixedColumns plus the test count; ShowTable, ShowRow and OpenCell all place columns from this.
constexpr int kFixedColumns = 5; // pupil, login and machine, time, state, passed

// The number of pupils checked at once. hardware_concurrency returns 0 when it cannot tell, and
// one at a time is used then.
std::size_t CoreCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// The login of the user running the window, handed to RowFor as the teacher's; empty when there is
// no passwd entry for the uid.
std::string Login()
{
    if (const passwd* entry = getpwuid(getuid()))
        return entry->pw_name;
    return {};
}

bool EndsWithJava(const std::string& name)
{
    // At least one character must come before ".java": "A.java" (6 characters) counts, ".java"
    // alone (5) does not.
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".java") == 0;
}

// The hand-in's .java files copied into a new folder of the teacher's, where javac may write its classes; the
// shared folder is never compiled in. Returns the main file's name (the program handed in is listed first).
std::string CopyForCheck(const HandInFound& found, const std::string& folder)
{
    namespace fs = std::filesystem;
    // Removing first keeps files from an earlier check of the same row out of the new copy; a
    // failed removal is ignored, and create_directories without an error code throws
    // filesystem_error if the folder cannot be made.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::string mainFile;
    // Only .java files are copied; anything else handed in stays out of the compile folder.
    for (const auto& file : found.files) {
        if (!EndsWithJava(file.name))
            continue;
        std::ofstream out(folder + "/" + file.name, std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Checked after the write, so a full disk or an unwritable folder stops the whole launch
        // with a message instead of compiling a cut-off source.
        if (!out)
            throw CommandError("Не удалось скопировать работу в папку \"" + folder + "\". Проверьте место на диске.");
        // The first .java file in found.files order is the main file; an empty return means the
        // hand-in had no .java file, and CheckAll then skips the row.
        if (mainFile.empty())
            mainFile = file.name;
    }
    return mainFile;
}

} // namespace

// Controls are created, bound to the methods below and laid out. The check's two callbacks are
// connected here once, so every later Start reports through PupilDone and CheckFinished.
ClassTableWindow::ClassTableWindow(Workbench& workbench)
    : SecondaryWindow(workbench.Frame(), "class-table-window", "Работы класса", wxSize(900, 560))
    , workbench_(workbench)
{
    auto* taskCaption = new wxStaticText(this, wxID_ANY, UiText("Задание:"));
    taskChoice_ = new wxChoice(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "task-choice");
    testsButton_ = new wxButton(
        this, wxID_ANY, UiText("Тесты…"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "tests-button");
    testsLabel_ = new wxStaticText(this, wxID_ANY, UiText("Папка тестов не выбрана"), wxDefaultPosition, wxDefaultSize,
        wxST_ELLIPSIZE_START, "tests-label");
    checkAllButton_ = new wxButton(this, wxID_ANY, UiText("Проверить все"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "check-all-button");
    checkNewButton_ = new wxButton(this, wxID_ANY, UiText("Проверить новые"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "check-new-button");
    stopButton_ = new wxButton(
        this, wxID_ANY, UiText("Остановить"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "stop-button");
    saveButton_ = new wxButton(this, wxID_ANY, UiText("Сохранить таблицу"), wxDefaultPosition, wxDefaultSize, 0,
        wxDefaultValidator, "save-table-button");
    auto* closeButton = new wxButton(
        this, wxID_ANY, UiText("Закрыть"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "close-button");
    progress_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH,
        wxDefaultValidator, "check-progress");
    statusLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "status-label");
    sandboxLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, "sandbox-label");
    table_ = new wxDataViewListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
        wxDV_ROW_LINES | wxDV_SINGLE | wxDV_HORIZ_RULES, wxDefaultValidator);
    table_->SetName("class-table");
    // The model is reference-counted: AssociateModel takes a reference, so after DecRef the table
    // is its only owner and frees it; cells_ stays a borrowed pointer for the table's lifetime.
    cells_ = new ToneCells;
    table_->AssociateModel(cells_);
    cells_->DecRef(); // the table holds it

    taskChoice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseTask(TextOf(taskChoice_->GetStringSelection())); });
    testsButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskForTests(); });
    checkAllButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(false); });
    checkNewButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(true); });
    stopButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopCheck(); });
    saveButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveTable(); });
    closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    CloseOnEscape([this] { Close(); });
    // Enter or a double click opens the cell's details. The model column is passed because it is
    // the index ShowRow writes to and OpenCell reads by.
    table_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent& event) {
        const int row = table_->ItemToRow(event.GetItem());
        const wxDataViewColumn* column = event.GetDataViewColumn();
        if (row != wxNOT_FOUND && column)
            OpenCell(static_cast<std::size_t>(row), column->GetModelColumn());
    });
    // job is an index into the jobs given to Start; jobRows_ maps it back to a table row.
    check_.onPupilDone = [this](std::size_t job) { PupilDone(job); };
    check_.onFinished = [this] { CheckFinished(); };

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(taskCaption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    top->Add(taskChoice_, 1, wxRIGHT, kMargin);
    top->Add(testsButton_, 0, wxRIGHT, kMargin);
    top->Add(testsLabel_, 2, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {checkAllButton_, checkNewButton_, stopButton_, saveButton_})
        buttons->Add(button, 0, wxRIGHT, kMargin);
    buttons->Add(progress_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    buttons->Add(closeButton);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, kMargin);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    sizer->Add(statusLabel_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->Add(sandboxLabel_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kMargin);
    sizer->Add(table_, 1, wxEXPAND | wxALL, kMargin);
    SetSizer(sizer);
    SetClientSize(900, 560);
    // No task is chosen yet, so rows_ is empty and the check and save buttons start disabled.
    UpdateButtons();
}

ClassTableWindow::~ClassTableWindow() = default;

void ClassTableWindow::Open()
{
    // Called on every showing: the drop folder, the sandbox and the task list are read again, so
    // changes made in the settings since the last opening take effect.
    dropFolder_ = LoadHandInFolder(workbench_.State());
    // An empty result means bwrap cannot be used; the label then tells the teacher that programs
    // run without the sandbox.
    sandbox_ = UsableSandbox();
    sandboxLabel_->SetLabel(UiText(sandbox_.empty()
            ? "Программы учеников запускаются без песочницы (bwrap недоступен): как при проверке на тестах, с "
              "ограничением времени и вывода, но с доступом к вашим файлам и сети. Установите пакет bubblewrap."
            : "Программы учеников запускаются в песочнице bwrap: без сети и без доступа к вашим файлам."));
    taskChoice_->Clear();
    if (dropFolder_.empty())
        statusLabel_->SetLabel(UiText("Папка для сдачи работ не задана: укажите её в окне «Параметры»."));
    for (const auto& task : ListTasks(dropFolder_))
        taskChoice_->Append(UiText(task));
    Show();
    Raise();
    // Hand-ins made since the last opening are read now; a check still going on keeps its rows.
    if (check_.IsRunning()) {
        taskChoice_->SetStringSelection(UiText(task_));
    } else if (!task_.empty() && taskChoice_->SetStringSelection(UiText(task_))) {
        ReadHandIns();
    } else if (taskChoice_->GetCount() > 0) {
        taskChoice_->SetSelection(0);
        ChooseTask(TextOf(taskChoice_->GetString(0)));
    }
    UpdateButtons();
}

void ClassTableWindow::ChooseTask(const std::string& task)
{
    // Stopping first keeps a late PupilDone of the old task from writing into the new task's rows.
    StopCheck();
    task_ = task;
    ReadHandIns();
}

void ClassTableWindow::AskForTests()
{
    // The dialog starts in the folder holding the current tests folder, or in the documents folder
    // when none is chosen yet.
    if (const auto folder = workbench_.Ui().ChooseFolder(
            testsFolder_.empty() ? workbench_.State().DocumentsDir : DirectoryPart(testsFolder_)))
        ChooseTests(*folder);
}

void ClassTableWindow::ChooseTests(const std::string& testsFolder)
{
    // The check is stopped even if the folder then turns out unusable; on an error the earlier
    // tests stay in force.
    StopCheck();
    // Final slashes are dropped so "/t/Sq.tests/" and "/t/Sq.tests" give the same path, from which
    // ResultsFolderFor derives the results folder.
    const TestFolder folder = ReadTestFolder(WithoutFinalSlashes(testsFolder));
    if (!folder.error.empty()) {
        workbench_.Ui().ShowError(folder.error);
        return;
    }
    testsFolder_ = folder.path;
    tests_ = folder.tests;
    testNames_.clear();
    for (const auto& test : tests_)
        testNames_.push_back(test.name);
    // Read now so the verdict captions of the reread rows use the current time limit.
    timeLimit_ = LoadTestCheckSettings(workbench_.State()).timeLimitSeconds;
    testsLabel_->SetLabel(UiText(testsFolder_));
    testsLabel_->SetToolTip(UiText(testsFolder_));
    ReadHandIns();
}

void ClassTableWindow::ReadHandIns()
{
    // found_ and rows_ are rebuilt together and stay index-aligned: table row i describes
    // found_[i].
    found_.clear();
    rows_.clear();
    if (!task_.empty()) {
        const TaskListing listing = ReadTaskFolder(dropFolder_, task_);
        if (!listing.error.empty())
            statusLabel_->SetLabel(UiText(listing.error));
        else {
            std::string status = listing.ownerWarning;
            // With an owner warning and a cut listing both notes are joined by one space; without
            // the warning no leading space is added.
            if (listing.cut)
                status += (status.empty() ? "" : " ")
                    + std::string("В папке задания слишком много записей: показаны первые ")
                    + std::to_string(kMostTaskEntries) + ".";
            statusLabel_->SetLabel(UiText(status));
        }
        // Only the newest hand-in of each pupil becomes a row.
        found_ = LatestPerPupil(listing.found);
    }
    // The last check of the same tests: rows whose hand-in has not changed keep their verdicts.
    std::optional<SavedResults> saved;
    // The results path depends on both the tests folder and the task, so saved results are looked
    // for only when both are chosen.
    if (!testsFolder_.empty() && !task_.empty()) {
        const std::string path = ResultsFolderFor(testsFolder_, task_) + kResultsFileName;
        // An unreadable results file is treated like a missing one: the rows just show as
        // unchecked.
        try {
            if (FileExists(path))
                saved = ParseResults(ReadFileBytes(path));
        } catch (const CommandError&) {
        }
    }
    const std::string teacher = Login();
    // details_ keeps this window's test runs for OpenCell; it starts empty because the results
    // file keeps verdicts but not answers, so restored cells ask for a new check.
    details_.assign(found_.size(), {});
    for (const auto& found : found_) {
        PupilRow row = RowFor(found, teacher);
        // Old verdicts are reused only when the test names match in the same order and the row's
        // key and fingerprint match, so a changed hand-in or test set shows as unchecked.
        if (saved && saved->testNames == testNames_)
            for (const auto& old : saved->rows)
                if (old.key == row.key && old.fingerprint == row.fingerprint) {
                    row.verdicts = old.verdicts;
                    row.compileError = old.compileError;
                    row.state = old.state;
                }
        rows_.push_back(std::move(row));
    }
    ShowTable();
    UpdateButtons();
}

void ClassTableWindow::ShowTable()
{
    table_->DeleteAllItems();
    // Columns are rebuilt too, since their number follows testNames_.
    table_->ClearColumns();
    cells_->ForgetTones();
    const char* fixed[kFixedColumns] = {"Ученик", "Логин и компьютер", "Сдано", "Состояние", "Пройдено"};
    for (const char* caption : fixed)
        table_->AppendTextColumn(UiText(caption), wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
            wxDATAVIEW_COL_SORTABLE | wxDATAVIEW_COL_RESIZABLE);
    for (const auto& name : testNames_)
        table_->AppendTextColumn(UiText("Тест " + PrintableTestName(name)), wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE,
            wxALIGN_LEFT, wxDATAVIEW_COL_SORTABLE | wxDATAVIEW_COL_RESIZABLE);
    table_->AppendTextColumn(UiText("Ошибка компиляции"), wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
        wxDATAVIEW_COL_RESIZABLE);
    // Example: 3 tests give 5 + 3 + 1 = 9 columns, the compile error at index 8.
    const std::size_t columns = kFixedColumns + testNames_.size() + 1;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // Each row is first added with empty text in every column; ShowRow then fills texts and
        // tones.
        wxVector<wxVariant> values(columns, wxVariant(wxString()));
        table_->AppendItem(values);
        ShowRow(row);
    }
}

void ClassTableWindow::ShowRow(std::size_t row)
{
    // Every cell of the row is rewritten from rows_[row], so calling this after any state change
    // keeps the table in step with the data.
    const PupilRow& shown = rows_[row];
    const unsigned index = static_cast<unsigned>(row);
    const std::string fixed[kFixedColumns] = {shown.name, shown.who, shown.time, shown.state, PassedCaption(shown)};
    for (int column = 0; column < kFixedColumns; ++column)
        table_->SetTextValue(UiText(fixed[column]), index, column);
    for (std::size_t test = 0; test < testNames_.size(); ++test) {
        const unsigned column = static_cast<unsigned>(kFixedColumns + test);
        // A row with fewer verdicts than tests (none before a check) shows blank, uncoloured cells
        // for the rest.
        const bool judged = test < shown.verdicts.size();
        cells_->SetTone(index, column, judged ? VerdictTone(shown.verdicts[test]) : CellTone::Plain);
        table_->SetTextValue(UiText(judged ? VerdictCaption(shown.verdicts[test], timeLimit_) : ""), index, column);
    }
    // Only the first line fits a cell; with no newline find gives npos and substr takes the whole
    // text. OpenCell shows all of it.
    std::string firstLine = shown.compileError.substr(0, shown.compileError.find('\n'));
    table_->SetTextValue(UiText(firstLine), index, static_cast<unsigned>(kFixedColumns + testNames_.size()));
}

void ClassTableWindow::CheckAll(bool onlyNew)
{
    // With onlyNew, rows that already have verdicts, including ones restored from the results
    // file, are skipped.
    if (check_.IsRunning())
        return;
    if (tests_.empty()) {
        workbench_.Ui().ShowMessage("Выберите папку тестов задания (кнопка «Тесты…»): в ней пары NAME.in / NAME.out.");
        return;
    }
    const std::string results = ResultsFolderFor(testsFolder_, task_);
    const std::string base = TestWorkBase(CaptureFolderFor(std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME")));
    const TestCheckSettings settings = LoadTestCheckSettings(workbench_.State());
    timeLimit_ = settings.timeLimitSeconds;
    std::vector<TestCheckRequest> jobs;
    // jobRows_[j] will hold the table row of job j, and workBases_ the folders CheckFinished
    // removes.
    jobRows_.clear();
    workBases_.clear();
    try {
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (!IsCheckable(found_[row]) || (onlyNew && !rows_[row].verdicts.empty()))
                continue;
            // Copies go under the results folder by row index: row 3 is copied to
            // "<results>копии/3".
            const std::string copy = results + "копии/" + std::to_string(row);
            const std::string mainFile = CopyForCheck(found_[row], copy);
            if (mainFile.empty())
                continue;
            // Each pupil's runs get working folders of their own: one pupil's program cannot read another's.
            std::string pattern = (base.empty() ? std::string("/tmp/") : base) + "class-XXXXXX";
            if (!mkdtemp(pattern.data()))
                throw CommandError("Не удалось создать рабочую папку для проверки. Проверьте место на диске.");
            workBases_.push_back(pattern + "/");
            jobs.push_back(
                PupilCheckRequest(workbench_.State(), copy, mainFile, tests_, settings, workBases_.back(), sandbox_));
            jobRows_.push_back(row);
            // The row is cleared and marked before the check starts, so the teacher sees which
            // rows are queued.
            rows_[row].verdicts.clear();
            rows_[row].compileError.clear();
            rows_[row].state = "Проверяется";
            ShowRow(row);
        }
    } catch (const CommandError& error) {
        workbench_.Ui().ShowError(error.what());
        return;
    }
    // Reached when every row was skipped: none checkable, none with a .java file, or with onlyNew
    // all already checked.
    if (jobs.empty()) {
        statusLabel_->SetLabel(UiText("Новых работ нет: все уже проверены."));
        return;
    }
    // The gauge's range is the job count, so each finished pupil moves it by one.
    progress_->SetRange(static_cast<int>(jobs.size()));
    progress_->SetValue(0);
    statusLabel_->SetLabel(UiText("Проверяется работ: " + std::to_string(jobs.size())));
    check_.Start(std::move(jobs), CoreCount());
    UpdateButtons();
}

void ClassTableWindow::PupilDone(std::size_t job)
{
    const std::size_t row = jobRows_[job];
    const PupilResult& result = check_.Result(job);
    rows_[row].verdicts = result.verdicts;
    rows_[row].compileError = result.compileError;
    // A program that did not compile gets that state; its verdicts are taken from the result as
    // they are.
    rows_[row].state = result.compiled ? "Проверена" : "Ошибка компиляции";
    // Kept so OpenCell can show this check's input, expected and received answers.
    details_[row] = result.tests;
    ShowRow(row);
    progress_->SetValue(static_cast<int>(check_.DoneCount()));
}

void ClassTableWindow::OpenCell(std::size_t row, std::size_t column)
{
    // Three kinds of column: the first five show the program, the last the compile error, the ones
    // between a test.
    if (row >= rows_.size())
        return;
    // Example with 3 tests: column 8 is the compile error, and nothing opens when there is none.
    if (column >= kFixedColumns + testNames_.size()) {
        if (!rows_[row].compileError.empty())
            workbench_.Ui().ShowMessage(rows_[row].name + ":\n" + rows_[row].compileError);
        return;
    }
    if (column < kFixedColumns) {
        // The pupil's program as handed in, to read: nothing of it can be changed from here.
        std::string text = rows_[row].name + ", " + rows_[row].time + "\n";
        // Each file adds at most 16 KiB and no file is added once the text passes that size, so
        // the message stays near 32 KiB at most.
        constexpr std::size_t kMostProgramShown = 16 * 1024;
        for (const auto& file : found_[row].files) {
            if (text.size() > kMostProgramShown)
                break;
            text += "\n" + PrintableTestName(file.name) + ":\n" + file.bytes.substr(0, kMostProgramShown) + "\n";
        }
        // A row without files, such as a link that could not be read, shows its state instead.
        if (found_[row].files.empty())
            text += "\n" + rows_[row].state;
        workbench_.Ui().ShowMessage(text);
        return;
    }
    const std::size_t test = column - kFixedColumns;
    // details_ is empty for rows restored from the results file or not yet checked in this window.
    if (test >= details_[row].size()) {
        workbench_.Ui().ShowMessage("Ответы этой работы видны после проверки в этом окне: нажмите «Проверить все».");
        return;
    }
    const TestRow& run = details_[row][test];
    constexpr std::size_t kShown = 2000;
    // The difference is described only when the answers differ, as CellFacts expects an empty
    // difference for agreeing ones.
    const std::string difference = run.comparison.same ? std::string() : DifferenceInWords(run.comparison);
    workbench_.Ui().ShowMessage(CellDetails({rows_[row].name, run.test.name, VerdictCaption(run.verdict, timeLimit_),
        TestFileForShowing(run.test.inputPath, kShown),
        run.test.hasAnswer ? TestFileForShowing(run.test.answerPath, kShown) : "(нет ответа)",
        run.received.substr(0, kShown), difference, run.note}));
}

void ClassTableWindow::StopCheck()
{
    // Also called before changing the task or tests, whether or not a check is running.
    check_.Stop();
}

void ClassTableWindow::CheckFinished()
{
    // Reached after a normal end or a stop: jobs not done are marked stopped, work folders are
    // removed and the results saved.
    for (std::size_t job = 0; job < jobRows_.size(); ++job)
        if (!check_.Result(job).done) {
            rows_[jobRows_[job]].state = "Остановлено";
            ShowRow(jobRows_[job]);
        }
    for (const auto& folder : workBases_)
        RemoveTestWorkFolder(WithoutFinalSlashes(folder));
    workBases_.clear();
    statusLabel_->SetLabel(
        UiText("Проверено работ: " + std::to_string(check_.DoneCount()) + " из " + std::to_string(check_.JobCount())));
    // Written even after a stop, so rows finished before it keep their verdicts on reopening,
    // while stopped rows, their verdicts cleared, count as new for «Проверить новые».
    KeepResults();
    UpdateButtons();
}

void ClassTableWindow::KeepResults()
{
    // Runs without the teacher asking, so a failure goes to the status line; std::exception also
    // catches the filesystem_error that create_directories may throw.
    try {
        const std::string folder = ResultsFolderFor(testsFolder_, task_);
        std::filesystem::create_directories(folder);
        WriteFileSafely(folder + kResultsFileName, FormatResults({testNames_, rows_}));
    } catch (const std::exception& error) {
        statusLabel_->SetLabel(UiText(std::string("Результаты не сохранены: ") + error.what()));
    }
}

void ClassTableWindow::SaveTable()
{
    FileDialogRequest request{"Таблица CSV (*.csv)|*.csv", ".csv", SafeFolderName(task_) + ".csv",
        testsFolder_.empty() ? workbench_.State().DocumentsDir : DirectoryPart(testsFolder_)};
    if (const auto path = workbench_.Ui().ChooseFileToSave(request))
        SaveTableTo(WithDefaultExtension(*path, ".csv"));
}

void ClassTableWindow::SaveTableTo(const std::string& path)
{
    try {
        // timeLimit_ is passed so time-limit verdicts read the same in the CSV as in the table.
        WriteFileSafely(path, TableCsv(testNames_, rows_, timeLimit_));
    } catch (const CommandError& error) {
        workbench_.Ui().ShowError(error.what());
    }
}

void ClassTableWindow::UpdateButtons()
{
    // While checking only Stop is enabled and task and tests are locked, since changing them would
    // rebuild the rows that the jobs' row indexes point to.
    const bool checking = check_.IsRunning();
    checkAllButton_->Enable(!checking && !rows_.empty());
    checkNewButton_->Enable(!checking && !rows_.empty());
    stopButton_->Enable(checking);
    saveButton_->Enable(!checking && !rows_.empty());
    taskChoice_->Enable(!checking);
    testsButton_->Enable(!checking);
}

} // namespace tolvik
