// The staged compile service and client, for the tests and benchmarks that use them: the service started with the
// system's java as the editor starts it, its messages read from its standard output, and programs run in a folder
// with their standard output and error kept apart.
#pragma once

#include "compiling/protocol_records.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tolvik::testing {

using Variables = std::vector<std::pair<std::string, std::string>>; // set for the child; an empty value unsets

struct Printed {
    std::string out;
    std::string err;
    int status = -1;
    bool operator==(const Printed& other) const
    {
        return out == other.out && err == other.err && status == other.status;
    }
};

inline void SetVariables(const Variables& variables)
{
    for (const auto& [name, value] : variables) {
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
}

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs argv (looked up on the PATH) in folder; its output and error go through files in scratch.
inline Printed RunIn(const std::string& folder, const std::vector<std::string>& argv, const Variables& variables,
    const std::string& scratch)
{
    const std::string outFile = scratch + "/run.out";
    const std::string errFile = scratch + "/run.err";
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || none < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::dup2(none, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        SetVariables(variables);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    Printed printed;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        printed.status = WEXITSTATUS(status);
    printed.out = ReadWhole(outFile);
    printed.err = ReadWhole(errFile);
    return printed;
}

// The service as the editor runs it: its standard input and output are pipes held here.
class ServiceProcess {
public:
    ServiceProcess() = default;
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
    ~ServiceProcess() { Stop(); }

    // Starts the JAR and waits for its first message ("ready 1" or "unavailable"), which it gives.
    std::optional<ProtocolMessage> Start(const std::string& jar, const std::string& socket, const Variables& variables)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return std::nullopt;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(input[0], 0);
            ::dup2(output[1], 1);
            SetVariables(variables);
            ::execlp("java", "java", "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-Xmx128m", "-Xshare:auto", "-jar",
                jar.c_str(), "--socket", socket.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        requests_ = input[1];
        answers_ = output[0];
        return Next(std::chrono::seconds(180));
    }

    pid_t Pid() const { return pid_; }

    bool Send(const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t now = ::write(requests_, bytes.data() + sent, bytes.size() - sent);
            if (now < 0 && errno == EINTR)
                continue;
            if (now <= 0)
                return false;
            sent += static_cast<std::size_t>(now);
        }
        return true;
    }

    // The next message on the service's standard output; nullopt after the timeout or at its end.
    std::optional<ProtocolMessage> Next(std::chrono::seconds timeout = std::chrono::seconds(120))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (auto message = reader_.Next())
                return message;
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                      .count();
            pollfd watched{answers_, POLLIN, 0};
            if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0)
                return std::nullopt;
            char buffer[65536];
            const ssize_t got = ::read(answers_, buffer, sizeof buffer);
            if (got <= 0)
                return std::nullopt;
            reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
        }
    }

    // Kills the service at once, as a crash would.
    void Kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    // Ends the service as the editor's end does: its standard input closes. Gives its exit status (-1: killed).
    int Stop()
    {
        if (requests_ >= 0)
            ::close(requests_);
        requests_ = -1;
        int status = -1;
        if (pid_ > 0) {
            int raw = 0;
            for (int i = 0; i < 300; ++i) {
                if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
                    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                    pid_ = -1;
                    break;
                }
                ::usleep(100 * 1000);
            }
            if (pid_ > 0)
                Kill();
        }
        if (answers_ >= 0)
            ::close(answers_);
        answers_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int requests_ = -1;
    int answers_ = -1;
    MessageReader reader_;
};

} // namespace tolvik::testing
