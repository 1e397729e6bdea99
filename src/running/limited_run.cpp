// Starting, watching, limiting and collecting a run.
#include "running/limited_run.h"

#include "foundation/command_error.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <glib-unix.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

extern char** environ;

namespace tolvik {
namespace {

// How often CPU and wall-clock time are looked at: a limit is overrun by at most this much.
constexpr unsigned kTickMilliseconds = 50;

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw CommandError(std::string("Не удалось запустить программу: ") + std::strerror(errno)
            + ". Закройте лишние программы и попробуйте ещё раз.");
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    return {ends[0], ends[1]};
}

double Seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The runs going on, for EndEveryRun. Main thread only.
std::unordered_set<LimitedRun*>& LiveRuns()
{
    static std::unordered_set<LimitedRun*> runs;
    return runs;
}

// The editor's environment with `changes` ("NAME=value") put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('=') + 1);
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || std::string_view(change).substr(0, change.find('=') + 1) == name;
        if (!changed)
            environment.emplace_back(text);
    }
    environment.insert(environment.end(), changes.begin(), changes.end());
    return environment;
}

// Reads the guard's report from `fd` to its first line end: "started PID" or "failed ERRNO"; empty when the guard
// ended without one.
std::string ReadReport(int fd)
{
    std::string report;
    char buffer[64];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        report.append(buffer, static_cast<size_t>(got));
        if (report.find('\n') != std::string::npos)
            break;
    }
    return report.substr(0, report.find('\n'));
}

// Whether a pipe has bytes to read now.
bool HasMore(int fd)
{
    int waiting = 0;
    return ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0;
}

} // namespace

double CpuSecondsOf(pid_t pid, pid_t parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return -1;
    // The command name in brackets may hold blanks and brackets itself: the fields follow the last ")".
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After ")": state is field 3, the parent field 4; utime and stime are fields 14 and 15.
    if (parent > 0 && std::strtol(text.c_str() + close + 4, nullptr, 10) != parent)
        return -1;
    size_t at = close + 2;
    for (int field = 3; field < 14 && at != std::string::npos; ++field)
        at = text.find(' ', at) + 1;
    if (at == 0 || at >= text.size())
        return -1;
    char* end = nullptr;
    const unsigned long long user = std::strtoull(text.c_str() + at, &end, 10);
    const unsigned long long system = std::strtoull(end, nullptr, 10);
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    return static_cast<double>(user + system) / static_cast<double>(ticks > 0 ? ticks : 100);
}

LimitedRun::LimitedRun(const LimitedRunRequest& request, std::function<void(LimitedRunResult)> onEnd)
    : request_(request)
    , onEnd_(std::move(onEnd))
    , errorsEnd_(request.errorsKept)
{
    if (request_.guardPath.empty() || ::access(request_.guardPath.c_str(), X_OK) != 0)
        throw CommandError("Не найдена программа «" + std::string(kRunGuardName) + "» рядом с редактором ("
            + request_.guardPath + "): без неё проверка не запускает программы. Переустановите редактор.");
    std::vector<Pipe> pipes;
    const auto closeAll = [&pipes] {
        for (const Pipe& pipe : pipes)
            for (const int fd : {pipe.read, pipe.write})
                if (fd >= 0)
                    ::close(fd);
    };
    try {
        for (int made = 0; made < 3; ++made)
            pipes.push_back(MakePipe());
    } catch (...) {
        closeAll();
        throw;
    }
    Pipe& output = pipes[0];
    Pipe& errors = pipes[1];
    Pipe& report = pipes[2];
    // The report is read at once, waiting for it.
    ::fcntl(report.read, F_SETFL, 0);

    // The guard's words, then the program's. The guard gives the program the limits the kernel itself keeps,
    // should the editor be gone before the program ends: the CPU time (a little above the check's own limit) and
    // the size of any file the program writes (output.txt).
    const unsigned long long cpuSeconds
        = request_.cpuLimitSeconds > 0 ? static_cast<unsigned long long>(std::ceil(request_.cpuLimitSeconds)) + 2 : 0;
    std::vector<std::string> words{request_.guardPath, std::to_string(::getpid()), std::to_string(cpuSeconds),
        std::to_string(request_.outputLimit + 1), "--"};
    words.insert(words.end(), request_.argv.begin(), request_.argv.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = EnvironmentWith(request_.environment);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // posix_spawn rather than fork: it does not copy the editor's page tables, which costs milliseconds for every
    // test of a check.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request_.workFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request_.workFolder.c_str());
    posix_spawn_file_actions_addopen(
        &actions, 0, request_.inputPath.empty() ? "/dev/null" : request_.inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    posix_spawn_file_actions_adddup2(&actions, errors.write, 2);
    posix_spawn_file_actions_adddup2(&actions, report.write, 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ, SIGXCPU})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A group of its own, which the signals of the editor's terminal (Ctrl+C) do not reach: the editor ends the run.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_USEVFORK);
    const int failed = ::posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    for (int* fd : {&output.write, &errors.write, &report.write}) {
        ::close(*fd);
        *fd = -1;
    }
    if (failed != 0) {
        closeAll();
        pid_ = -1;
        throw CommandError("Не удалось запустить «" + std::string(kRunGuardName) + "»: " + std::strerror(failed)
            + ". Переустановите редактор.");
    }
    const std::string said = ReadReport(report.read);
    ::close(report.read);
    report.read = -1;
    const std::string started = "started ";
    if (said.compare(0, started.size(), started) == 0)
        programPid_ = static_cast<pid_t>(std::atol(said.c_str() + started.size()));
    if (programPid_ <= 0) {
        // The guard ends at once when the program could not be started.
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        pid_ = -1;
        closeAll();
        const std::string failedWord = "failed ";
        if (said.compare(0, failedWord.size(), failedWord) == 0)
            throw CommandError("Не удалось запустить «" + request_.argv[0]
                + "»: " + std::strerror(std::atoi(said.c_str() + failedWord.size()))
                + ". Проверьте папку JDK в «Настройка → Параметры».");
        throw CommandError(
            "Программа «" + std::string(kRunGuardName) + "» не запустила программу. Переустановите редактор.");
    }
    started_ = std::chrono::steady_clock::now();

    outputFd_ = output.read;
    errorsFd_ = errors.read;
    processFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    outputSource_ = g_unix_fd_add(outputFd_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
        reinterpret_cast<GUnixFDSourceFunc>(&LimitedRun::OnOutput), this);
    errorsSource_ = g_unix_fd_add(errorsFd_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
        reinterpret_cast<GUnixFDSourceFunc>(&LimitedRun::OnErrors), this);
    if (processFd_ >= 0)
        processSource_ = g_unix_fd_add(
            processFd_, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(&LimitedRun::OnProcessEnded), this);
    tickSource_ = g_timeout_add(kTickMilliseconds, &LimitedRun::OnTick, this);
    LiveRuns().insert(this);
}

LimitedRun::~LimitedRun()
{
    EndNow();
    for (int fd : {outputFd_, errorsFd_, processFd_})
        if (fd >= 0)
            ::close(fd);
}

void LimitedRun::EndNow()
{
    LiveRuns().erase(this);
    RemoveSources();
    if (pid_ > 0 && !collected_) {
        KillGroup();
        // The guard kills what is left and ends at once.
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
        collected_ = true;
    }
}

void LimitedRun::EndEveryRun()
{
    const std::unordered_set<LimitedRun*> runs = LiveRuns();
    // Every guard is told first, so that they all end their runs at the same time.
    for (LimitedRun* run : runs)
        run->KillGroup();
    for (LimitedRun* run : runs)
        run->EndNow();
}

void LimitedRun::RemoveSources()
{
    for (unsigned* source : {&outputSource_, &errorsSource_, &processSource_, &tickSource_}) {
        if (*source != 0)
            g_source_remove(*source);
        *source = 0;
    }
}

void LimitedRun::KillGroup()
{
    // Once collected, the number may belong to another program.
    if (pid_ > 0 && !collected_)
        ::kill(pid_, SIGTERM);
}

void LimitedRun::Stop()
{
    if (collected_)
        return;
    result_.end.stopped = true;
    KillGroup();
}

bool LimitedRun::ReadFrom(int fd, bool isOutput)
{
    char buffer[64 * 1024];
    for (int round = 0; round < 16; ++round) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return false;
        if (got < 0)
            return errno == EAGAIN || errno == EINTR;
        if (!isOutput) {
            errorsEnd_.Append(std::string_view(buffer, static_cast<size_t>(got)));
            continue;
        }
        std::string& kept = result_.output;
        const size_t room = request_.outputLimit > kept.size() ? request_.outputLimit - kept.size() : 0;
        kept.append(buffer, std::min(room, static_cast<size_t>(got)));
        if (static_cast<size_t>(got) > room) {
            // A program that prints without end would fill the memory: it ends here.
            result_.end.overOutput = true;
            KillGroup();
        }
    }
    return true;
}

int LimitedRun::OnOutput(int fd, unsigned, void* self)
{
    auto* run = static_cast<LimitedRun*>(self);
    if (run->ReadFrom(fd, true))
        return G_SOURCE_CONTINUE;
    run->outputSource_ = 0;
    return G_SOURCE_REMOVE;
}

int LimitedRun::OnErrors(int fd, unsigned, void* self)
{
    auto* run = static_cast<LimitedRun*>(self);
    if (run->ReadFrom(fd, false))
        return G_SOURCE_CONTINUE;
    run->errorsSource_ = 0;
    return G_SOURCE_REMOVE;
}

int LimitedRun::OnTick(void* self)
{
    auto* run = static_cast<LimitedRun*>(self);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - run->started_).count();
    // The program's own time: the guard's number would give only the guard's.
    const double cpu = run->request_.cpuLimitSeconds > 0 ? CpuSecondsOf(run->programPid_, run->pid_) : -1;
    const bool overCpu = cpu >= 0 && cpu > run->request_.cpuLimitSeconds;
    const bool overWall = run->request_.wallLimitSeconds > 0 && wall > run->request_.wallLimitSeconds;
    if ((overCpu || overWall) && !run->result_.end.overTime) {
        run->result_.end.overTime = true;
        run->KillGroup();
    }
    // Without a pidfd (an old kernel) the end is noticed here.
    if (run->processFd_ < 0) {
        int status = 0;
        rusage usage{};
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(run->pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == run->pid_) {
            ::wait4(run->pid_, &status, 0, &usage);
            run->result_.end.waitStatus = status;
            run->result_.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            run->tickSource_ = 0;
            run->Finish();
            return G_SOURCE_REMOVE;
        }
    }
    return G_SOURCE_CONTINUE;
}

int LimitedRun::OnProcessEnded(int, unsigned, void* self)
{
    auto* run = static_cast<LimitedRun*>(self);
    // The guard has ended: the program ended (its exit status and its CPU time, with that of whatever the guard
    // collected, are the guard's), and nothing it started is left.
    int status = 0;
    rusage usage{};
    const pid_t ended = ::wait4(run->pid_, &status, WNOHANG, &usage);
    if (ended == 0)
        return G_SOURCE_CONTINUE;
    run->processSource_ = 0;
    if (ended == run->pid_) {
        run->result_.end.waitStatus = status;
        run->result_.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }
    run->Finish();
    return G_SOURCE_REMOVE;
}

void LimitedRun::Finish()
{
    collected_ = true;
    LiveRuns().erase(this);
    result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    for (const int fd : {outputFd_, errorsFd_}) {
        if (fd < 0)
            continue;
        // Whatever is still in the pipe, up to the limits.
        while (ReadFrom(fd, fd == outputFd_) && !result_.end.overOutput && HasMore(fd)) { }
    }
    RemoveSources();
    result_.errors = errorsEnd_.Finish();
    result_.errorsCut = errorsEnd_.Cut();
    auto onEnd = std::move(onEnd_);
    onEnd(std::move(result_));
}

} // namespace tolvik
