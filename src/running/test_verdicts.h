// The verdict of one test and its Russian caption, from how the program's run ended and what it answered.
#pragma once

#include "running/answer_comparison.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tolvik {

enum class Verdict {
    Waiting, // not started yet
    Running,
    Accepted, // "Верно"
    WrongAnswer, // "Неверный ответ"
    NoAnswer, // ran without an error, but the test has no .out to compare with: "нет ответа"
    TimeLimit, // "Превышено время (2 с)": its CPU time ran out
    WaitLimit, // "Превышено время ожидания (20 с)": the wall-clock limit with CPU time to spare (input, sleep)
    MemoryLimit, // "Превышена память": an uncaught OutOfMemoryError
    RunTimeError, // "Ошибка выполнения": an uncaught exception, System.exit with another code than 0, a signal
    OutputLimit, // "Слишком большой вывод"
    CompileError, // "Ошибка компиляции": nothing ran
    Unreadable, // the test's input could not be read
    NotStarted, // the program could not be started (no java)
    Stopped, // the pupil pressed "Остановить" while it ran
    NotRun, // the check was stopped before this test was started: "Не запускался"
};

// How one run of the program ended, as the runner saw it.
struct RunEnd {
    int waitStatus = 0; // as waitpid gives it
    bool overTime = false; // killed for its CPU time or the wall-clock safety limit
    bool overOutput = false; // killed, or its output.txt cut, for writing more than the limit
    bool stopped = false; // killed by "Остановить"
};

// The verdict of a run that ended; `comparison` is used only when the test has an answer.
Verdict JudgeRun(const RunEnd& end, bool hasAnswer, const Comparison& comparison);

// What the check knows of a test's run besides how it ended.
struct RunFacts {
    RunEnd end;
    double cpuSeconds = 0;
    double cpuLimitSeconds = 0;
    bool hasAnswer = false;
    Comparison comparison;
    std::string exceptionClass; // the uncaught exception's class ("java.lang.OutOfMemoryError"); empty when none
};

// JudgeRun, told apart further: over time with CPU time to spare is waiting, not computing (the wall-clock limit
// ended it); an uncaught OutOfMemoryError is the memory limit, not a mistake of the program's logic.
Verdict JudgeTest(const RunFacts& facts);

// The heap a test's JVM is given, in megabytes (-Xmx), and told of in the memory limit's explanation.
inline constexpr int kTestHeapMegabytes = 256;

// What the window says under a verdict that its caption and the answers do not explain themselves; empty for the
// others. `cpuSeconds` is the time the program used, `wallLimitSeconds` the wall-clock limit of the check.
std::string VerdictNote(Verdict verdict, double cpuSeconds, double wallLimitSeconds);

// The summary line of a check from its rows' verdicts: while it runs, how many are done; after a Stop, how many
// were checked of how many; at its end, how many are right. `testsInFolder` counts the folder's tests, of which a
// check runs at most the first kMaxTestsPerCheck: when it is more than the rows, the line says that only the first
// ones were checked. Empty when no test has a verdict yet and nothing runs.
std::string CheckSummary(const std::vector<Verdict>& verdicts, bool running, bool stopped, std::size_t testsInFolder);

// The caption of a verdict; the time limit (seconds) appears in "Превышено время (2 с)", the wall-clock limit that
// goes with it (WallClockLimitFor) in "Превышено время ожидания (20 с)".
std::string VerdictCaption(Verdict verdict, double timeLimitSeconds);

// The wall-clock safety limit for a CPU time limit: generous, since other programs may take the cores; only a
// program that sleeps or waits for something ever reaches it.
double WallClockLimitFor(double cpuLimitSeconds);

// Seconds in Russian notation: "0,25 с", "2 с".
std::string SecondsCaption(double seconds);

// Whether the verdict is final for the test (its row no longer changes).
bool IsFinal(Verdict verdict);

} // namespace tolvik
