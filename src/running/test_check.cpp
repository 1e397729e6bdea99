// The check on tests: compile, run, judge.
#include "running/test_check.h"

#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "running/build_commands.h"
#include "running/command_line.h"
#include "running/shell_quote.h"
#include "running/test_check_settings.h"
#include "running/test_files.h"
#include "running/test_work_folders.h"
#include "settings/app_state.h"

#include <algorithm>
#include <sys/wait.h>

namespace tolvik {
namespace {

constexpr std::size_t kOutputLimit = 16 * 1024 * 1024;

// Why a test file read for a run cannot be used (Russian); empty when it can.
std::string RefusalOf(const TestFileRead& read, const std::string& path)
{
    if (!read.bytes)
        return read.refusal;
    if (read.cut)
        return "Файл «" + PrintableTestName(FileNamePart(path)) + "» больше "
            + std::to_string(kMostTestFileBytes / (1024 * 1024))
            + " МБ, а такие большие тесты не проверяются. Возьмите тест поменьше.";
    return {};
}

} // namespace

std::vector<std::string> TestRunJvmOptions()
{
    // Start-up costs most of a short program's time: one compiler tier starts the JVM faster and takes less of the
    // cores the tests running beside it need, and without the performance data file nothing is left in /tmp by a
    // JVM killed at a limit. The texts are UTF-8 whatever the desktop's locale, as the tests are.
    // The serial collector is left out: the JDK's class-data archive keeps its ready-made objects for the
    // default collector only, and without them each JVM spends more than the collector saves.
    // Memory: by default the heap may grow to a quarter of the machine's memory, more than a gigabyte here, before
    // the CPU limit ends a program that fills a list for ever, while two tests run at once. A school task needs far
    // less than kTestHeapMegabytes; over it the program ends with OutOfMemoryError, judged "Превышена память". The
    // class metadata and the direct buffers get bounds of their own, so the whole JVM stays within a few hundred
    // megabytes. The settings' java options come after these, so a teacher can raise them. (With a heap this small the
    // class-data archive's objects are mapped where they were made, without being relocated.)
    return {"-XX:TieredStopAtLevel=1", "-XX:-UsePerfData", "-Xmx" + std::to_string(kTestHeapMegabytes) + "m",
        "-XX:MaxMetaspaceSize=128m", "-XX:MaxDirectMemorySize=64m", "-Dfile.encoding=UTF-8",
        "-Dsun.stdout.encoding=UTF-8", "-Dsun.stderr.encoding=UTF-8"};
}

std::vector<std::string> TestCompileJvmOptions()
{
    // javac on one pupil's file is over before the optimising compiler would pay for itself: with one tier and
    // the single-threaded collector it ends about a quarter sooner. The class files it writes are the same.
    return {"-J-XX:TieredStopAtLevel=1", "-J-XX:+UseSerialGC", "-J-XX:-UsePerfData"};
}

TestCheckRequest CheckRequestFor(const AppState& state, const std::string& sourcePath, const std::string& packageName,
    std::vector<std::string> compilerWords, bool warmService, const std::vector<std::string>& moreCompileWords,
    std::vector<TestCase> tests, const TestCheckSettings& settings)
{
    const std::string folder = DirectoryPart(sourcePath);
    TestCheckRequest request;
    request.guardPath = state.AppDir + kRunGuardName;
    request.sourceFolder = folder;
    request.sourceWord = NonOptionPath(sourcePath);
    request.compileArgv = std::move(compilerWords);
    // The JVM options speed up a cold javac's start; the warm service has no start to speed up.
    if (!warmService && FileNamePart(request.compileArgv.front()) == "javac")
        for (auto& option : TestCompileJvmOptions())
            request.compileArgv.push_back(std::move(option));
    if (!packageName.empty())
        request.compileArgv.insert(request.compileArgv.end(), {"-d", "./"});
    request.compileArgv.insert(request.compileArgv.end(), {"-encoding", "utf8"});
    for (auto& option : SplitCommandLine(state.JavacOptions))
        request.compileArgv.push_back(std::move(option));
    request.compileArgv.insert(request.compileArgv.end(), moreCompileWords.begin(), moreCompileWords.end());
    request.compileArgv.push_back(request.sourceWord);
    request.runArgv = {ToolPath(state, state.JavaName)};
    for (auto& option : TestRunJvmOptions())
        request.runArgv.push_back(std::move(option));
    for (auto& option : SplitCommandLine(state.JavaOptions))
        request.runArgv.push_back(std::move(option));
    const std::string qualified = QualifiedClassName(packageName, ClassNameFromFile(FileNamePart(sourcePath)));
    request.runArgv.insert(request.runArgv.end(), {"-cp", NonOptionPath(folder), qualified});
    request.sourceFileName = FileNamePart(sourcePath);
    request.packageName = packageName;
    request.tests = std::move(tests);
    request.timeLimitSeconds = settings.timeLimitSeconds;
    request.comparison = {settings.numbersWithTolerance, settings.tolerance};
    return request;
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
    stopped_ = false;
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
        const Verdict verdict = result.end.stopped ? Verdict::NotRun : Verdict::CompileError;
        EndAll(verdict, verdict);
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

void TestCheck::Refuse(std::size_t index, std::string why)
{
    rows_[index].verdict = Verdict::Unreadable;
    rows_[index].note = std::move(why);
    if (onRowChanged)
        onRowChanged(index);
}

void TestCheck::StartTest(std::size_t index)
{
    TestRow& row = rows_[index];
    // Both files are read, and checked, before the run: the program's standard input is a private copy of the
    // bytes read here, never the test's own path, which another user could swap in the meantime.
    const TestFileRead input = ReadTestFile(row.test.inputPath, kMostTestFileBytes);
    if (const std::string why = RefusalOf(input, row.test.inputPath); !why.empty())
        return Refuse(index, why);
    TestFileRead answer;
    if (row.test.hasAnswer) {
        answer = ReadTestFile(row.test.answerPath, kMostTestFileBytes);
        if (const std::string why = RefusalOf(answer, row.test.answerPath); !why.empty())
            return Refuse(index, why);
    }
    if (row.test.hasAnswer && !LooksLikeText(*answer.bytes))
        row.note = "Файл ответа «" + PrintableTestName(FileNamePart(row.test.answerPath))
            + "» не текстовый (в нём есть нулевые или управляющие байты): с ним не совпадёт ни один ответ. Сохраните "
              "ответ теста заново как текстовый файл.";
    Active active{index, {}, nullptr, row.test.hasAnswer ? std::move(*answer.bytes) : std::string()};
    try {
        active.folder = MakeTestWorkFolder(request_.workBase, *input.bytes);
        LimitedRunRequest run;
        run.guardPath = request_.guardPath;
        run.argv = request_.runPrefix;
        run.argv.insert(run.argv.end(), request_.runArgv.begin(), request_.runArgv.end());
        // Its home and temporary files in its own working folder, removed with it. java takes neither from the
        // environment; the settings' own java options, after these, may still choose other places.
        const std::string home = TestHomeFolder(active.folder);
        const std::string temporary = TestTemporaryFolder(active.folder);
        if (!request_.runArgv.empty())
            run.argv.insert(run.argv.begin() + static_cast<std::ptrdiff_t>(request_.runPrefix.size()) + 1,
                {"-Duser.home=" + home, "-Djava.io.tmpdir=" + temporary});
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
    const std::string expected = std::move(found->answer);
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
    // The exception is read from the end as the program wrote it, before a line about a dropped start goes first.
    row.exception = ReadUncaughtException(result.errors, request_.sourceFileName, request_.packageName);
    row.errors = ShownStreamEnd(result.errors, result.errorsCut);
    if (row.test.hasAnswer && !result.end.overTime && !result.end.overOutput && !result.end.stopped)
        row.comparison = CompareAnswers(expected, answer, request_.comparison);
    RunFacts facts;
    facts.end = result.end;
    facts.cpuSeconds = result.cpuSeconds;
    facts.cpuLimitSeconds = request_.timeLimitSeconds;
    facts.hasAnswer = row.test.hasAnswer;
    facts.comparison = row.comparison;
    if (row.exception)
        facts.exceptionClass = row.exception->className;
    row.verdict = JudgeTest(facts);
    if (const std::string note
        = VerdictNote(row.verdict, result.cpuSeconds, WallClockLimitFor(request_.timeLimitSeconds));
        !note.empty())
        row.note = note;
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

void TestCheck::EndAll(Verdict verdict, Verdict running)
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        TestRow& row = rows_[index];
        if (IsFinal(row.verdict))
            continue;
        row.verdict = row.verdict == Verdict::Running ? running : verdict;
        if (const std::string note = VerdictNote(row.verdict, 0, 0); !note.empty())
            row.note = note;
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
    stopped_ = true;
    compile_.reset();
    for (auto& active : active_) {
        active.run.reset(); // kills the group and collects the program
        RemoveTestWorkFolder(active.folder);
    }
    active_.clear();
    EndAll(Verdict::NotRun, Verdict::Stopped);
}

} // namespace tolvik
