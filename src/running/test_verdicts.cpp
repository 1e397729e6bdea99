// Verdicts and their captions.
#include "running/test_verdicts.h"

#include <cmath>
#include <cstdio>
#include <sys/wait.h>

namespace tolvik {

Verdict JudgeRun(const RunEnd& end, bool hasAnswer, const Comparison& comparison)
{
    // The runner's own kills come first: the signal they leave says nothing about the program.
    if (end.stopped)
        return Verdict::Stopped;
    if (end.overTime)
        return Verdict::TimeLimit;
    if (end.overOutput)
        return Verdict::OutputLimit;
    if (!WIFEXITED(end.waitStatus) || WEXITSTATUS(end.waitStatus) != 0)
        return Verdict::RunTimeError;
    if (!hasAnswer)
        return Verdict::NoAnswer;
    return comparison.same ? Verdict::Accepted : Verdict::WrongAnswer;
}

std::string SecondsCaption(double seconds)
{
    char text[32];
    if (std::fabs(seconds - std::round(seconds)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f с", std::round(seconds));
    else
        std::snprintf(text, sizeof text, "%.2f с", seconds);
    std::string shown = text;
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
    }
    return {};
}

bool IsFinal(Verdict verdict)
{
    return verdict != Verdict::Waiting && verdict != Verdict::Running;
}

} // namespace tolvik
