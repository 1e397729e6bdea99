// Starting outside programs. The process objects decide what to start; a launcher starts it. The real launcher
// forks and executes; tests use one that records what would have started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

struct LaunchRequest {
    std::vector<std::string> argv; // argv[0] is the program's path, already looked up
    bool wait = false; // wait until the program has ended
    bool discardOutput = false; // standard input, output and error on /dev/null instead of the editor's own
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts the program; when the request asks to wait, calls `keepAlive` repeatedly until the program has
    // ended. Throws CommandError when the program cannot be started.
    virtual void Launch(const LaunchRequest& request, const std::function<void()>& keepAlive) = 0;
};

// fork and exec. A program that is not waited for is started in a session of its own and is not the editor's
// child, so it outlives the editor and leaves no zombie behind.
class PosixLauncher : public ProcessLauncher {
public:
    void Launch(const LaunchRequest& request, const std::function<void()>& keepAlive) override;
};

// The program's path: a name with "/" as it stands when it is an executable file; a bare name looked up in the
// folders of `pathVariable`. Empty when not found.
std::string FindExecutable(const std::string& name, const std::string& pathVariable);

} // namespace tolvik
