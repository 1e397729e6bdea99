// The teacher's table of a task: one row per pupil, its CSV for the gradebook, and the results kept beside the
// task in the teacher's own folder so that reopening the window shows the last check and "Проверить новые" checks
// only what changed.
#pragma once

#include "classroom/task_hand_ins.h"
#include "running/test_verdicts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct PupilRow {
    std::string key; // PupilKey
    std::string name; // as claimed, made printable
    std::string who; // "login@machine", with the server's owner when it differs
    std::string time; // handed in
    std::string folderName; // the hand-in checked (printable)
    std::string state; // a clear word: "Сдана", "Ссылка — не читалась", "Ошибка компиляции", ...
    std::string compileError; // javac's first lines
    std::vector<Verdict> verdicts; // one per test; empty when not checked
    std::string fingerprint; // what identifies the hand-in checked: unchanged means no new check is needed
};

// The row of a hand-in before it is checked.
PupilRow RowFor(const HandInFound& found, const std::string& teacherLogin);

// Whether the hand-in can be checked at all.
bool IsCheckable(const HandInFound& found);

std::size_t PassedCount(const PupilRow& row);

// "3 из 5", empty when not checked.
std::string PassedCaption(const PupilRow& row);

// How a verdict's cell is coloured; its text stays what a screen reader reads.
enum class CellTone { Plain, Passed, Failed, NotJudged };
CellTone VerdictTone(Verdict verdict);

// A CSV field for LibreOffice Calc and gradebooks: quoted when it holds ';', '"' or a line end; a text that a
// spreadsheet would take for a formula (starting with '=', '+', '-', '@') starts with an apostrophe instead, so a
// pupil's name can never run as one.
std::string CsvField(std::string_view text);

// The table as CSV: UTF-8 with its byte-order mark, ';' between fields, CR LF line ends; columns "Ученик",
// "Логин и компьютер", "Сдано", "Состояние", "Пройдено", "Всего", one column per test, "Ошибка компиляции".
std::string TableCsv(const std::vector<std::string>& testNames, const std::vector<PupilRow>& rows, double timeLimit);

// What a test's cell opens: the verdict, the test's input and expected answer (their starts), the program's answer
// and the first difference. `input` and `expected` as TestFileForShowing gives them.
struct CellFacts {
    std::string pupil;
    std::string testName;
    std::string verdictCaption;
    std::string input;
    std::string expected;
    std::string received;
    std::string difference; // DifferenceInWords; empty when the answers agree
    std::string note; // VerdictNote
};
std::string CellDetails(const CellFacts& facts);

// The results file's text and its reading back (std::nullopt when it is not one).
struct SavedResults {
    std::vector<std::string> testNames;
    std::vector<PupilRow> rows;
};
std::string FormatResults(const SavedResults& results);
std::optional<SavedResults> ParseResults(std::string_view text);

// The teacher's folder for a task's results and copies: beside the tests' folder ("/t/Sq.tests" gives
// "/t/Sq.сдачи/<task>/").
std::string ResultsFolderFor(const std::string& testsFolder, const std::string& task);
inline constexpr char kResultsFileName[] = "результаты.txt";

} // namespace tolvik
