// Candidate texts checked by the compile service, one "try" at a time.
#include "cause_finding/service_checker.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tolvik {

std::string TryMessage(
    long id, CheckMode mode, const std::string& folder, const std::string& fileName, const std::string& text)
{
    std::string message = Record("try", {std::to_string(id), mode == CheckMode::Parse ? "parse" : "attribute"});
    message += BlobRecord("folder", {}, folder);
    message += BlobRecord("file", {}, fileName);
    message += BlobRecord("source", {}, text);
    return message + kEndOfMessage;
}

CheckAnswer AnswerOf(const ProtocolMessage& message)
{
    CheckAnswer answer;
    if (message.records.empty() || message.Head().word != "checked")
        return answer;
    for (const ProtocolRecord* diagnostic : message.All("diagnostic")) {
        if (diagnostic->Field(0) != "ERROR")
            continue;
        answer.state = CheckAnswer::State::Error;
        answer.error.line = static_cast<int>(diagnostic->Number(1, 0));
        answer.error.column = static_cast<int>(std::max(0LL, diagnostic->Number(2, 1) - 1));
        answer.error.code = diagnostic->Field(5);
        return answer;
    }
    // A failed status without an error diagnostic (javac could not run at all) tells nothing.
    answer.state = message.Head().Number(1, -1) == 0 ? CheckAnswer::State::Clean : CheckAnswer::State::Unavailable;
    return answer;
}

ServiceChecker::ServiceChecker(
    int toService, int fromService, std::string folder, std::string fileName, int timeoutMilliseconds)
    : to_(toService)
    , from_(fromService)
    , folder_(std::move(folder))
    , fileName_(std::move(fileName))
    , timeout_(timeoutMilliseconds)
{
}

bool ServiceChecker::WriteAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(to_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

CheckAnswer ServiceChecker::Check(const std::string& text, CheckMode mode)
{
    if (broken_)
        return {};
    const long id = nextId_++;
    if (!WriteAll(TryMessage(id, mode, folder_, fileName_, text))) {
        broken_ = true;
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_);
    for (;;) {
        while (auto message = reader_.Next()) {
            if (message->Head().Field(0) == std::to_string(id))
                return AnswerOf(*message);
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                  .count();
        pollfd wanted{from_, POLLIN, 0};
        if (reader_.Failed() || left <= 0 || poll(&wanted, 1, static_cast<int>(left)) <= 0) {
            broken_ = true;
            return {};
        }
        char buffer[65536];
        const ssize_t got = read(from_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            broken_ = true;
            return {};
        }
        reader_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
    }
}

StartedService::StartedService(const std::string& java, const std::string& jar, const std::string& socket)
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<std::string> words = {java, "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-Xmx128m", "-Xshare:auto",
        "-jar", jar, "--socket", socket};
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&pid_, java.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (failed != 0) {
        pid_ = -1;
        close(input[1]);
        close(output[0]);
        return;
    }
    to_ = input[1];
    from_ = output[0];
    signal(SIGPIPE, SIG_IGN); // a service that ended makes a write fail instead of ending this process
}

StartedService::~StartedService()
{
    if (to_ >= 0)
        close(to_); // the service ends when its input ends
    if (from_ >= 0)
        close(from_);
    if (pid_ > 0) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) { }
    }
}

bool StartedService::WaitReady(int timeoutMilliseconds)
{
    if (from_ < 0)
        return false;
    // The message "ready 1" then "end"; read a byte at a time, so that nothing after it is taken from the checker.
    std::string message;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (message.size() < 5 || message.compare(message.size() - 5, 5, "\nend\n") != 0) {
        const bool firstLine = message.find('\n') != std::string::npos;
        if (firstLine && message.rfind("ready ", 0) != 0)
            return false;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                  .count();
        pollfd wanted{from_, POLLIN, 0};
        if (left <= 0 || poll(&wanted, 1, static_cast<int>(left)) <= 0)
            return false;
        char byte;
        if (read(from_, &byte, 1) != 1)
            return false;
        message += byte;
    }
    return message.rfind("ready ", 0) == 0;
}

} // namespace tolvik
