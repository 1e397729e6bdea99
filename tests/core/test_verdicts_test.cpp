// The verdict of a test from how its run ended, their captions, and the check's remembered settings.
#include "running/test_cases.h"
#include "running/test_check_settings.h"
#include "running/test_verdicts.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace tolvik {
namespace {

// Builds a wait status for a normal exit: the code sits in bits 8 to 15, so Exited(3) is 768. The
// signal cases pass the bare signal number, which is the status of a process that signal killed.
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
    // Whole seconds are shown without decimals, other limits with two decimals and a decimal comma
    // (1.5 gives "1,50 с"), and SecondsCaption rounds 0.234 to "0,23 с".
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

TEST(TestVerdicts, WaitingIsToldFromComputingAndMemoryFromOtherCrashes)
{
    const struct {
        const char* what;
        RunEnd end;
        double cpuSeconds;
        std::string exceptionClass;
        Verdict verdict;
    } cases[] = {
        {"a loop: killed once its CPU time ran out", {SIGKILL, true}, 2.05, "", Verdict::TimeLimit},
        {"a sleep or a wait for input: killed by the clock", {SIGKILL, true}, 0.08, "", Verdict::WaitLimit},
        {"exactly the limit is not over it", {SIGKILL, true}, 2, "", Verdict::WaitLimit},
        {"out of memory", {Exited(1)}, 0.9, "java.lang.OutOfMemoryError", Verdict::MemoryLimit},
        {"another exception", {Exited(1)}, 0.2, "java.lang.ArithmeticException", Verdict::RunTimeError},
        {"a memory error caught and answered", {Exited(0)}, 0.9, "", Verdict::Accepted},
        {"stopped while sleeping", {SIGKILL, true, false, true}, 0.08, "", Verdict::Stopped},
    };
    for (const auto& c : cases) {
        RunFacts facts;
        facts.end = c.end;
        facts.cpuSeconds = c.cpuSeconds;
        facts.cpuLimitSeconds = 2;
        facts.hasAnswer = true;
        facts.exceptionClass = c.exceptionClass;
        EXPECT_EQ(JudgeTest(facts), c.verdict) << c.what;
    }
    // Although 2 is passed in, the expected caption names a 20 s wait.
    EXPECT_EQ(VerdictCaption(Verdict::WaitLimit, 2), "Превышено время ожидания (20 с)");
    EXPECT_EQ(VerdictCaption(Verdict::MemoryLimit, 2), "Превышена память");
    EXPECT_EQ(VerdictCaption(Verdict::Stopped, 2), "Остановлено");
    EXPECT_EQ(VerdictCaption(Verdict::NotRun, 2), "Не запускался");

    // What the window says under them: waiting, not loops; the memory given.
    const std::string waited = VerdictNote(Verdict::WaitLimit, 0.08, 20);
    EXPECT_NE(waited.find("20 с"), std::string::npos) << waited;
    EXPECT_NE(waited.find("0,08 с"), std::string::npos) << waited;
    EXPECT_NE(waited.find("ждёт ввода"), std::string::npos) << waited;
    EXPECT_EQ(waited.find("цикл"), std::string::npos) << waited;
    EXPECT_NE(
        VerdictNote(Verdict::MemoryLimit, 1, 20).find(std::to_string(kTestHeapMegabytes) + " МБ"), std::string::npos);
    // NotRun and Stopped get different explanations, and a correct test gets none.
    EXPECT_NE(VerdictNote(Verdict::NotRun, 0, 0), VerdictNote(Verdict::Stopped, 0, 0));
    EXPECT_EQ(VerdictNote(Verdict::Accepted, 0.1, 20), "");
}

TEST(TestVerdicts, TheSummarySaysWhatWasChecked)
{
    using V = Verdict;
    const struct {
        const char* what;
        std::vector<Verdict> verdicts;
        bool running;
        bool stopped;
        std::size_t inFolder;
        std::string summary;
    } cases[] = {
        {"nothing checked yet", {V::Waiting, V::Waiting}, false, false, 2, ""},
        {"running", {V::Accepted, V::Running, V::Waiting}, true, false, 3, "Проверяется… готово 1 из 3"},
        {"all right", {V::Accepted, V::Accepted}, false, false, 2, "Верно: 2 из 2. Все тесты пройдены!"},
        {"one wrong", {V::Accepted, V::WrongAnswer}, false, false, 2,
            "Верно: 1 из 2. Выберите тест, чтобы увидеть, что не так."},
        {"stopped", {V::Accepted, V::WrongAnswer, V::Stopped, V::NotRun}, false, true, 4,
            "Проверка остановлена. Проверено: 2 из 4, верно: 1."},
        {"stopped while compiling", {V::NotRun, V::NotRun}, false, true, 2,
            "Проверка остановлена. Проверено: 0 из 2, верно: 0."},
        {"a folder cut to its first tests", std::vector<Verdict>(kMaxTestsPerCheck, V::Accepted), false, false, 1500,
            "Проверены только первые 1000 из 1500 тестов папки. Верно: 1000 из 1000."},
        {"cut, with a wrong one", {V::Accepted, V::WrongAnswer}, false, false, 1001,
            "Проверены только первые 2 из 1001 теста папки. Верно: 1 из 2. Выберите тест, чтобы увидеть, что не "
            "так."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckSummary(c.verdicts, c.running, c.stopped, c.inFolder), c.summary) << c.what;
}

TEST(TestCheckSettingsFile, RoundTripsAndRefusesNonsense)
{
    TestCheckSettings settings;
    settings.timeLimitSeconds = 3.5;
    settings.numbersWithTolerance = true;
    settings.tolerance = 1e-4;
    // Formatting and parsing again must give back 3.5, true and 1e-4 unchanged.
    const TestCheckSettings read = ParseTestCheckSettings(FormatTestCheckSettings(settings));
    EXPECT_EQ(read.timeLimitSeconds, 3.5);
    EXPECT_TRUE(read.numbersWithTolerance);
    EXPECT_EQ(read.tolerance, 1e-4);

    const TestCheckSettings defaults;
    // Each text here holds something unusable: nothing at all, words, a negative or huge limit,
    // nan or inf, or a decimal comma. Every one must leave all three settings at their defaults,
    // and even "yes" does not turn tolerance on.
    for (const char* text : {"", "abc\nyes\nx\n", "-1\n", "1000\n", "nan\nfalse\ninf\n", "2,5\n"}) {
        const TestCheckSettings parsed = ParseTestCheckSettings(text);
        EXPECT_EQ(parsed.timeLimitSeconds, defaults.timeLimitSeconds) << text;
        EXPECT_FALSE(parsed.numbersWithTolerance) << text;
        EXPECT_EQ(parsed.tolerance, defaults.tolerance) << text;
    }
}

} // namespace
} // namespace tolvik
