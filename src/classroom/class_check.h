// The check of a whole class: every pupil's latest hand-in compiled and run on the task's tests with the check on
// tests' engine (TestCheck: the same verdicts, limits, comparison and process groups), as many pupils at once as
// the machine has cores, each pupil's tests one after another. Everything goes on through the GLib main loop; the
// caller is told of each pupil's end and never waits.
#pragma once

#include "running/test_check.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvik {

struct AppState;
struct TestCheckSettings;

// The argument words that run a test inside bubblewrap: no network, no other user's or the teacher's files (the
// home folder is not there), only `writable` (the pupil's working folders) writable, `readable` (the pupil's copied
// program) and the system's own folders readable. `jdkFolder` outside /usr is made readable too.
std::vector<std::string> SandboxWords(
    const std::string& bwrap, const std::string& writable, const std::string& readable, const std::string& jdkFolder);

// Whether bubblewrap is installed and may make its namespaces here (a kernel or a container may forbid it): its
// path, or empty. Asks once, waiting for a tiny trial run.
std::string UsableSandbox();

// The check request of one pupil's copied program: `mainFile` in `folder`, run in its own working folders under
// `workBase`, inside the sandbox `bwrap` when it is not empty.
TestCheckRequest PupilCheckRequest(const AppState& state, const std::string& folder, const std::string& mainFile,
    const std::vector<TestCase>& tests, const TestCheckSettings& settings, const std::string& workBase,
    const std::string& bwrap);

struct PupilResult {
    bool done = false;
    bool compiled = false;
    std::string compileError; // javac's first lines, or why javac could not start
    std::vector<Verdict> verdicts;
    std::vector<TestRow> tests; // each test's run, its answer cut to kDetailKept bytes
};

// The bytes of a program's answer a class's check keeps per test, for the cell that shows it.
inline constexpr std::size_t kDetailKept = 4096;

class ClassCheck {
public:
    ClassCheck() = default;
    ~ClassCheck();
    ClassCheck(const ClassCheck&) = delete;
    ClassCheck& operator=(const ClassCheck&) = delete;

    // A pupil's check has ended: its index in the jobs given to Start.
    std::function<void(std::size_t job)> onPupilDone;
    // Every pupil's check has ended, or the check was stopped.
    std::function<void()> onFinished;

    // Starts the jobs, `atOnce` at a time, ending a check still going on.
    void Start(std::vector<TestCheckRequest> jobs, std::size_t atOnce);
    // Ends whatever runs; the pupils not finished keep done == false.
    void Stop();
    bool IsRunning() const { return running_; }
    std::size_t DoneCount() const { return doneCount_; }
    std::size_t JobCount() const { return results_.size(); }
    const PupilResult& Result(std::size_t job) const { return results_[job]; }

private:
    void StartMore();
    void StartJob(std::size_t job);
    void JobEnded(std::size_t job);
    static int DropEnded(void* self);

    std::vector<TestCheckRequest> jobs_;
    std::vector<PupilResult> results_;
    std::vector<std::unique_ptr<TestCheck>> checks_; // one per running job, indexed by job
    std::vector<std::unique_ptr<TestCheck>> ended_; // destroyed from the main loop, outside their own callbacks
    unsigned dropSource_ = 0;
    std::size_t next_ = 0;
    std::size_t atOnce_ = 1;
    std::size_t active_ = 0;
    std::size_t doneCount_ = 0;
    bool running_ = false;
};

} // namespace tolvik
