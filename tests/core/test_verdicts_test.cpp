// The verdict of a test from how its run ended, their captions, and the check's remembered settings.
#include "running/test_check_settings.h"
#include "running/test_verdicts.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace tolvik {
namespace {

int Exited(int code)
{
    return code << 8; // what waitpid gives for exit(code)
}

TEST(TestVerdicts, FromHowTheRunEnded)
{
    Comparison same;
    Comparison differs;
    differs.same = false;
    differs.line = 1;
    const struct {
        const char* what;
        RunEnd end;
        bool hasAnswer;
        Comparison comparison;
        Verdict verdict;
    } cases[] = {
        {"right answer", {Exited(0)}, true, same, Verdict::Accepted},
        {"wrong answer", {Exited(0)}, true, differs, Verdict::WrongAnswer},
        {"no answer to compare with", {Exited(0)}, false, same, Verdict::NoAnswer},
        {"an uncaught exception", {Exited(1)}, true, same, Verdict::RunTimeError},
        {"System.exit(3)", {Exited(3)}, true, same, Verdict::RunTimeError},
        {"killed by a signal of its own", {SIGSEGV}, true, same, Verdict::RunTimeError},
        {"a crash without an answer file", {Exited(1)}, false, same, Verdict::RunTimeError},
        {"over time: the kill's signal does not count", {SIGKILL, true}, true, same, Verdict::TimeLimit},
        {"over time though it had answered", {Exited(0), true}, true, same, Verdict::TimeLimit},
        {"too much output", {SIGKILL, false, true}, true, differs, Verdict::OutputLimit},
        {"stopped", {SIGKILL, true, false, true}, true, same, Verdict::Stopped},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeRun(c.end, c.hasAnswer, c.comparison), c.verdict) << c.what;
}

TEST(TestVerdicts, Captions)
{
    EXPECT_EQ(VerdictCaption(Verdict::Accepted, 2), "Верно");
    EXPECT_EQ(VerdictCaption(Verdict::WrongAnswer, 2), "Неверный ответ");
    EXPECT_EQ(VerdictCaption(Verdict::TimeLimit, 2), "Превышено время (2 с)");
    EXPECT_EQ(VerdictCaption(Verdict::TimeLimit, 1.5), "Превышено время (1,50 с)");
    EXPECT_EQ(VerdictCaption(Verdict::RunTimeError, 2), "Ошибка выполнения");
    EXPECT_EQ(VerdictCaption(Verdict::OutputLimit, 2), "Слишком большой вывод");
    EXPECT_EQ(VerdictCaption(Verdict::CompileError, 2), "Ошибка компиляции");
    EXPECT_EQ(VerdictCaption(Verdict::NoAnswer, 2), "нет ответа");
    EXPECT_EQ(SecondsCaption(0.234), "0,23 с");
}

TEST(TestCheckSettingsFile, RoundTripsAndRefusesNonsense)
{
    TestCheckSettings settings;
    settings.timeLimitSeconds = 3.5;
    settings.numbersWithTolerance = true;
    settings.tolerance = 1e-4;
    const TestCheckSettings read = ParseTestCheckSettings(FormatTestCheckSettings(settings));
    EXPECT_EQ(read.timeLimitSeconds, 3.5);
    EXPECT_TRUE(read.numbersWithTolerance);
    EXPECT_EQ(read.tolerance, 1e-4);

    const TestCheckSettings defaults;
    for (const char* text : {"", "abc\nyes\nx\n", "-1\n", "1000\n", "nan\nfalse\ninf\n", "2,5\n"}) {
        const TestCheckSettings parsed = ParseTestCheckSettings(text);
        EXPECT_EQ(parsed.timeLimitSeconds, defaults.timeLimitSeconds) << text;
        EXPECT_FALSE(parsed.numbersWithTolerance) << text;
        EXPECT_EQ(parsed.tolerance, defaults.tolerance) << text;
    }
}

} // namespace
} // namespace tolvik
