// Starting, feeding, reading and ending the debugger's helper.
#include "debugging/helper_process.h"

#include "foundation/command_error.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tolvik {

HelperProcess::HelperProcess(
    const std::vector<std::string>& argv, std::function<void(const std::string&)> onOutput, std::function<void()> onEnd)
    : onOutput_(std::move(onOutput))
    , onEnd_(std::move(onEnd))
{
    int toHelper[2];
    int fromHelper[2];
    // O_CLOEXEC keeps these pipe ends out of the exec'd helper; the copies dup2 makes on
    // descriptors 0 and 1 lack the flag, so only those survive.
    if (::pipe2(toHelper, O_CLOEXEC) != 0)
        throw CommandError(std::string("Не удалось запустить отладчик: ") + std::strerror(errno));
    if (::pipe2(fromHelper, O_CLOEXEC) != 0) {
        ::close(toHelper[0]);
        ::close(toHelper[1]);
        throw CommandError(std::string("Не удалось запустить отладчик: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's standard input reads from toHelper and its standard output writes into
    // fromHelper; its standard error is inherited from the editor.
    posix_spawn_file_actions_adddup2(&actions, toHelper[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromHelper[1], 1);
    std::vector<char*> words;
    for (const auto& word : argv)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    // Needs a non-empty argv, since words[0] is the program looked up; posix_spawnp returns the
    // error number instead of setting errno, hence strerror(failed) below.
    const int failed = ::posix_spawnp(&pid_, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toHelper[0]);
    ::close(fromHelper[1]);
    input_ = toHelper[1];
    output_ = fromHelper[0];
    if (failed != 0) {
        ::close(input_);
        ::close(output_);
        pid_ = -1;
        throw CommandError(std::string("Не удалось запустить отладчик (") + argv[0] + "): " + std::strerror(failed));
    }
    // OnReadable gets `this` as its data; source_ keeps the id so the destructor can remove the
    // source before the object goes.
    source_ = g_unix_fd_add(output_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
        reinterpret_cast<GUnixFDSourceFunc>(&HelperProcess::OnReadable), this);
}

HelperProcess::~HelperProcess()
{
    // The source goes first, so no read callback can reach this object during or after its
    // destruction.
    if (source_ != 0)
        g_source_remove(source_);
    if (input_ >= 0)
        ::close(input_);
    if (output_ >= 0)
        ::close(output_);
    if (pid_ <= 0)
        return;
    // The helper ends the program and itself when its input ends: a moment is enough; then it is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

bool HelperProcess::Send(const std::string& bytes)
{
    // The toolkit ignores SIGPIPE (process_launcher.cpp gives it back to started programs): a write to a helper
    // that has gone fails with EPIPE instead of ending the editor.
    std::size_t written = 0;
    while (input_ >= 0 && written < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from `written`; an
        // interrupted write is retried, and any other failure or a zero-byte write returns false.
        const ssize_t n = ::write(input_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return input_ >= 0;
}

int HelperProcess::OnReadable(int fd, unsigned, void* self)
{
    auto* process = static_cast<HelperProcess*>(self);
    char buffer[65536];
    // One read of at most 64 KiB per wakeup; anything left makes the source fire again. A chunk
    // can end anywhere, even inside a message.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return G_SOURCE_CONTINUE;
    // Both end of file and a read error end the output; source_ is cleared because returning
    // G_SOURCE_REMOVE already removes the source, and the destructor must not remove it a second
    // time.
    if (n <= 0) {
        process->source_ = 0;
        // May destroy the process object.
        auto onEnd = process->onEnd_;
        onEnd();
        return G_SOURCE_REMOVE;
    }
    process->onOutput_(std::string(buffer, static_cast<std::size_t>(n)));
    return G_SOURCE_CONTINUE;
}

} // namespace tolvik
