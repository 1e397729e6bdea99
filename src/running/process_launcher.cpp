// Starting programs with fork and exec.
#include "running/process_launcher.h"

#include "foundation/command_error.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void ExecChild(char* const* argv, int devNull, bool discardOutput, int errorOutput, int errorPipe)
{
    // setsid makes the started program the leader of a new session with no controlling terminal,
    // so signals sent to the editor's process group or terminal do not reach it.
    setsid();
    // When output is discarded, all three standard streams point at /dev/null; devNull itself was
    // opened close-on-exec, so only these copies survive the exec.
    if (discardOutput) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    // This runs after the discard step, so a watched start still sends standard error to the
    // watcher's pipe even when the rest goes to /dev/null.
    if (errorOutput >= 0)
        dup2(errorOutput, STDERR_FILENO);
    // The toolkit ignores SIGPIPE; the started program should not inherit that.
    struct sigaction defaultAction;
    // Zeroing clears sa_mask and sa_flags, so the only setting left is the default handler.
    std::memset(&defaultAction, 0, sizeof defaultAction);
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &defaultAction, nullptr);
    // The signal mask is inherited across fork and exec; an empty mask keeps signals blocked in
    // the editor from staying blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // execv does no PATH search, so argv[0] must already be a full path. On success it never
    // returns, and the close-on-exec error pipe closes.
    execv(argv[0], argv);
    // errno is saved before write can change it. _exit skips the atexit handlers and the stdio
    // buffers copied from the editor.
    const int error = errno;
    (void)!write(errorPipe, &error, sizeof error);
    _exit(127);
}

} // namespace

void PosixLauncher::Launch(const LaunchRequest& request)
{
    if (request.argv.empty())
        throw CommandError("Cannot execute empty command-line");
    // The pointers point into request.argv's strings, which live until Launch returns; the
    // trailing nullptr is the terminator that execv needs.
    std::vector<char*> argv;
    for (const auto& word : request.argv)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    // Without a watcher nothing is watched, so onExit is then never called.
    const bool watched = (request.watchStart || request.onExit) && watcher_;
    const bool errorsWatched = watched && request.watchStart;
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    int errorPipe[2] = {-1, -1};
    int errorOutput[2] = {-1, -1};
    // Short-circuiting leaves unopened ends at -1; the loop closes only the descriptors that were
    // really opened.
    if (devNull < 0 || pipe2(errorPipe, O_CLOEXEC) != 0 || (errorsWatched && pipe2(errorOutput, O_CLOEXEC) != 0)) {
        for (int fd : {devNull, errorPipe[0], errorPipe[1], errorOutput[0], errorOutput[1]}) {
            if (fd >= 0)
                close(fd);
        }
        throw CommandError("Failed to create pipes");
    }

    const pid_t child = fork();
    if (child == 0) {
        // Without watching, the program is a grandchild: the intermediate child forks once more
        // and exits at once.
        if (!watched) {
            // The intermediate child ends at once; the program is adopted by init and reaped there.
            const pid_t program = fork();
            if (program != 0)
                _exit(program < 0 ? 127 : 0);
        }
        ExecChild(argv.data(), devNull, request.discardOutput, errorOutput[1], errorPipe[1]);
    }
    // The parent must drop its own write ends; otherwise the read below would never see
    // end-of-file after a successful exec.
    close(errorPipe[1]);
    close(devNull);
    if (errorOutput[1] >= 0)
        close(errorOutput[1]);
    if (child < 0) {
        close(errorPipe[0]);
        if (errorOutput[0] >= 0)
            close(errorOutput[0]);
        throw CommandError("Failed to Fork process");
    }
    // Only the intermediate child is reaped here, retrying when a signal interrupts the wait.
    if (!watched) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
    }
    // The pipe closes on a successful exec; on failure it carries the reason.
    int execError = 0;
    ssize_t got;
    // The read blocks until the exec closes the pipe (0 bytes) or a failed exec writes its errno
    // (a whole int).
    do {
        got = read(errorPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(errorPipe[0]);
    // A full int means the exec failed. A watched child has already called _exit(127) and is
    // reaped here so it leaves no zombie.
    if (got == static_cast<ssize_t>(sizeof execError)) {
        if (watched)
            waitpid(child, nullptr, 0);
        if (errorOutput[0] >= 0)
            close(errorOutput[0]);
        throw CommandError("Failed to execute \"" + request.argv.front() + "\": " + std::strerror(execError));
    }
    // The watcher takes over the child and the read end of the error output. That end is -1 when
    // only onExit was asked for.
    if (watched)
        watcher_->Watch(child, errorOutput[0], request.onExit);
}

} // namespace tolvik
