// The check on tests: compile, run, judge.
#include "running/test_check.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "running/test_work_folders.h"

#include <algorithm>
#include <sys/wait.h>

namespace tolvik {
namespace {

constexpr std::size_t kOutputLimit = 16 * 1024 * 1024;

} // namespace

std::vector<std::string> TestRunJvmOptions()
{
    // Start-up costs most of a short program's time: one compiler tier starts the JVM faster and takes less of the
    // cores the tests running beside it need, and without the performance data file nothing is left in /tmp by a
    // JVM killed at a limit. The texts are UTF-8 whatever the desktop's locale, as the tests are.
    // The serial collector is left out: the JDK's class-data archive keeps its ready-made objects for the
    // default collector only, and without them each JVM spends more than the collector saves.
    return {"-XX:TieredStopAtLevel=1", "-XX:-UsePerfData", "-Dfile.encoding=UTF-8", "-Dsun.stdout.encoding=UTF-8",
        "-Dsun.stderr.encoding=UTF-8"};
}

std::vector<std::string> TestCompileJvmOptions()
{
    // javac on one pupil's file is over before the optimising compiler would pay for itself: with one tier and
    // the single-threaded collector it ends about a quarter sooner. The class files it writes are the same.
    return {"-J-XX:TieredStopAtLevel=1", "-J-XX:+UseSerialGC", "-J-XX:-UsePerfData"};
}

double WallClockLimitFor(double cpuLimitSeconds)
{
    return cpuLimitSeconds * 5 + 10;
}

TestCheck::~TestCheck()
{
    Stop();
}

void TestCheck::Start(TestCheckRequest request)
{
    Stop();
    ++*generation_;
    request_ = std::move(request);
    rows_.clear();
    for (const auto& test : request_.tests) {
        TestRow row;
        row.test = test;
        rows_.push_back(std::move(row));
    }
    next_ = 0;
    mostAtOnce_ = 0;
    LimitedRunRequest compile;
    compile.guardPath = request_.guardPath;
    compile.argv = request_.compileArgv;
    compile.workFolder = request_.sourceFolder;
    compile.wallLimitSeconds = 600; // javac waits for nothing; this only keeps a hung one from lasting for ever
    std::weak_ptr<int> generation = generation_;
    const int current = *generation_;
    compile_ = std::make_unique<LimitedRun>(compile, [this, generation, current](LimitedRunResult result) {
        const auto alive = generation.lock();
        if (alive && *alive == current)
            Compiled(result);
    });
    running_ = true;
}

void TestCheck::Compiled(const LimitedRunResult& result)
{
    compile_.reset(); // a run may be destroyed inside its own end callback
    const bool compiled = WIFEXITED(result.end.waitStatus) && WEXITSTATUS(result.end.waitStatus) == 0
        && !result.end.overTime && !result.end.stopped;
    if (onCompiled)
        onCompiled(CompileCapture{request_.sourceFolder, request_.sourceWord, result.errors}, compiled);
    if (!compiled) {
        EndAll(result.end.stopped ? Verdict::Stopped : Verdict::CompileError);
        return;
    }
    StartMoreTests();
    FinishIfDone();
}

void TestCheck::StartMoreTests()
{
    while (running_ && active_.size() < std::max<std::size_t>(1, request_.parallel) && next_ < rows_.size())
        StartTest(next_++);
    mostAtOnce_ = std::max(mostAtOnce_, active_.size());
}

void TestCheck::StartTest(std::size_t index)
{
    TestRow& row = rows_[index];
    std::string input;
    try {
        input = ReadFileBytes(row.test.inputPath);
    } catch (const CommandError& error) {
        row.verdict = Verdict::Unreadable;
        row.note = std::string(error.what());
        if (onRowChanged)
            onRowChanged(index);
        return;
    }
    Active active{index, {}, nullptr};
    try {
        active.folder = MakeTestWorkFolder(request_.workBase, input);
        LimitedRunRequest run;
        run.guardPath = request_.guardPath;
        run.argv = request_.runArgv;
        // Its home and temporary files in its own working folder, removed with it. java takes neither from the
        // environment; the settings' own java options, after these, may still choose other places.
        const std::string home = TestHomeFolder(active.folder);
        const std::string temporary = TestTemporaryFolder(active.folder);
        if (!run.argv.empty())
            run.argv.insert(run.argv.begin() + 1, {"-Duser.home=" + home, "-Djava.io.tmpdir=" + temporary});
        run.environment = {"HOME=" + home, "TMPDIR=" + temporary};
        run.workFolder = active.folder;
        run.inputPath = active.folder + "/input.txt";
        run.cpuLimitSeconds = request_.timeLimitSeconds;
        run.wallLimitSeconds = WallClockLimitFor(request_.timeLimitSeconds);
        run.outputLimit = kOutputLimit;
        std::weak_ptr<int> generation = generation_;
        const int current = *generation_;
        active.run = std::make_unique<LimitedRun>(run, [this, generation, current, index](LimitedRunResult result) {
            const auto alive = generation.lock();
            if (alive && *alive == current)
                TestEnded(index, std::move(result));
        });
    } catch (const CommandError& error) {
        if (!active.folder.empty())
            RemoveTestWorkFolder(active.folder);
        row.verdict = Verdict::NotStarted;
        row.note = std::string(error.what());
        if (onRowChanged)
            onRowChanged(index);
        return;
    }
    row.verdict = Verdict::Running;
    active_.push_back(std::move(active));
    if (onRowChanged)
        onRowChanged(index);
}

void TestCheck::TestEnded(std::size_t index, LimitedRunResult result)
{
    const auto found
        = std::find_if(active_.begin(), active_.end(), [index](const Active& active) { return active.row == index; });
    if (found == active_.end())
        return;
    const std::string folder = found->folder;
    active_.erase(found);

    TestRow& row = rows_[index];
    bool fileTooLarge = false;
    std::optional<std::string> fileAnswer = ReadProgramOutputFile(folder, kOutputLimit, fileTooLarge);
    RemoveTestWorkFolder(folder);
    if (fileTooLarge)
        result.end.overOutput = true;
    const std::string& answer = fileAnswer ? *fileAnswer : result.output;
    row.answerFromFile = fileAnswer.has_value();
    row.cpuSeconds = result.cpuSeconds;
    row.errors = std::move(result.errors);
    row.exception = ReadUncaughtException(row.errors, request_.sourceFileName, request_.packageName);
    if (row.test.hasAnswer && !result.end.overTime && !result.end.overOutput && !result.end.stopped) {
        try {
            row.comparison = CompareAnswers(ReadFileBytes(row.test.answerPath), answer, request_.comparison);
        } catch (const CommandError& error) {
            row.note = std::string(error.what());
            row.test.hasAnswer = false;
        }
    }
    row.verdict = JudgeRun(result.end, row.test.hasAnswer, row.comparison);
    row.received = answer.substr(0, kReceivedKept);
    if (onRowChanged)
        onRowChanged(index);
    StartMoreTests();
    FinishIfDone();
}

void TestCheck::FinishIfDone()
{
    if (!running_ || !active_.empty() || next_ < rows_.size() || compile_)
        return;
    running_ = false;
    if (onFinished)
        onFinished();
}

void TestCheck::EndAll(Verdict verdict)
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (IsFinal(rows_[index].verdict))
            continue;
        rows_[index].verdict = verdict;
        if (onRowChanged)
            onRowChanged(index);
    }
    next_ = rows_.size();
    FinishIfDone();
}

void TestCheck::Stop()
{
    if (!running_)
        return;
    ++*generation_;
    compile_.reset();
    for (auto& active : active_) {
        active.run.reset(); // kills the group and collects the program
        RemoveTestWorkFolder(active.folder);
    }
    active_.clear();
    EndAll(Verdict::Stopped);
}

} // namespace tolvik
