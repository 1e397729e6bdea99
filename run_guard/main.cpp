// The run guard: started by the editor in place of a program it runs with limits (a test of a check, its compile),
// it starts the program and makes sure that nothing the program started outlives the run, however the run or the
// editor ends. A process group alone is not enough: a program may leave it (setsid, a double fork), and nothing
// kills the group when the editor itself is killed.
//
//   tolvik-run-guard EDITOR_PID CPU_SECONDS FILE_BYTES -- PROGRAM [ARGUMENTS...]
//
// - The guard is told by the kernel when the editor ends, a SIGKILL included (the parent-death signal), and it
//   checks that the editor did not end before it could ask for that.
// - It is a child subreaper: every process the program starts, in whatever group or session, becomes the guard's
//   child when its own parent ends, so the guard can find all of them among its children.
// - The program runs in a process group of its own, with the CPU time (0: none) and file size limits, and with the
//   parent-death signal SIGKILL, should the guard itself be killed.
// - On descriptor 3 it writes "started PID\n" once the program runs, or "failed ERRNO\n" when it could not be
//   started, and closes it.
// - It ends the run when the program ends, when the editor ends, or on SIGTERM, SIGHUP or SIGINT (the editor's
//   Stop): it kills the program's group and every child it has, again and again until it has none left, and then
//   ends as the program ended (the same exit code, or the same signal).
// The editor reads the CPU time of the program from /proc while it runs, and the guard's own when it has ended, which
// holds the program's and that of everything the guard collected.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kReportFd = 3;
constexpr int kUsageError = 125;

// The signals the guard waits for: a child's end, and the requests to end the run.
sigset_t WaitedSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGCHLD, SIGTERM, SIGHUP, SIGINT})
        sigaddset(&signals, signal);
    return signals;
}

void Report(const std::string& line)
{
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(kReportFd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        at += written;
        left -= static_cast<size_t>(written);
    }
    ::close(kReportFd);
}

// The guard's children now: from the kernel's own list when it keeps one, else by reading every process's parent.
std::vector<pid_t> Children()
{
    std::vector<pid_t> children;
    const pid_t self = ::getpid();
    const std::string listPath = "/proc/self/task/" + std::to_string(self) + "/children";
    if (FILE* list = std::fopen(listPath.c_str(), "re")) {
        long pid = 0;
        while (std::fscanf(list, "%ld", &pid) == 1)
            children.push_back(static_cast<pid_t>(pid));
        std::fclose(list);
        return children;
    }
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        const std::string statPath = std::string("/proc/") + entry->d_name + "/stat";
        FILE* stat = std::fopen(statPath.c_str(), "re");
        if (!stat)
            continue;
        char text[1024];
        const size_t got = std::fread(text, 1, sizeof text - 1, stat);
        std::fclose(stat);
        text[got] = '\0';
        // The parent follows the state after the last ")": the command name may hold anything.
        const char* close = std::strrchr(text, ')');
        char state = 0;
        long parent = 0;
        if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == self)
            children.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    }
    ::closedir(proc);
    return children;
}

// Kills the program's group (when `program` is not collected yet) and every child, until no child is left; the
// program's wait status goes to `status` when it is collected here.
void EndEverything(pid_t program, bool programCollected, int& status)
{
    if (!programCollected)
        ::killpg(program, SIGKILL);
    for (;;) {
        for (const pid_t child : Children())
            ::kill(child, SIGKILL);
        // A child ends; its own children are the guard's by then, and the next round kills them.
        int childStatus = 0;
        const pid_t ended = ::waitpid(-1, &childStatus, __WALL);
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            break; // ECHILD: nothing is left
        }
        if (ended == program && !programCollected) {
            status = childStatus;
            programCollected = true;
        }
    }
}

// Collects the children that have ended, but not the program: it stays a zombie, so that its number, and that of
// its group, cannot go to another process before the group is killed. True when the program has ended.
bool CollectEnded(pid_t program)
{
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT | __WALL) != 0 || info.si_pid == 0)
            return false;
        if (info.si_pid == program)
            return true;
        ::waitpid(info.si_pid, nullptr, __WALL);
    }
}

[[noreturn]] void EndAs(int status)
{
    if (WIFEXITED(status))
        ::_exit(WEXITSTATUS(status));
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL;
    // The same signal ends the guard, without a core file of the guard's own.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(signal, SIG_DFL);
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
    ::kill(::getpid(), signal);
    ::_exit(128 + signal);
}

// In the forked child: the program's limits and group, then the program. Never returns.
[[noreturn]] void StartProgram(char** argv, pid_t guard, rlim_t cpuSeconds, rlim_t fileBytes, int failureFd)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != guard)
        ::_exit(kUsageError);
    ::setpgid(0, 0);
    if (cpuSeconds > 0) {
        const rlimit cpu{cpuSeconds, cpuSeconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
    if (fileBytes > 0) {
        const rlimit file{fileBytes, fileBytes};
        ::setrlimit(RLIMIT_FSIZE, &file);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execvp(argv[0], argv);
    const int error = errno;
    while (::write(failureFd, &error, sizeof error) < 0 && errno == EINTR) { }
    ::_exit(127);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s EDITOR_PID CPU_SECONDS FILE_BYTES -- PROGRAM [ARGUMENTS...]\n", argv[0]);
        return kUsageError;
    }
    const pid_t editor = static_cast<pid_t>(std::atol(argv[1]));
    const rlim_t cpuSeconds = std::strtoull(argv[2], nullptr, 10);
    const rlim_t fileBytes = std::strtoull(argv[3], nullptr, 10);
    ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC);

    const sigset_t waited = WaitedSignals();
    ::sigprocmask(SIG_BLOCK, &waited, nullptr);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The editor may have ended before the signal was asked for: then the guard's parent is another process already.
    if (::getppid() != editor) {
        Report("failed " + std::to_string(ESRCH) + "\n");
        return kUsageError;
    }

    int failure[2];
    if (::pipe2(failure, O_CLOEXEC) != 0) {
        Report("failed " + std::to_string(errno) + "\n");
        return kUsageError;
    }
    const pid_t guard = ::getpid();
    const pid_t program = ::fork();
    if (program < 0) {
        Report("failed " + std::to_string(errno) + "\n");
        return kUsageError;
    }
    if (program == 0)
        StartProgram(argv + 5, guard, cpuSeconds, fileBytes, failure[1]);
    ::close(failure[1]);
    // The pipe closes on a successful exec; an error number comes through it otherwise.
    int error = 0;
    ssize_t got;
    while ((got = ::read(failure[0], &error, sizeof error)) < 0 && errno == EINTR) { }
    ::close(failure[0]);
    if (got == sizeof error) {
        int status = 0;
        EndEverything(program, false, status);
        Report("failed " + std::to_string(error) + "\n");
        return kUsageError;
    }
    Report("started " + std::to_string(program) + "\n");

    int status = 0;
    bool programEnded = false;
    for (;;) {
        siginfo_t info{};
        const int signal = ::sigwaitinfo(&waited, &info);
        if (signal < 0)
            continue;
        if (signal != SIGCHLD)
            break;
        if (CollectEnded(program)) {
            programEnded = true;
            break;
        }
    }
    if (programEnded) {
        ::killpg(program, SIGKILL);
        ::waitpid(program, &status, __WALL);
    }
    EndEverything(program, programEnded, status);
    EndAs(status);
}
