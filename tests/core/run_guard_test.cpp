// Nothing of a limited run outlives it: the staged run guard, started by a program standing in for the editor
// (tests/support/run_owner.cpp), ends the program and whatever it started, in its group or out of it (setsid, a
// double fork), when the run ends and when the editor is ended by SIGTERM, SIGHUP (handled, as the editor handles
// them) or SIGKILL (which nothing in the editor can see). The run's exit status comes through the guard.
#include "support/processes.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tolvik {
namespace {

// The guard's and sh's arguments hold the marker too.
using tolvik::testing::SomeProcessHasArgument;

const std::string kGuard = std::string(TOLVIK_STAGE_DIR) + "/tolvik-run-guard";

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds timeout = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The stand-in editor running `script` with sh through a limited run; its standard output read line by line.
class RunOwner {
public:
    explicit RunOwner(const std::string& script)
    {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        std::vector<std::string> words{TOLVIK_RUN_OWNER, kGuard, "sh", "-c", script};
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        EXPECT_EQ(::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output_ = ends[0];
    }
    ~RunOwner()
    {
        if (pid_ > 0 && !collected_) {
            ::kill(pid_, SIGKILL);
            Collect();
        }
        ::close(output_);
    }

    // The next line it prints, without its end; empty at its end or after a generous timeout.
    std::string Line()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wanted{output_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wanted, 1, static_cast<int>(left.count())) <= 0)
                return "";
            char chunk[256];
            const ssize_t got = ::read(output_, chunk, sizeof chunk);
            if (got <= 0)
                return "";
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }
    pid_t Pid() const { return pid_; }
    int Collect()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        collected_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool collected_ = false;
};

// A word no other process has: a sleep of that many seconds.
std::string Marker(int row)
{
    return "1001." + std::to_string(::getpid()) + std::to_string(row);
}

TEST(RunGuardTest, NothingOfTheRunOutlivesTheEditorEndedBySignal)
{
    const int signals[] = {SIGTERM, SIGHUP, SIGKILL};
    int row = 0;
    for (const int signal : signals) {
        SCOPED_TRACE(strsignal(signal));
        const std::string marker = Marker(++row);
        // A sleeping program that has left its group and session, one started twice over, and the program itself.
        RunOwner owner("setsid sleep " + marker + " & (sleep " + marker + " &); exec sleep " + marker);
        const std::string started = owner.Line();
        ASSERT_EQ(started.rfind("started ", 0), 0u) << started;
        // Three sleeps, the guard and the program's sh until it turns into the last sleep.
        ASSERT_TRUE(WaitUntil([&] {
            int count = 0;
            DIR* proc = ::opendir("/proc");
            while (const dirent* entry = proc ? ::readdir(proc) : nullptr) {
                std::ifstream in(std::string("/proc/") + entry->d_name + "/cmdline", std::ios::binary);
                const std::string cmdline((std::istreambuf_iterator<char>(in)), {});
                count += cmdline == "sleep" + std::string(1, '\0') + marker + std::string(1, '\0');
            }
            if (proc)
                ::closedir(proc);
            return count == 3;
        })) << "the program did not start its sleeps";

        ::kill(owner.Pid(), signal);
        const int status = owner.Collect();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(WaitUntil([&] { return !SomeProcessHasArgument(marker); }))
            << "a process of the run outlived the editor";
    }
}

TEST(RunGuardTest, NothingOfTheRunOutlivesItsEndAndItsExitStatusComesThrough)
{
    const struct {
        std::string ending;
        int exitCode;
    } rows[] = {{"exit 0", 0}, {"exit 3", 3}};
    int row = 10;
    for (const auto& ending : rows) {
        SCOPED_TRACE(ending.ending);
        const std::string marker = Marker(++row);
        RunOwner owner("setsid sleep " + marker + " & (sleep " + marker + " &); " + ending.ending);
        const std::string started = owner.Line();
        ASSERT_EQ(started.rfind("started ", 0), 0u) << started;
        const std::string ended = owner.Line();
        ASSERT_EQ(ended.rfind("ended ", 0), 0u) << ended;
        const int status = std::stoi(ended.substr(6));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ending.exitCode) << status;
        EXPECT_EQ(owner.Collect(), 0);
        // The guard has collected everything before the run's end is reported (the stand-in, which names the
        // program too, is collected above).
        EXPECT_FALSE(SomeProcessHasArgument(marker)) << "a process the program started outlived the run";
    }
}

TEST(RunGuardTest, AProgramThatCannotBeStartedIsReportedAndLeavesNoGuard)
{
    const std::string marker = Marker(20);
    std::vector<std::string> words{TOLVIK_RUN_OWNER, kGuard, "/nonexistent/" + marker};
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string output;
    char chunk[512];
    for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(output.rfind("failed Не удалось запустить «/nonexistent/" + marker + "»", 0), 0u) << output;
    EXPECT_FALSE(SomeProcessHasArgument("/nonexistent/" + marker));
}

} // namespace
} // namespace tolvik
