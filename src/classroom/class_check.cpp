// The class's check on the GLib main loop.
#include "classroom/class_check.h"

#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "foundation/text_lines.h"
#include "running/build_commands.h"
#include "running/command_line.h"
#include "running/shell_quote.h"
#include "running/test_check_settings.h"
#include "settings/app_state.h"

#include <cstdlib>
#include <glib.h>
#include <sys/wait.h>

namespace tolvik {
namespace {

// At most this many lines of javac's text are kept as a pupil's compile error (see FirstLines).
constexpr std::size_t kCompileErrorLines = 6;

// Returns the text up to, but without, the newline that ends line `count`, or the whole text when
// it has fewer lines; for "a\nb\nc" and 2 the searches find the newlines at 1 and 3, giving
// "a\nb"; a count of 0 gives "".
std::string FirstLines(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t line = 0; line < count && end != std::string::npos; ++line)
        end = text.find('\n', end == 0 && line == 0 ? 0 : end + 1);
    return end == std::string::npos ? text : text.substr(0, end);
}

} // namespace

std::vector<std::string> SandboxWords(
    const std::string& bwrap, const std::string& writable, const std::string& readable, const std::string& jdkFolder)
{
    std::vector<std::string> words
        = {bwrap, "--unshare-all", "--die-with-parent", "--ro-bind", "/usr", "/usr", "--symlink", "usr/bin", "/bin",
            "--symlink", "usr/lib", "/lib", "--symlink", "usr/lib64", "/lib64", "--ro-bind", "/etc", "/etc", "--proc",
            "/proc", "--dev", "/dev", "--tmpfs", "/tmp", "--bind", writable, writable, "--ro-bind", readable, readable};
    // A JDK under /usr is already visible through the /usr bind; only one elsewhere needs its own
    // read-only bind.
    if (!jdkFolder.empty() && jdkFolder.rfind("/usr/", 0) != 0)
        words.insert(words.end(), {"--ro-bind", jdkFolder, jdkFolder});
    // The final "--" ends bwrap's own options, so whatever words follow are taken as the command
    // to run.
    words.push_back("--");
    return words;
}

std::string UsableSandbox()
{
    // The static is set up once per process, and an empty result is kept too: a failed trial is
    // not repeated.
    static const std::string usable = [] {
        const char* path = std::getenv("PATH");
        const std::string bwrap = FindExecutable("bwrap", path ? path : "");
        if (bwrap.empty())
            return std::string();
        // The trial runs `true` with every namespace unshared and the root bound read-only; a
        // spawn failure or any non-zero exit leaves the sandbox unused.
        gchar* argv[]
            = {const_cast<gchar*>(bwrap.c_str()), const_cast<gchar*>("--unshare-all"), const_cast<gchar*>("--ro-bind"),
                const_cast<gchar*>("/"), const_cast<gchar*>("/"), const_cast<gchar*>("true"), nullptr};
        gint status = -1;
        const gboolean ran
            = g_spawn_sync(nullptr, argv, nullptr, GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                nullptr, nullptr, nullptr, nullptr, &status, nullptr);
        return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? bwrap : std::string();
    }();
    return usable;
}

TestCheckRequest PupilCheckRequest(const AppState& state, const std::string& folder, const std::string& mainFile,
    const std::vector<TestCase>& tests, const TestCheckSettings& settings, const std::string& workBase,
    const std::string& bwrap)
{
    const std::string sourcePath = folder + "/" + mainFile;
    // The package is read from the main file's own text on disk.
    const std::string packageName = PackageOf(VectorLineBuffer(SplitLines(ReadFileBytes(sourcePath))));
    // Every .java of the hand-in: a program may use the other classes handed in beside it.
    TestCheckRequest request = CheckRequestFor(state, sourcePath, packageName, {ToolPath(state, state.JavacName)},
        false, {"-sourcepath", NonOptionPath(folder)}, tests, settings);
    if (!bwrap.empty()) {
        // `workBase` is the only writable folder and the pupil's `folder` is read-only.
        request.runPrefix = SandboxWords(bwrap, workBase, folder, state.JdkDir);
        // Inside the sandbox the PATH is searched by bwrap itself: name java by its full path.
        const char* path = std::getenv("PATH");
        // If the program is not found on the caller's PATH, the word is left as it was.
        const std::string found = FindExecutable(request.runArgv.front(), path ? path : "");
        if (!found.empty())
            request.runArgv.front() = found;
    }
    // Each pupil's tests run one after another; several pupils at once come from ClassCheck's
    // `atOnce`.
    request.parallel = 1;
    request.workBase = workBase;
    return request;
}

ClassCheck::~ClassCheck()
{
    // A pending idle call holds `this`: it is removed so DropEnded never runs after destruction.
    if (dropSource_)
        g_source_remove(dropSource_);
}

void ClassCheck::Start(std::vector<TestCheckRequest> jobs, std::size_t atOnce)
{
    // A run still going on is ended first, which calls onFinished for it.
    Stop();
    jobs_ = std::move(jobs);
    results_.assign(jobs_.size(), PupilResult{});
    checks_.clear();
    checks_.resize(jobs_.size());
    next_ = 0;
    active_ = 0;
    doneCount_ = 0;
    // An `atOnce` of 0 is taken as 1; with no jobs StartMore ends the run at once.
    atOnce_ = atOnce == 0 ? 1 : atOnce;
    running_ = true;
    StartMore();
}

void ClassCheck::Stop()
{
    if (!running_)
        return;
    running_ = false;
    for (auto& check : checks_)
        if (check) {
            // The callbacks are cleared before Stop, so a stopping check cannot reach JobEnded and
            // start further jobs.
            check->onRowChanged = nullptr;
            check->onCompiled = nullptr;
            check->onFinished = nullptr;
            check->Stop();
        }
    checks_.clear();
    active_ = 0;
    if (onFinished)
        onFinished();
}

void ClassCheck::StartMore()
{
    // Fills the free slots; the end test below runs only while `running_`, so onFinished comes
    // once per run.
    while (running_ && active_ < atOnce_ && next_ < jobs_.size())
        StartJob(next_++);
    if (running_ && active_ == 0 && next_ == jobs_.size()) {
        running_ = false;
        if (onFinished)
            onFinished();
    }
}

void ClassCheck::StartJob(std::size_t job)
{
    auto check = std::make_unique<TestCheck>();
    // Records whether javac succeeded and, when it did not, its first lines.
    check->onCompiled = [this, job](const CompileCapture& capture, bool compiled) {
        results_[job].compiled = compiled;
        if (!compiled)
            results_[job].compileError = FirstLines(capture.javacText, kCompileErrorLines);
    };
    check->onFinished = [this, job] { JobEnded(job); };
    ++active_;
    TestCheck& started = *check;
    // Stored in checks_ before Start, so JobEnded finds it whenever onFinished is called.
    checks_[job] = std::move(check);
    try {
        started.Start(jobs_[job]);
    } catch (const CommandError& error) {
        results_[job].compileError = error.what();
        started.onFinished = nullptr;
        JobEnded(job);
    }
}

void ClassCheck::JobEnded(std::size_t job)
{
    PupilResult& result = results_[job];
    result.done = true;
    if (checks_[job])
        for (const auto& row : checks_[job]->Rows()) {
            result.verdicts.push_back(row.verdict);
            result.tests.push_back(row);
            // Each kept answer is cut to kDetailKept bytes and the error text dropped, bounding
            // what a pupil's result holds.
            if (result.tests.back().received.size() > kDetailKept)
                result.tests.back().received.resize(kDetailKept);
            result.tests.back().errors.clear();
        }
    // A compile error verdict with no javac text gets a plain caption.
    if (!result.compiled && result.compileError.empty() && !result.verdicts.empty()
        && result.verdicts.front() == Verdict::CompileError)
        result.compileError = "Ошибка компиляции";
    // The check calls this from inside itself: it is destroyed from the main loop afterwards.
    if (checks_[job]) {
        // One idle call drops every check ended until it runs.
        ended_.push_back(std::move(checks_[job]));
        if (!dropSource_)
            dropSource_ = g_idle_add(&ClassCheck::DropEnded, this);
    }
    // Counts change before onPupilDone, so the caller sees this pupil done; the next pupil starts
    // only afterwards.
    --active_;
    ++doneCount_;
    if (onPupilDone)
        onPupilDone(job);
    StartMore();
}

int ClassCheck::DropEnded(void* self)
{
    auto* check = static_cast<ClassCheck*>(self);
    // Cleared so the next ended check schedules a new idle call; G_SOURCE_REMOVE makes this one
    // run only once.
    check->dropSource_ = 0;
    check->ended_.clear();
    return G_SOURCE_REMOVE;
}

} // namespace tolvik
