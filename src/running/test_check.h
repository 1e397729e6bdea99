// A check of a program on its tests: one compile with javac, then every test run with java in a working folder of
// its own, as many at once as the machine has cores, each judged as it ends. Everything goes on through the GLib
// main loop; the caller is told of each change and never waits.
#pragma once

#include "running/answer_comparison.h"
#include "running/javac_diagnostics.h"
#include "running/limited_run.h"
#include "running/stack_traces.h"
#include "running/test_cases.h"
#include "running/test_verdicts.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The JVM options every test run starts with, before the settings' own java options.
std::vector<std::string> TestRunJvmOptions();

// The options for javac's own JVM in the check's compile, before the settings' javac options.
std::vector<std::string> TestCompileJvmOptions();

struct TestCheckRequest {
    std::string guardPath; // the run guard: AppDir + kRunGuardName
    std::vector<std::string> compileArgv; // javac and its words, run in sourceFolder
    std::string sourceFolder;
    std::string sourceWord; // the source as the compile names it, for the editor's marks
    std::vector<std::string> runArgv; // java and its words, run in each test's working folder
    // Words that run java inside something (a sandbox: bwrap and its options ending with "--"); empty: java itself.
    std::vector<std::string> runPrefix;
    std::string sourceFileName; // "Main.java": the frames of the pupil's file
    std::string packageName;
    std::vector<TestCase> tests;
    double timeLimitSeconds = 2;
    ComparisonOptions comparison;
    std::size_t parallel = 1;
    std::string workBase; // TestWorkBase
};

struct AppState;
struct TestCheckSettings;

// The request both checks start from: `sourcePath` (of the package `packageName`) compiled in its folder by
// `compilerWords` (javac, which gets TestCompileJvmOptions, or the warm compile service's words), with
// `moreCompileWords` before the source, and run by java with the settings' options on `tests` under the limits of
// `settings`. The caller fills in where the tests run (workBase), how many at once, and any sandbox.
TestCheckRequest CheckRequestFor(const AppState& state, const std::string& sourcePath, const std::string& packageName,
    std::vector<std::string> compilerWords, bool warmService, const std::vector<std::string>& moreCompileWords,
    std::vector<TestCase> tests, const TestCheckSettings& settings);

struct TestRow {
    TestCase test;
    Verdict verdict = Verdict::Waiting;
    double cpuSeconds = 0;
    std::string received; // the program's answer (its start, for showing)
    bool answerFromFile = false; // output.txt rather than standard output
    std::string errors; // the end of standard error, as shown (a line says when its start was dropped)
    Comparison comparison;
    std::optional<UncaughtException> exception;
    std::string note; // in Russian: why the test could not run, or what its verdict means (VerdictNote)
};

// The bytes of the answer kept for showing in the window.
inline constexpr std::size_t kReceivedKept = 256 * 1024;

class TestCheck {
public:
    TestCheck() = default;
    ~TestCheck();
    TestCheck(const TestCheck&) = delete;
    TestCheck& operator=(const TestCheck&) = delete;

    // A row changed (started, ended); its index in Rows().
    std::function<void(std::size_t row)> onRowChanged;
    // The compile has ended: javac's error stream as a capture, and whether it succeeded.
    std::function<void(const CompileCapture& capture, bool compiled)> onCompiled;
    // Every test has ended, or the check was stopped.
    std::function<void()> onFinished;

    // Starts a check, ending one still going on. Throws CommandError (Russian) when javac cannot be started.
    void Start(TestCheckRequest request);
    // Kills whatever runs; the tests that were running become "Остановлено", those not started "Не запускался".
    void Stop();
    bool IsRunning() const { return running_; }
    // Whether the last check was ended by Stop rather than by its tests' ends.
    bool WasStopped() const { return stopped_; }
    const std::vector<TestRow>& Rows() const { return rows_; }
    // How many tests were run at once at most (the benchmark reports it).
    std::size_t MostAtOnce() const { return mostAtOnce_; }

private:
    struct Active {
        std::size_t row;
        std::string folder;
        std::unique_ptr<LimitedRun> run;
        std::string answer; // the expected answer, read (and checked) before the run
    };
    void Compiled(const LimitedRunResult& result);
    void StartMoreTests();
    void StartTest(std::size_t row);
    void TestEnded(std::size_t row, LimitedRunResult result);
    void FinishIfDone();
    // Gives every row without a final verdict `verdict` (`running` for the rows whose program was running).
    void EndAll(Verdict verdict, Verdict running);
    void Refuse(std::size_t row, std::string why);

    TestCheckRequest request_;
    std::vector<TestRow> rows_;
    std::unique_ptr<LimitedRun> compile_;
    std::vector<Active> active_;
    std::size_t next_ = 0;
    std::size_t mostAtOnce_ = 0;
    bool running_ = false;
    bool stopped_ = false;
    // Lets a callback that arrives after the check has been replaced find nothing to report to.
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

} // namespace tolvik
