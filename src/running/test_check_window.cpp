// The check on tests window.
#include "running/test_check_window.h"

#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/ui_services.h"
#include "foundation/utf8_text.h"
#include "running/build_commands.h"
#include "running/command_line.h"
#include "running/shell_quote.h"
#include "running/test_files.h"
#include "running/test_work_folders.h"
#include "settings/app_state.h"
#include "settings/config_places.h"
#include "shared_ui/workbench.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik {

// The verdict list's rows: texts as the list store keeps them, and a colour per row (green for right, red for
// wrong). The list is GTK's own tree view, so a screen reader reads every cell.
class VerdictRows : public wxDataViewListStore {
public:
    // Grows the colour list on demand, filling any skipped rows with black, so rows can be
    // coloured in any order: colouring row 4 of an empty list makes five entries, rows 0 to 3
    // black.
    void SetColour(unsigned row, const wxColour& colour)
    {
        if (colours_.size() <= row)
            colours_.resize(row + 1, *wxBLACK);
        colours_[row] = colour;
    }
    void ForgetColours() { colours_.clear(); }
    // The column argument is ignored, so every cell of a row gets the same text colour.
    bool GetAttrByRow(unsigned row, unsigned, wxDataViewItemAttr& attr) const override
    {
        // A row that was never coloured, for instance right after ForgetColours, keeps the list's
        // default look: returning false tells the store no attribute applies.
        if (row >= colours_.size())
            return false;
        attr.SetColour(colours_[row]);
        return true;
    }

private:
    std::vector<wxColour> colours_;
};

namespace {

// Margins of the window's rows.
constexpr int kMargin = 8;

// The most of a file the window shows.
constexpr std::size_t kMostShown = 256 * 1024;

// wxString::FromUTF8 yields an empty string for invalid UTF-8, so program output with stray bytes
// is first made valid, and the text is shown instead of vanishing.
wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(ToValidUtf8(utf8));
}

// A file's start as the window shows it: line ends as LF, so that line numbers are those of the comparison.
std::string Shown(const std::string& bytes)
{
    // Only the first kMostShown bytes (262144) are kept, so a huge output cannot fill the text
    // field.
    std::string text = bytes.substr(0, kMostShown);
    std::string shown;
    shown.reserve(text.size());
    // Drops a CR only when an LF follows it inside the kept text: "a\r\nb\r" becomes "a\nb\r", and
    // a lone CR stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            shown += text[i];
    // The ellipsis on its own line tells the pupil the file goes on past what is shown.
    if (bytes.size() > kMostShown)
        shown += "\n…";
    return shown;
}

std::string FileStart(const std::string& path)
{
    return TestFileForShowing(path, kMostShown);
}

// The table is read anew on each call, so edits to the file apply at once; a missing or unreadable
// file gives an empty table rather than an error.
ErrorExplanations RunTimeTable(const AppState& state)
{
    try {
        return ErrorExplanations::Parse(ReadFileBytes(ConfigFileToRead(state, kRunTimeErrorTableName)));
    } catch (const CommandError&) {
        return ErrorExplanations();
    }
}

std::size_t CoreCount()
{
    // hardware_concurrency may return 0 when the count is unknown; one test at a time is then
    // used.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

TestCheckRequest RequestFor(const AppState& state, const ProgramToCheck& program, std::vector<TestCase> tests,
    const TestCheckSettings& settings, const CompileTool& compileTool)
{
    // The class name comes from the source file's name and is checked before any request is built,
    // so an unusable name stops the check by its exception, before anything is compiled.
    const std::string className = ClassNameFromFile(FileNamePart(program.sourcePath));
    RefuseUnusableClassName(QualifiedClassName(program.packageName, className));
    TestCheckRequest request = CheckRequestFor(state, program.sourcePath, program.packageName,
        CompilerWords(compileTool, ToolPath(state, state.JavacName)), compileTool.UsesService(), {}, std::move(tests),
        settings);
    // Tests run as many at once as there are cores; the time limit is CPU time, so running them
    // side by side does not slow any test's count.
    request.parallel = CoreCount();
    // Each run's work folders go under a base derived from XDG_RUNTIME_DIR and HOME.
    request.workBase = TestWorkBase(CaptureFolderFor(std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME")));
    return request;
}

// Why a run ended without an exception being read: the exit code or the signal.
std::string EndInWords(const TestRow& row)
{
    // When the program wrote to its error stream but no exception was read from it, the pupil is
    // sent to that field; otherwise a general message about a non-zero exit is given.
    if (!row.errors.empty() && !row.exception)
        return "Программа завершилась с ошибкой; её сообщение — в поле «Поток ошибок».";
    return "Программа завершилась с ошибкой (например, System.exit с кодом не 0).";
}

// An editable, unwrapped monospace field for typing a new test, so columns and spaces in test data
// line up.
wxTextCtrl* TypedText(wxWindow* parent, const char* name)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(200, 64),
        wxTE_MULTILINE | wxHSCROLL | wxTE_DONTWRAP, wxDefaultValidator, name);
    text->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    return text;
}

// The read-only fields that show a test's files and the program's streams; MarkLine styles lines
// in these.
wxTextCtrl* ReadOnlyText(wxWindow* parent, const char* name)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxSize(200, 110),
        wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxHSCROLL | wxTE_DONTWRAP, wxDefaultValidator, name);
    text->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    return text;
}

// A caption above the content, with the content taking all the remaining height.
wxSizer* Titled(wxWindow* parent, const char* title, wxWindow* content)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(title)), 0, wxBOTTOM, 2);
    column->Add(content, 1, wxEXPAND);
    return column;
}

// Underlines the line `line` (1-based) of `text` and scrolls to it.
void MarkLine(wxTextCtrl& text, int line)
{
    // Lines outside the text, including 0 for a comparison without a line, are ignored.
    if (line < 1 || line > text.GetNumberOfLines())
        return;
    // XYToPosition gives -1 when the position does not exist, so nothing is styled then.
    const long start = text.XYToPosition(0, line - 1);
    if (start < 0)
        return;
    // An empty line still gets one character marked, so the pupil sees where it is; the end is
    // clamped to the text's last position, for the last line with nothing after it.
    const long end = start + std::max(1, text.GetLineLength(line - 1));
    text.SetStyle(start, std::min(end, text.GetLastPosition()), wxTextAttr(*wxBLACK, wxColour(255, 205, 205)));
    text.ShowPosition(start);
}

} // namespace

// The wall-clock limit is derived from the CPU limit by WallClockLimitFor, so the text stays true
// whatever the field holds.
std::string TestCheckWindow::TimeLimitExplanation(double cpuLimitSeconds)
{
    return "Время на тест — процессорное время самой программы. Оно не растёт, когда компьютер занят другими "
           "программами или тесты идут одновременно, поэтому верная программа не получит «Превышено время» из-за "
           "загрузки. Для программы, которая ждёт или спит, действует ещё предел по часам: "
        + SecondsCaption(WallClockLimitFor(cpuLimitSeconds)) + ".";
}

TestCheckWindow::TestCheckWindow(Workbench& workbench, TestCheckHost& host)
    : SecondaryWindow(workbench.Frame(), "test-check-window", "Проверка на тестах", wxSize(980, 640))
    , workbench_(workbench)
    , host_(host)
    , savedSettings_(LoadTestCheckSettings(workbench.State()))
{
    // Makes a named button whose click calls the given member function on this window.
    const auto button = [this](const char* name, const char* caption, void (TestCheckWindow::*handler)()) {
        auto* created = new wxButton(
            this, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
        created->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        return created;
    };
    // Every label made this way is entered in labelTexts_, so WrapLabels rewraps it when the
    // window is resized.
    const auto label = [this](const char* name) {
        auto* created = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, name);
        labelTexts_[created] = "";
        return created;
    };
    folderLabel_ = label("test-folder-label");
    // The field's range is the same pair of limits the settings file accepts; steps of 0.5 s,
    // shown with one decimal.
    timeLimitField_ = new wxSpinCtrlDouble(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
        kShortestTimeLimit, kLongestTimeLimit, savedSettings_.timeLimitSeconds, 0.5, "time-limit-field");
    timeLimitField_->SetDigits(1);
    toleranceCheck_ = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("Сравнивать числа с точностью"),
        wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "tolerance-check");
    toleranceCheck_->SetValue(savedSettings_.numbersWithTolerance);
    char tolerance[32];
    // to_chars gives the shortest text that reads back to the same number, for 1e-6 "1e-06"; if it
    // failed, the field starts empty.
    const auto [end, error] = std::to_chars(tolerance, tolerance + sizeof tolerance, savedSettings_.tolerance);
    toleranceField_ = new wxTextCtrl(this, wxID_ANY, wxString(tolerance, error == std::errc() ? end : tolerance),
        wxDefaultPosition, wxSize(90, -1), 0, wxDefaultValidator, "tolerance-field");
    timeExplanation_ = label("time-limit-explanation");
    checkButton_ = button("check-button", "Проверить", &TestCheckWindow::StartCheck);
    stopButton_ = button("stop-button", "Остановить", &TestCheckWindow::StopCheck);
    deleteButton_ = button("delete-test-button", "Удалить тест", &TestCheckWindow::DeleteChosenTest);
    closeButton_ = button("close-button", "Закрыть", &TestCheckWindow::CloseWindow);
    summaryLabel_ = label("summary-label");
    summaryLabel_->SetFont(summaryLabel_->GetFont().Bold());
    list_ = new wxDataViewListCtrl();
    list_->Create(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 120), wxDV_SINGLE | wxDV_ROW_LINES);
    list_->SetName("test-list");
    rowStore_ = new VerdictRows;
    list_->AssociateModel(rowStore_);
    // AssociateModel takes its own reference; dropping the one from new leaves the list the
    // store's only owner, so the store goes with the list.
    rowStore_->DecRef(); // the list holds it
    list_->AppendTextColumn(wxString::FromUTF8("Тест"), wxDATAVIEW_CELL_INERT, 160);
    list_->AppendTextColumn(wxString::FromUTF8("Результат"), wxDATAVIEW_CELL_INERT, 260);
    list_->AppendTextColumn(wxString::FromUTF8("Время"), wxDATAVIEW_CELL_INERT, 100, wxALIGN_RIGHT);
    list_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent&) { ShowChosen(); });
    differenceLabel_ = label("difference-label");
    inputText_ = ReadOnlyText(this, "input-text");
    expectedText_ = ReadOnlyText(this, "expected-text");
    receivedText_ = ReadOnlyText(this, "received-text");
    errorsText_ = ReadOnlyText(this, "errors-text");
    newTestHint_ = label("new-test-hint");
    newInputText_ = TypedText(this, "new-test-input");
    newAnswerText_ = TypedText(this, "new-test-answer");
    addButton_ = button("add-test-button", "Добавить тест", &TestCheckWindow::AddNewTest);
    takePanelButton_
        = button("take-panel-texts-button", "Взять из панели Input Output", &TestCheckWindow::TakePanelTexts);

    // A new time limit updates the explanation's wall-clock figure and is saved at once.
    timeLimitField_->Bind(wxEVT_SPINCTRLDOUBLE, [this](wxSpinDoubleEvent&) {
        SetWrappedLabel(*timeExplanation_, TimeLimitExplanation(timeLimitField_->GetValue()));
        SaveSettingsIfChanged();
    });
    // The tolerance value can be edited only while the tolerance check box is ticked.
    toleranceCheck_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        toleranceField_->Enable(toleranceCheck_->GetValue());
        SaveSettingsIfChanged();
    });
    // Skip keeps the default focus handling; the typed tolerance is saved when the field loses
    // focus rather than on every keystroke.
    toleranceField_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        SaveSettingsIfChanged();
    });
    toleranceField_->Enable(savedSettings_.numbersWithTolerance);

    // The check's callbacks tie its progress to the window: each changed row, the compilation's
    // result, the end of the run.
    check_.onRowChanged = [this](std::size_t row) { RowChanged(row); };
    // Compile errors go to the editor through the host; compileMessage_ then overrides the summary
    // until the next check clears it.
    check_.onCompiled = [this](const CompileCapture& capture, bool compiled) {
        host_.ShowCompileErrors(capture);
        compileMessage_ = compiled ? ""
                                   : "Ошибка компиляции: исправьте ошибки, отмеченные в тексте программы (F8 — к "
                                     "следующей), и проверьте снова.";
        ShowSummary();
    };
    check_.onFinished = [this] { Finished(); };

    auto* limits = new wxBoxSizer(wxHORIZONTAL);
    limits->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Время на тест, с:")), 0,
        wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    limits->Add(timeLimitField_, 0, wxALIGN_CENTER_VERTICAL);
    limits->Add(toleranceCheck_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 24);
    limits->Add(toleranceField_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (auto* each : {checkButton_, stopButton_, deleteButton_})
        buttons->Add(each, 0, wxRIGHT, kMargin);
    buttons->AddStretchSpacer();
    buttons->Add(closeButton_);
    auto* texts = new wxBoxSizer(wxHORIZONTAL);
    texts->Add(Titled(this, "Входные данные", inputText_), 1, wxEXPAND | wxRIGHT, 6);
    texts->Add(Titled(this, "Ожидалось", expectedText_), 1, wxEXPAND | wxRIGHT, 6);
    texts->Add(Titled(this, "Получено", receivedText_), 1, wxEXPAND | wxRIGHT, 6);
    texts->Add(Titled(this, "Поток ошибок", errorsText_), 1, wxEXPAND);
    auto* newTestButtons = new wxBoxSizer(wxVERTICAL);
    newTestButtons->Add(addButton_, 0, wxEXPAND | wxBOTTOM, 6);
    newTestButtons->Add(takePanelButton_, 0, wxEXPAND);
    auto* newTest = new wxBoxSizer(wxHORIZONTAL);
    newTest->Add(Titled(this, "Вход нового теста", newInputText_), 1, wxEXPAND | wxRIGHT, 6);
    newTest->Add(Titled(this, "Ожидаемый ответ", newAnswerText_), 1, wxEXPAND | wxRIGHT, 6);
    newTest->Add(newTestButtons, 0, wxALIGN_BOTTOM);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(folderLabel_, 0, wxEXPAND | wxALL, kMargin);
    layout->Add(limits, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    layout->Add(timeExplanation_, 0, wxEXPAND | wxALL, kMargin);
    layout->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    layout->Add(summaryLabel_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    layout->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
    layout->Add(differenceLabel_, 0, wxEXPAND | wxALL, kMargin);
    layout->Add(texts, 2, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    layout->Add(newTestHint_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    layout->Add(newTest, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    SetSizer(layout);
    // The window's own size applies to the client area once the sizer is set.
    SetClientSize(wxSize(980, 640));
    SetWrappedLabel(*timeExplanation_, TimeLimitExplanation(savedSettings_.timeLimitSeconds));
    SetWrappedLabel(*newTestHint_,
        "Новый тест: впишите его вход и ожидаемый ответ и нажмите «Добавить тест». Тест запишется в папку тестов "
        "(её создаст эта же кнопка, если папки ещё нет).");
    // The labels follow the window's width: a text wrapped once for a wide window was cut in a narrow one.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        WrapLabels();
    });
    // Escape hides the window just as the Close button does.
    CloseOnEscape([this] { CloseWindow(); });
    // testFolder_ is still empty here, so Add test stays disabled until a check has found the
    // program's test folder.
    UpdateButtons();
}

TestCheckWindow::~TestCheckWindow()
{
    // The callbacks are emptied before Stop, so nothing Stop does can reach handlers of a window
    // being destroyed.
    check_.onRowChanged = nullptr;
    check_.onCompiled = nullptr;
    check_.onFinished = nullptr;
    check_.Stop();
}

// Reads the fields into settings; a tolerance that cannot be read keeps the saved one.
TestCheckSettings TestCheckWindow::SettingsShown() const
{
    TestCheckSettings settings;
    settings.timeLimitSeconds = timeLimitField_->GetValue();
    settings.numbersWithTolerance = toleranceCheck_->GetValue();
    std::string tolerance = toleranceField_->GetValue().utf8_string();
    // A comma is taken as a decimal point, so "0,001" reads as 0.001.
    for (auto& c : tolerance)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [end, error] = std::from_chars(tolerance.data(), tolerance.data() + tolerance.size(), value);
    // The whole text must be a number with 0 <= value < 1: "1e-3x", "1" and "-0.1" all keep the
    // saved tolerance.
    settings.tolerance = error == std::errc() && end == tolerance.data() + tolerance.size() && value >= 0 && value < 1
        ? value
        : savedSettings_.tolerance;
    return settings;
}

void TestCheckWindow::SaveSettingsIfChanged()
{
    const TestCheckSettings shown = SettingsShown();
    // Settings are compared as the file would hold them, so only a change that alters the file
    // writes it.
    if (FormatTestCheckSettings(shown) == FormatTestCheckSettings(savedSettings_))
        return;
    try {
        SaveTestCheckSettings(workbench_.State(), shown);
        // The saved copy changes only after a successful write, so a failed save is tried again at
        // the next change.
        savedSettings_ = shown;
    } catch (const CommandError& error) {
        // A failed save only shows an error; the fields keep what the pupil set, and the check
        // uses them.
        workbench_.Ui().ShowError(error.what());
    }
}

void TestCheckWindow::StartCheck()
{
    // A check still running is stopped before a new one starts.
    check_.Stop();
    SaveSettingsIfChanged();
    const std::optional<ProgramToCheck> program = host_.SaveProgramForCheck();
    // With no program to check, the window keeps what it showed.
    if (!program)
        return;
    program_ = *program;
    testFolder_ = TestFolderOf(program_.sourcePath);
    compileMessage_.clear();
    Show();
    Raise();
    // The tests are read from the folder anew, so tests added or removed outside the window are
    // seen.
    ReloadTests();
    // An empty or unreadable folder gives no check: ReloadTests already put the reason in the
    // summary.
    if (rows_.empty()) {
        UpdateButtons();
        return;
    }
    std::vector<TestCase> tests;
    for (const auto& row : rows_)
        tests.push_back(row.test);
    const TestCheckSettings settings = SettingsShown();
    // Time captions use the limit of the check the rows came from, even if the field is changed
    // during or after the run.
    checkedLimit_ = settings.timeLimitSeconds;
    check_.Start(RequestFor(workbench_.State(), program_, std::move(tests), settings, host_.CompileToolNow()));
    // The check's own rows replace the folder's, so the list shows the verdicts as the check
    // reports them from the start.
    rows_ = check_.Rows();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        ShowRow(row);
    ShowSummary();
    UpdateButtons();
}

void TestCheckWindow::StopCheck()
{
    check_.Stop();
    UpdateButtons();
}

void TestCheckWindow::ReloadTests()
{
    // Reading the folder sets its error, notes and test count; the list is rebuilt with every test
    // not yet checked.
    const TestFolder folder = ReadTestFolder(testFolder_);
    SetWrappedLabel(*folderLabel_, "Тесты: " + PrintableTestName(testFolder_));
    folderMessage_ = folder.error;
    folderNotes_ = folder.notes;
    testsInFolder_ = folder.testsInFolder;
    rows_.clear();
    for (const auto& test : folder.tests) {
        TestRow row;
        row.test = test;
        rows_.push_back(std::move(row));
    }
    // An empty folder gets its own advice only when no folder error is already shown.
    if (folder.error.empty() && folder.tests.empty())
        folderMessage_ = "В папке тестов нет ни одного теста (файлов 1.in, 2.in …). Впишите вход и ожидаемый ответ "
                         "в поля нового теста внизу окна и нажмите «Добавить тест».";
    // Colours are forgotten together with the items, so new rows do not take colours from the last
    // check.
    list_->DeleteAllItems();
    rowStore_->ForgetColours();
    // Each new item gets three empty cells, one per column, which ShowRow then fills.
    const wxVector<wxVariant> empty(3, wxVariant(wxString()));
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        list_->AppendItem(empty);
        ShowRow(row);
    }
    for (auto* text : {inputText_, expectedText_, receivedText_, errorsText_})
        text->Clear();
    SetWrappedLabel(*differenceLabel_, "");
    ShowSummary();
}

std::vector<std::string> TestCheckWindow::RowTexts(std::size_t index) const
{
    const TestRow& row = rows_.at(index);
    // A test still waiting when no check runs, as after loading or stopping, is shown as not
    // checked.
    const std::string verdict = row.verdict == Verdict::Waiting && !check_.IsRunning()
        ? "не проверен"
        : VerdictCaption(row.verdict, checkedLimit_);
    // Time is shown only for final verdicts where the program actually ran to a result.
    const bool timed = IsFinal(row.verdict) && row.verdict != Verdict::CompileError
        && row.verdict != Verdict::Unreadable && row.verdict != Verdict::NotStarted && row.verdict != Verdict::Stopped
        && row.verdict != Verdict::NotRun;
    std::string name = PrintableTestName(row.test.name);
    // A test without an answer file is marked by its name, unless its verdict already says so.
    if (!row.test.hasAnswer && row.verdict != Verdict::NoAnswer)
        name += " (нет ответа)";
    return {name, verdict, timed ? SecondsCaption(row.cpuSeconds) : ""};
}

void TestCheckWindow::ShowRow(std::size_t row)
{
    // Rows beyond the list's items are skipped, so a row the check reports before the list has it
    // cannot index past the list.
    if (static_cast<int>(row) >= list_->GetItemCount())
        return;
    const auto texts = RowTexts(row);
    for (unsigned column = 0; column < 3; ++column)
        list_->SetTextValue(Text(texts[column]), static_cast<unsigned>(row), column);
    const Verdict verdict = rows_[row].verdict;
    wxColour colour = *wxBLACK;
    // Accepted is green; a final verdict other than NoAnswer is red; waiting rows and NoAnswer
    // stay black.
    if (verdict == Verdict::Accepted)
        colour = wxColour(0, 120, 0);
    else if (IsFinal(verdict) && verdict != Verdict::NoAnswer)
        colour = wxColour(180, 0, 0);
    rowStore_->SetColour(static_cast<unsigned>(row), colour);
    // RowChanged makes the list redraw the row with its new colour.
    rowStore_->RowChanged(static_cast<unsigned>(row));
}

std::vector<std::vector<std::string>> TestCheckWindow::ShownRows() const
{
    // Read back from the list itself rather than rows_, so this is exactly what the pupil sees.
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(list_->GetItemCount()));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (unsigned column = 0; column < list_->GetColumnCount(); ++column)
            rows[row].push_back(list_->GetTextValue(static_cast<unsigned>(row), column).utf8_string());
    return rows;
}

int TestCheckWindow::ChosenRow() const
{
    const int row = list_->GetSelectedRow();
    // A selection past rows_ counts as none, so callers can index rows_ with any result that is
    // not -1.
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? row : -1;
}

void TestCheckWindow::RowChanged(std::size_t row)
{
    // All rows are taken from the check, as another row may have changed too, but only the named
    // row is redrawn here.
    rows_ = check_.Rows();
    ShowRow(row);
    ShowSummary();
    // The details below the list follow the chosen test as its verdict arrives.
    if (ChosenRow() == static_cast<int>(row))
        ShowChosen();
}

void TestCheckWindow::ShowSummary()
{
    std::string text;
    std::vector<Verdict> verdicts;
    for (const auto& row : rows_)
        verdicts.push_back(row.verdict);
    // A folder problem wins over a compile error, which wins over the counts; the folder's notes
    // are appended in every case.
    if (!folderMessage_.empty())
        text = folderMessage_;
    else if (!compileMessage_.empty())
        text = compileMessage_;
    else
        text = CheckSummary(verdicts, check_.IsRunning(), check_.WasStopped(), testsInFolder_);
    for (const auto& note : folderNotes_)
        text += " " + note;
    SetWrappedLabel(*summaryLabel_, text);
}

void TestCheckWindow::Finished()
{
    // Every row is redrawn at the end, since rows may have changed without a per-row callback.
    rows_ = check_.Rows();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        ShowRow(row);
    ShowSummary();
    UpdateButtons();
    // The first test that crashed, in the tests' order, marks the pupil's line.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].verdict == Verdict::RunTimeError && rows_[row].exception) {
            const UncaughtException& exception = *rows_[row].exception;
            host_.ShowRunTimeError(program_.sourcePath, exception.line,
                RunTimeErrorExplanation(exception, RunTimeTable(workbench_.State())));
            // Choosing the crashed test shows its input and error stream in the window as well.
            ChooseRow(row);
            break;
        }
    }
}

void TestCheckWindow::ChooseRow(std::size_t row)
{
    if (row >= rows_.size())
        return;
    list_->SelectRow(static_cast<unsigned>(row));
    list_->EnsureVisible(list_->RowToItem(static_cast<int>(row)));
    ShowChosen();
}

void TestCheckWindow::ShowChosen()
{
    const int chosen = ChosenRow();
    // With nothing chosen, the fields keep what they showed.
    if (chosen < 0)
        return;
    const TestRow& row = rows_[static_cast<std::size_t>(chosen)];
    inputText_->SetValue(Text(Shown(FileStart(row.test.inputPath))));
    expectedText_->SetValue(row.test.hasAnswer ? Text(Shown(FileStart(row.test.answerPath))) : wxString());
    // The program's streams are shown only when it ran; after a compile error, an unreadable test
    // or a run that never started, they stay empty.
    const bool ran = IsFinal(row.verdict) && row.verdict != Verdict::CompileError && row.verdict != Verdict::Unreadable
        && row.verdict != Verdict::NotStarted;
    receivedText_->SetValue(ran ? Text(Shown(row.received)) : wxString());
    errorsText_->SetValue(ran ? Text(Shown(row.errors)) : wxString());
    std::string words;
    switch (row.verdict) {
    case Verdict::WrongAnswer:
        words = DifferenceInWords(row.comparison);
        // The first differing line is marked in both the expected and the received text, with line
        // numbers counted after Shown's CR removal.
        MarkLine(*expectedText_, row.comparison.line);
        MarkLine(*receivedText_, row.comparison.line);
        break;
    case Verdict::NoAnswer:
        words = "У теста нет файла " + PrintableTestName(row.test.name)
            + ".out с ответом: сравнить не с чем. Ответ программы — в поле «Получено».";
        break;
    case Verdict::TimeLimit:
        words = "Программа работала дольше, чем дано времени на тест: проверьте, что циклы заканчиваются, или "
                "ускорьте решение.";
        break;
    case Verdict::OutputLimit:
        words = "Программа вывела больше 16 МБ: скорее всего, вывод стоит в бесконечном цикле.";
        break;
    case Verdict::RunTimeError:
        // An exception read from the error stream gives its own line and also marks the pupil's
        // source line in the editor; otherwise the end is described by EndInWords.
        words = row.exception ? RunTimeErrorLine(*row.exception, RunTimeTable(workbench_.State())) : EndInWords(row);
        if (row.exception)
            host_.ShowRunTimeError(program_.sourcePath, row.exception->line,
                RunTimeErrorExplanation(*row.exception, RunTimeTable(workbench_.State())));
        break;
    case Verdict::Unreadable:
    case Verdict::NotStarted:
        words = row.note;
        break;
    default:
        words = row.note;
        break;
    }
    SetWrappedLabel(*differenceLabel_, words);
    UpdateButtons();
}

void TestCheckWindow::AddNewTest()
{
    // Adding a test while a check runs is refused, as the folder and the list would no longer
    // match the check's rows.
    if (check_.IsRunning()) {
        workbench_.Ui().ShowMessage("Идёт проверка. Дождитесь её конца или нажмите «Остановить», затем добавьте тест.");
        return;
    }
    // Before the first check no test folder is known, so there is nowhere to write.
    if (testFolder_.empty())
        return;
    const std::string input = newInputText_->GetValue().utf8_string();
    const std::string answer = newAnswerText_->GetValue().utf8_string();
    // An empty field is most often one the pupil forgot to fill: a test written from it would check nothing.
    std::string question;
    if (input.empty() && answer.empty())
        question = "Вход и ожидаемый ответ нового теста пусты. Записать пустой тест?\n\n«Нет» — ничего не "
                   "записывать: впишите вход и ответ в поля внизу окна.";
    else if (input.empty())
        question = "Вход нового теста пуст: программа не получит ни одной строки. Записать тест так?";
    else if (answer.empty())
        question = "Ожидаемый ответ нового теста пуст: верной будет только программа, которая ничего не выводит. "
                   "Записать тест так?";
    // Any empty field needs a confirmation, and the dialog's safe answer is No, so pressing Enter
    // writes nothing.
    if (!question.empty() && !workbench_.Ui().Confirm(question, SafeAnswer::No))
        return;
    // AddTest gives the new test's name, used after reloading to choose its row.
    const std::string name = AddTest(testFolder_, input, answer);
    // The fields are emptied only after the test is written, so the next test starts blank.
    newInputText_->Clear();
    newAnswerText_->Clear();
    ReloadTests();
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].test.name == name)
            ChooseRow(row);
}

void TestCheckWindow::TakePanelTexts()
{
    newInputText_->SetValue(Text(host_.PanelInputText()));
    newAnswerText_->SetValue(Text(host_.PanelOutputText()));
}

void TestCheckWindow::CloseWindow()
{
    Hide();
}

void TestCheckWindow::DeleteChosenTest()
{
    const int chosen = ChosenRow();
    if (chosen < 0)
        return;
    // Deleting while a check runs is refused, as it would remove a file the check may be reading.
    if (check_.IsRunning()) {
        workbench_.Ui().ShowMessage("Идёт проверка. Дождитесь её конца или нажмите «Остановить», затем удалите тест.");
        return;
    }
    const std::string name = rows_[static_cast<std::size_t>(chosen)].test.name;
    const std::string shown = PrintableTestName(name);
    if (!workbench_.Ui().Confirm(
            "Удалить тест «" + shown + "» (файлы " + shown + ".in и " + shown + ".out)?", SafeAnswer::No))
        return;
    // The list is reloaded from the folder, which clears all verdicts and the chosen test.
    DeleteTest(testFolder_, name);
    ReloadTests();
}

void TestCheckWindow::UpdateButtons()
{
    const bool running = check_.IsRunning();
    checkButton_->Enable(!running);
    stopButton_->Enable(running);
    // Adding needs a known folder and no running check; deleting also needs a chosen row.
    addButton_->Enable(!running && !testFolder_.empty());
    deleteButton_->Enable(!running && ChosenRow() >= 0);
}

void TestCheckWindow::SetWrappedLabel(wxStaticText& label, const std::string& text)
{
    // The whole text is kept so that later rewrapping starts from unbroken text.
    labelTexts_[&label] = text;
    label.SetLabelText(Text(text));
    // The width is the client width less both margins, at least 100: a 980-wide window wraps at
    // 964.
    label.Wrap(std::max(100, GetClientSize().GetWidth() - 2 * kMargin));
    Layout();
}

void TestCheckWindow::WrapLabels()
{
    const int width = std::max(100, GetClientSize().GetWidth() - 2 * kMargin);
    for (const auto& [label, text] : labelTexts_) {
        // Wrap inserts line breaks into the label, so the unbroken text is put back first;
        // otherwise breaks from a wider window would remain.
        label->SetLabelText(Text(text));
        label->Wrap(width);
    }
    Layout();
}

} // namespace tolvik
