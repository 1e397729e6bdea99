// Starting outside programs. The process objects decide what to start; a launcher starts it. The real launcher
// forks and executes; tests use one that records what would have started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

struct LaunchRequest {
    std::vector<std::string> argv; // argv[0] is the program's path, already looked up
    bool discardOutput = false; // standard input, output and error on /dev/null instead of the editor's own
    bool watchStart = false; // report a quick failed exit with the program's error output (see StartWatcher)
    // Called on the GUI thread with the wait status when the program has ended; the editor goes on meanwhile.
    // Needs a launcher with a watcher; without one it is never called.
    std::function<void(int status)> onExit;
};

// Watches a started program: when it ends soon after its start with a failure status, the text it wrote to
// standard error is reported. It also collects the ended program, so none is left behind.
class StartWatcher {
public:
    virtual ~StartWatcher() = default;
    // Takes over `errorOutput` (the read end of the program's standard error, or -1 when it is not watched)
    // and the child `pid`; calls `onExit`, when given, with the wait status once the program has ended.
    virtual void Watch(int pid, int errorOutput, std::function<void(int status)> onExit) = 0;
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program and returns at once; the editor never waits for a program. Throws CommandError when the
    // program cannot be started.
    virtual void Launch(const LaunchRequest& request) = 0;
};

// fork and exec. A program is started in a session of its own and, unless it is watched, is not the editor's
// child, so it outlives the editor and leaves no zombie behind.
class PosixLauncher : public ProcessLauncher {
public:
    // With a watcher, starts asked to be watched stay the editor's children and are handed to it.
    explicit PosixLauncher(StartWatcher* watcher = nullptr)
        : watcher_(watcher)
    {
    }
    void Launch(const LaunchRequest& request) override;

private:
    StartWatcher* watcher_;
};

} // namespace tolvik
