// The compile service's process on the GLib main loop: started, read, written, watched and ended without waiting.
#include "compiling/compile_service.h"

#include "compiling/service_start.h"
#include "compiling/typing_check_rules.h"
#include "foundation/file_queries.h"
#include "foundation/leftovers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tolvik {

namespace {

void MakeNonBlockingPrivate(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// The keepers there are, for EndEveryService. Main thread only.
std::set<CompileServiceKeeper*>& Keepers()
{
    static std::set<CompileServiceKeeper*> keepers;
    return keepers;
}

void RemoveSource(unsigned& source)
{
    if (source != 0)
        g_source_remove(source);
    source = 0;
}

} // namespace

CompileServiceKeeper::CompileServiceKeeper(const AppState& state, CompileServiceHost& host, std::string socketFolder)
    : state_(state)
    , host_(host)
    , socketFolder_(std::move(socketFolder))
{
    // The longest name a later start will use must fit too.
    if (!socketFolder_.empty() && !ServiceSocketIn(socketFolder_, static_cast<long>(getpid()), 999999).empty())
        socketPath_ = ServiceSocketIn(socketFolder_, static_cast<long>(getpid()));
    Keepers().insert(this);
}

void CompileServiceKeeper::EndEveryService()
{
    for (CompileServiceKeeper* keeper : Keepers())
        keeper->Stop();
}

CompileServiceKeeper::~CompileServiceKeeper()
{
    Keepers().erase(this);
    Stop();
    for (const auto& [pid, source] : exitWatches_) {
        (void)pid;
        g_source_remove(source);
    }
    RemoveSocket();
}

bool CompileServiceKeeper::SwitchedOn() const
{
    return IsOn(state_.FastCompile) && !socketPath_.empty();
}

std::string CompileServiceKeeper::JavaNow() const
{
    // Without its JAR (a build without the helpers) there is nothing to start: the cold javac does the work.
    if (!FileExists(state_.AppDir + kCompileServiceJar))
        return {};
    const char* path = std::getenv("PATH");
    return JavaBesideJavac(state_.JdkDir, state_.BinSubdir, path ? path : "");
}

void CompileServiceKeeper::FirstPaintDone()
{
    Do(life_.FirstPaintDone(SwitchedOn(), JavaNow()));
}

void CompileServiceKeeper::SettingsChanged()
{
    Do(life_.SettingsChanged(SwitchedOn(), JavaNow()));
}

void CompileServiceKeeper::Do(ServiceAction action)
{
    switch (action) {
    case ServiceAction::None:
        break;
    case ServiceAction::Start:
        Start();
        break;
    case ServiceAction::Stop:
        Stop();
        break;
    case ServiceAction::Restart:
        Stop();
        Start();
        break;
    }
    Announce();
}

void CompileServiceKeeper::RemoveSocket()
{
    if (socketPath_.empty())
        return;
    unlink(socketPath_.c_str());
    KeepAtExit(socketPath_);
}

void CompileServiceKeeper::Start()
{
    // A name of its own: the service before it removes its socket when it ends, maybe after this one has made it.
    socketPath_ = ServiceSocketIn(socketFolder_, static_cast<long>(getpid()), starts_++);
    RemoveAtExit(socketPath_);
    const std::vector<std::string> command
        = ServiceCommand(life_.Java(), state_.AppDir + kCompileServiceJar, socketPath_);
    std::vector<char*> argv;
    for (const auto& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Both pipes close-on-exec on the editor's side: no program the editor starts later holds the service's input
    // open, so it ends when the editor does.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        for (const int fd : {input[0], input[1], output[0], output[1]})
            if (fd >= 0)
                close(fd);
        Do(life_.StartFailed(ServiceLife::Clock::now()));
        return;
    }
    // posix_spawn rather than fork: it does not copy the editor's page tables, which would stall the window for
    // milliseconds right after its first paint. Its error stream is the editor's own: the service writes there only
    // what a developer would want to read.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A group of its own: a Ctrl+C in the editor's terminal ends the editor, and the editor's end ends the service.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_USEVFORK);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);
    if (failed != 0) {
        close(input[1]);
        close(output[0]);
        Do(life_.StartFailed(ServiceLife::Clock::now()));
        return;
    }
    pid_ = pid;
    inputFd_ = input[1];
    outputFd_ = output[0];
    MakeNonBlockingPrivate(inputFd_);
    MakeNonBlockingPrivate(outputFd_);
    started_ = false;
    pending_.clear();
    awaited_ = 0;
    reader_ = MessageReader();
    unavailableReason_.clear();
    life_.Started();
    outputSource_ = g_unix_fd_add(outputFd_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
        reinterpret_cast<GUnixFDSourceFunc>(&CompileServiceKeeper::OnOutput), this);
    exitWatches_.emplace_back(
        pid_, g_child_watch_add(pid_, reinterpret_cast<GChildWatchFunc>(&CompileServiceKeeper::OnExited), this));
}

void CompileServiceKeeper::CloseChannels()
{
    RemoveSource(outputSource_);
    RemoveSource(inputSource_);
    RemoveSource(overdueSource_);
    if (inputFd_ >= 0)
        close(inputFd_);
    if (outputFd_ >= 0)
        close(outputFd_);
    inputFd_ = outputFd_ = -1;
    pending_.clear();
    awaited_ = 0;
}

void CompileServiceKeeper::Stop()
{
    // Its standard input closing is enough for it to end; the signal makes sure of a service that hangs.
    CloseChannels();
    if (pid_ > 0)
        kill(pid_, SIGTERM);
    pid_ = -1;
    // One killed leaves its socket behind.
    RemoveSocket();
}

int CompileServiceKeeper::OnOutput(int fd, unsigned condition, void* self)
{
    auto* keeper = static_cast<CompileServiceKeeper*>(self);
    // A broken start line or answer ends this process (and may start another, with other pipes): then nothing more
    // is read from this one.
    const pid_t reading = keeper->pid_;
    char buffer[64 * 1024];
    bool ended = false;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            keeper->reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    while (auto message = keeper->reader_.Next()) {
        if (!keeper->started_) {
            keeper->ReadStart(*message);
            if (keeper->pid_ != reading)
                return G_SOURCE_REMOVE;
            continue;
        }
        if (keeper->onTryAnswer && keeper->onTryAnswer(*message)) {
            if (keeper->pid_ != reading)
                return G_SOURCE_REMOVE;
            continue;
        }
        if (keeper->awaited_ > 0)
            --keeper->awaited_;
        RemoveSource(keeper->overdueSource_);
        if (keeper->awaited_ > 0)
            keeper->overdueSource_ = g_timeout_add_seconds(static_cast<unsigned>(kLongestCheck.count()),
                reinterpret_cast<GSourceFunc>(&CompileServiceKeeper::OnCheckOverdue), keeper);
        if (keeper->onAnswer)
            keeper->onAnswer(*message);
        if (keeper->pid_ != reading)
            return G_SOURCE_REMOVE;
    }
    if (keeper->reader_.Failed()) {
        keeper->outputSource_ = 0;
        keeper->Do(keeper->life_.Hangs(ServiceLife::Clock::now()));
        return G_SOURCE_REMOVE;
    }
    if (ended || (condition & (G_IO_HUP | G_IO_ERR)) != 0) {
        // Its end is learnt from the process itself (OnExited); nothing more comes from here.
        keeper->outputSource_ = 0;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

void CompileServiceKeeper::ReadStart(const ProtocolMessage& message)
{
    const ProtocolRecord& head = message.Head();
    started_ = true;
    if (head.word == "ready") {
        life_.Ready();
        Announce();
    } else if (head.word == "unavailable") {
        // It ends by itself; the reason is kept for whoever asks why the compiles stay cold.
        unavailableReason_ = head.blob ? *head.blob : std::string();
        life_.Unavailable();
        Announce();
    } else {
        Do(life_.Hangs(ServiceLife::Clock::now()));
    }
}

bool CompileServiceKeeper::Send(const std::string& message)
{
    if (!life_.IsReady() || inputFd_ < 0)
        return false;
    pending_ += message;
    if (awaited_++ == 0) {
        RemoveSource(overdueSource_);
        overdueSource_ = g_timeout_add_seconds(static_cast<unsigned>(kLongestCheck.count()),
            reinterpret_cast<GSourceFunc>(&CompileServiceKeeper::OnCheckOverdue), this);
    }
    WritePending();
    return true;
}

bool CompileServiceKeeper::SendTry(const std::string& message)
{
    if (!life_.IsReady() || inputFd_ < 0)
        return false;
    pending_ += message;
    WritePending();
    return true;
}

void CompileServiceKeeper::WritePending()
{
    while (!pending_.empty()) {
        const ssize_t written = write(inputFd_, pending_.data(), pending_.size());
        if (written > 0) {
            pending_.erase(0, static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (inputSource_ == 0)
                inputSource_ = g_unix_fd_add(inputFd_, static_cast<GIOCondition>(G_IO_OUT | G_IO_ERR | G_IO_HUP),
                    reinterpret_cast<GUnixFDSourceFunc>(&CompileServiceKeeper::OnInputReady), this);
            return;
        }
        // The service has gone (EPIPE): its end is learnt from the process.
        pending_.clear();
        break;
    }
    RemoveSource(inputSource_);
}

int CompileServiceKeeper::OnInputReady(int, unsigned, void* self)
{
    auto* keeper = static_cast<CompileServiceKeeper*>(self);
    keeper->inputSource_ = 0;
    keeper->WritePending();
    return G_SOURCE_REMOVE;
}

void CompileServiceKeeper::OnExited(int pid, int, void* self)
{
    auto* keeper = static_cast<CompileServiceKeeper*>(self);
    for (auto at = keeper->exitWatches_.begin(); at != keeper->exitWatches_.end(); ++at) {
        if (at->first == pid) {
            keeper->exitWatches_.erase(at);
            break;
        }
    }
    // One the keeper ended itself (a restart, the switch) is no death.
    if (pid != keeper->pid_)
        return;
    keeper->CloseChannels();
    keeper->pid_ = -1;
    keeper->RemoveSocket();
    keeper->Do(keeper->life_.Died(ServiceLife::Clock::now()));
}

int CompileServiceKeeper::OnCheckOverdue(void* self)
{
    auto* keeper = static_cast<CompileServiceKeeper*>(self);
    keeper->overdueSource_ = 0;
    keeper->Do(keeper->life_.Hangs(ServiceLife::Clock::now()));
    return G_SOURCE_REMOVE;
}

void CompileServiceKeeper::Announce()
{
    CompileTool tool;
    const std::string client = state_.AppDir + kCompileClientName;
    if (life_.IsReady() && FileExists(client))
        tool = {client, socketPath_};
    if (tool != announced_) {
        announced_ = tool;
        host_.UseCompileTool(tool);
    }
    if (onStateChanged)
        onStateChanged();
}

} // namespace tolvik
