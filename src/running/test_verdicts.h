// The verdict of one test and its Russian caption, from how the program's run ended and what it answered.
#pragma once

#include "running/answer_comparison.h"

#include <string>

namespace tolvik {

enum class Verdict {
    Waiting, // not started yet
    Running,
    Accepted, // "Верно"
    WrongAnswer, // "Неверный ответ"
    NoAnswer, // ran without an error, but the test has no .out to compare with: "нет ответа"
    TimeLimit, // "Превышено время (2 с)"
    RunTimeError, // "Ошибка выполнения": an uncaught exception, System.exit with another code than 0, a signal
    OutputLimit, // "Слишком большой вывод"
    CompileError, // "Ошибка компиляции": nothing ran
    Unreadable, // the test's input could not be read
    NotStarted, // the program could not be started (no java)
    Stopped, // the pupil pressed "Остановить" before it ended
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

// The caption of a verdict; the time limit (seconds) appears in "Превышено время (2 с)".
std::string VerdictCaption(Verdict verdict, double timeLimitSeconds);

// Seconds in Russian notation: "0,25 с", "2 с".
std::string SecondsCaption(double seconds);

// Whether the verdict is final for the test (its row no longer changes).
bool IsFinal(Verdict verdict);

} // namespace tolvik
