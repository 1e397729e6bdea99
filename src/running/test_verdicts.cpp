// Verdicts and their captions.
#include "running/test_verdicts.h"

#include <cmath>
#include <cstdio>
#include <sys/wait.h>

namespace tolvik {
namespace {

// Whether the test ran to an end of its own (or of a limit): a verdict that says something about the program.
bool Checked(Verdict verdict)
{
    // CompileError, Unreadable and NotStarted are final and are neither Stopped nor NotRun, so
    // they still count as checked in a stopped check's "Проверено".
    return IsFinal(verdict) && verdict != Verdict::Stopped && verdict != Verdict::NotRun;
}

} // namespace

double WallClockLimitFor(double cpuLimitSeconds)
{
    // A 2-second CPU limit gives 2 * 5 + 10 = 20 seconds by the clock; a 0.5-second limit gives
    // 12.5 seconds.
    return cpuLimitSeconds * 5 + 10;
}

Verdict JudgeRun(const RunEnd& end, bool hasAnswer, const Comparison& comparison)
{
    // The runner's own kills come first: the signal they leave says nothing about the program.
    if (end.stopped)
        return Verdict::Stopped;
    // Time is tested before output, so a run flagged for both reads as TimeLimit, and both come
    // before the wait status, whose kill signal would otherwise read as RunTimeError.
    if (end.overTime)
        return Verdict::TimeLimit;
    if (end.overOutput)
        return Verdict::OutputLimit;
    // Any end by a signal that no runner flag accounts for, or an exit code other than 0, is a
    // run-time error, and the answer is not looked at.
    if (!WIFEXITED(end.waitStatus) || WEXITSTATUS(end.waitStatus) != 0)
        return Verdict::RunTimeError;
    // Only a clean exit reaches this point; without an .out file `comparison` is never read.
    if (!hasAnswer)
        return Verdict::NoAnswer;
    return comparison.same ? Verdict::Accepted : Verdict::WrongAnswer;
}

Verdict JudgeTest(const RunFacts& facts)
{
    // Only two of JudgeRun's verdicts are refined below; every other verdict passes through
    // unchanged.
    const Verdict verdict = JudgeRun(facts.end, facts.hasAnswer, facts.comparison);
    // The CPU limit is looked at every few milliseconds, so a program it ended has used more than the limit; one
    // that used less was ended by the clock while it slept or waited for input.
    if (verdict == Verdict::TimeLimit && facts.cpuSeconds <= facts.cpuLimitSeconds)
        return Verdict::WaitLimit;
    // Only this exact class name counts: a RunTimeError with any other uncaught exception, or with
    // none, stays as it is.
    if (verdict == Verdict::RunTimeError && facts.exceptionClass == "java.lang.OutOfMemoryError")
        return Verdict::MemoryLimit;
    return verdict;
}

std::string VerdictNote(Verdict verdict, double cpuSeconds, double wallLimitSeconds)
{
    // Only WaitLimit, MemoryLimit, Stopped and NotRun get a note; the two numbers are used by
    // WaitLimit's alone.
    switch (verdict) {
    case Verdict::WaitLimit:
        // With 0.3 s of CPU time and a 20-second wall limit this reads "за 20 с по часам, хотя
        // считала всего 0,30 с".
        return "Программа не закончилась за " + SecondsCaption(wallLimitSeconds) + " по часам, хотя считала всего "
            + SecondsCaption(cpuSeconds)
            + ": она чего-то ждала. Скорее всего, она читает больше данных, чем есть во входных данных теста, "
              "и ждёт ввода, или спит (Thread.sleep). Проверьте, сколько чисел читает программа, и уберите паузы.";
    case Verdict::MemoryLimit:
        // With kTestHeapMegabytes at 256 the note says "256 МБ".
        return "Программе не хватило памяти (OutOfMemoryError): на тест даётся " + std::to_string(kTestHeapMegabytes)
            + " МБ. Проверьте, не растёт ли список или строка в бесконечном цикле и не слишком ли велик массив "
              "(new int[1000000000] занимает 4 ГБ).";
    case Verdict::Stopped:
        return "Тест остановлен кнопкой «Остановить», пока программа работала.";
    case Verdict::NotRun:
        return "Тест не запускался: проверку остановили раньше.";
    default:
        return {};
    }
}

std::string CheckSummary(const std::vector<Verdict>& verdicts, bool running, bool stopped, std::size_t testsInFolder)
{
    std::size_t ended = 0;
    std::size_t checked = 0;
    std::size_t accepted = 0;
    // Every Accepted is also Checked, and every Checked verdict is final, so accepted ≤ checked ≤
    // ended ≤ the number of rows.
    for (const Verdict verdict : verdicts) {
        ended += IsFinal(verdict) ? 1 : 0;
        checked += Checked(verdict) ? 1 : 0;
        accepted += verdict == Verdict::Accepted ? 1 : 0;
    }
    const std::string rows = std::to_string(verdicts.size());
    // While running, "готово" counts final verdicts, so Stopped or NotRun rows count as done as
    // well.
    if (running)
        return "Проверяется… готово " + std::to_string(ended) + " из " + rows;
    // Nothing is said when no row has a final verdict; an empty vector also ends here.
    if (ended == 0)
        return {};
    // After a Stop the count is of checked rows, not ended ones, so Stopped and NotRun rows are
    // left out.
    if (stopped)
        return "Проверка остановлена. Проверено: " + std::to_string(checked) + " из " + rows
            + ", верно: " + std::to_string(accepted) + ".";
    std::string text = "Верно: " + std::to_string(accepted) + " из " + rows + ".";
    // When the folder holds more tests than rows, "Все тесты пройдены!" is never added, even if
    // every row is Accepted.
    if (testsInFolder > verdicts.size()) {
        // Said first: a long line is cut at the window's edge, and "all passed" would be untrue.
        const std::size_t tail = testsInFolder % 100;
        const char* tests = testsInFolder % 10 == 1 && tail != 11 ? " теста" : " тестов";
        text = "Проверены только первые " + rows + " из " + std::to_string(testsInFolder) + tests + " папки. " + text;
    } else if (accepted == verdicts.size()) {
        return text + " Все тесты пройдены!";
    }
    if (accepted < verdicts.size())
        text += " Выберите тест, чтобы увидеть, что не так.";
    return text;
}

std::string SecondsCaption(double seconds)
{
    char text[32];
    // Values within 0.005 of a whole number print without decimals: 2.001 gives "2 с", 0.25 gives
    // "0,25 с", 1.994 gives "1,99 с".
    if (std::fabs(seconds - std::round(seconds)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f с", std::round(seconds));
    else
        std::snprintf(text, sizeof text, "%.2f с", seconds);
    std::string shown = text;
    // The format prints a single number, so at most one point is swapped for the Russian decimal
    // comma.
    const size_t point = shown.find('.');
    if (point != std::string::npos)
        shown[point] = ',';
    return shown;
}

std::string VerdictCaption(Verdict verdict, double timeLimitSeconds)
{
    switch (verdict) {
    case Verdict::Waiting:
        return "ждёт";
    case Verdict::Running:
        return "выполняется…";
    case Verdict::Accepted:
        return "Верно";
    case Verdict::WrongAnswer:
        return "Неверный ответ";
    case Verdict::NoAnswer:
        return "нет ответа";
    case Verdict::TimeLimit:
        return "Превышено время (" + SecondsCaption(timeLimitSeconds) + ")";
    case Verdict::WaitLimit:
        // This caption shows the derived wall limit, not the CPU limit: a 0.5-second limit reads
        // "Превышено время ожидания (12,50 с)".
        return "Превышено время ожидания (" + SecondsCaption(WallClockLimitFor(timeLimitSeconds)) + ")";
    case Verdict::MemoryLimit:
        return "Превышена память";
    case Verdict::RunTimeError:
        return "Ошибка выполнения";
    case Verdict::OutputLimit:
        return "Слишком большой вывод";
    case Verdict::CompileError:
        return "Ошибка компиляции";
    case Verdict::Unreadable:
        return "Тест не прочитан";
    case Verdict::NotStarted:
        return "Не запустилась";
    case Verdict::Stopped:
        return "Остановлено";
    case Verdict::NotRun:
        return "Не запускался";
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

bool IsFinal(Verdict verdict)
{
    // CompileError, Unreadable, NotStarted, Stopped and NotRun are final too.
    return verdict != Verdict::Waiting && verdict != Verdict::Running;
}

} // namespace tolvik
