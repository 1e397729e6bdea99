// One run of an outside program with limits, watched through the GLib main loop the window already runs: the
// editor never waits for it. The program is started by the run guard (run_guard/main.cpp), a small program delivered
// beside the editor, from an argument vector (no shell), in a given working folder, with standard input from a file
// and its standard output and error read into memory. Over its CPU time, its wall-clock time or its output size, or
// on Stop, the guard is told to end the run; it ends by itself when the program ends or when the editor ends,
// however it ends (a SIGKILL included). Either way the guard kills the program's process group and everything the
// program started, in its group or out of it (setsid, a double fork), so nothing outlives the run.
#pragma once

#include "running/kept_output.h"
#include "running/test_verdicts.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolvik {

// The run guard's file name in the program folder (AppDir).
inline constexpr char kRunGuardName[] = "tolvik-run-guard";

struct LimitedRunRequest {
    std::string guardPath; // the run guard program: AppDir + kRunGuardName
    std::vector<std::string> argv; // argv[0] a path, or a name looked up on the PATH
    std::vector<std::string> environment; // "NAME=value": replaces or adds to the editor's own variables
    std::string workFolder; // the program's current folder
    std::string inputPath; // its standard input; empty: /dev/null
    double cpuLimitSeconds = 0; // 0: none. The program's own CPU time: a loaded machine does not make it longer
    double wallLimitSeconds = 0; // 0: none. A safety limit for a program that sleeps or waits
    std::size_t outputLimit = 16 * 1024 * 1024; // bytes of standard output (and of any file it writes)
    // Bytes of standard error kept: its end, where an uncaught exception is; what came before is read and dropped.
    std::size_t errorsKept = 256 * 1024;
};

struct LimitedRunResult {
    RunEnd end;
    double cpuSeconds = 0; // user + system time of the program's process and of what the guard collected after it
    double wallSeconds = 0;
    std::string output; // standard output, at most outputLimit bytes
    std::string errors; // the end of standard error, at most errorsKept bytes
    bool errorsCut = false; // standard error was longer: its start was dropped
};

class LimitedRun {
public:
    // Starts the program now (from the main thread: the guard learns of the end of the thread that started it).
    // `onEnd` is called once, from the main loop, when it has ended and been collected; the object may be destroyed
    // inside it. Throws CommandError (Russian) when the guard or the program cannot be started.
    LimitedRun(const LimitedRunRequest& request, std::function<void(LimitedRunResult)> onEnd);
    // Ends the run if it still goes on and waits until the guard has ended it; `onEnd` is not called then.
    ~LimitedRun();
    LimitedRun(const LimitedRun&) = delete;
    LimitedRun& operator=(const LimitedRun&) = delete;

    // Ends the run; `onEnd` follows from the main loop with end.stopped set.
    void Stop();
    // The program's process id (its process group too) and the guard's.
    pid_t ProcessGroup() const { return programPid_; }
    pid_t GuardPid() const { return pid_; }

    // Ends every run still going on and waits until each guard has ended it, none of their `onEnd` called: what an
    // ending signal does before the editor goes, so that nothing of a run is left writing into its working folder
    // while that is removed.
    static void EndEveryRun();

private:
    static int OnOutput(int fd, unsigned condition, void* self);
    static int OnErrors(int fd, unsigned condition, void* self);
    static int OnProcessEnded(int fd, unsigned condition, void* self);
    static int OnTick(void* self);
    // Tells the guard to end the run: it kills the program's group and everything the program started.
    void KillGroup();
    // Ends the run now and collects the guard, without `onEnd`.
    void EndNow();
    // Reads what `fd` holds now; false at its end.
    bool ReadFrom(int fd, bool isOutput);
    void Finish();
    void RemoveSources();

    LimitedRunRequest request_;
    std::function<void(LimitedRunResult)> onEnd_;
    LimitedRunResult result_;
    StreamEnd errorsEnd_;
    pid_t pid_ = -1; // the guard
    pid_t programPid_ = -1; // the program, the guard's child
    int processFd_ = -1; // pidfd: readable when the program has ended
    int outputFd_ = -1;
    int errorsFd_ = -1;
    unsigned outputSource_ = 0;
    unsigned errorsSource_ = 0;
    unsigned processSource_ = 0;
    unsigned tickSource_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool collected_ = false;
};

// Seconds of CPU time `pid` has used so far (all its threads), from /proc; negative when it cannot be read, or when
// `parent` is given and is not its parent (the number went to another process).
double CpuSecondsOf(pid_t pid, pid_t parent = 0);

} // namespace tolvik
