// The compile client: started by the run script, the panel's run, the check on tests and the JAR build where they
// started javac. It asks the editor's warm compile service (docs/compile-service.md) to compile and prints exactly
// what javac would have printed, ending with javac's exit status, so that the terminal and the error capture see
// what they saw with the cold javac, only sooner.
//
//   tolvik-compile --socket PATH --javac JAVAC -- [javac arguments...]
//
// JAVAC is a path or a name looked up on PATH. The client runs that javac itself, with the same arguments, when the
// service cannot do the compile: no socket, a socket that is not the user's own (or in a folder others can write
// to), a refused connection, a service of another user, an answer "fallback" or "error", a broken connection, or no
// answer within 20 s. Nothing is printed before the whole answer has arrived, so running javac after a failure
// never prints anything twice. No shell is ever involved: the arguments go to javac as they came.
#include "compiling/protocol_records.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUsageError = 2; // javac's own status for bad arguments
constexpr int kCannotStartJavac = 127;
constexpr auto kLongestWait = std::chrono::seconds(20);

// What changes what javac does or prints; the service compares them with its own or resolves them.
constexpr const char* kVariables[] = {
    "CLASSPATH", "LANG", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS", "JDK_JAVA_OPTIONS"};

struct Invocation {
    std::string socket;
    std::string javac;
    std::vector<char*> arguments; // javac's, as given
};

bool ParseInvocation(int argc, char** argv, Invocation& invocation)
{
    int at = 1;
    for (; at < argc; ++at) {
        const std::string word = argv[at];
        if (word == "--") {
            ++at;
            break;
        }
        if (at + 1 >= argc)
            return false;
        if (word == "--socket")
            invocation.socket = argv[++at];
        else if (word == "--javac")
            invocation.javac = argv[++at];
        else
            return false;
    }
    if (invocation.javac.empty())
        return false;
    invocation.arguments.assign(argv + at, argv + argc);
    return true;
}

// execv, with the PATH search of execvp but without its retry through /bin/sh for a file that is not a program.
[[noreturn]] void RunColdJavac(const Invocation& invocation)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(invocation.javac.c_str()));
    argv.insert(argv.end(), invocation.arguments.begin(), invocation.arguments.end());
    argv.push_back(nullptr);
    int error = ENOENT;
    if (invocation.javac.find('/') != std::string::npos) {
        ::execv(invocation.javac.c_str(), argv.data());
        error = errno;
    } else {
        const char* path = std::getenv("PATH");
        const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= folders.size()) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            const std::string folder = folders.substr(start, end - start);
            const std::string candidate = (folder.empty() ? "." : folder) + "/" + invocation.javac;
            ::execv(candidate.c_str(), argv.data());
            if (errno != ENOENT && errno != ENOTDIR)
                error = errno;
            start = end + 1;
        }
    }
    std::fprintf(stderr, "Не удалось запустить компилятор %s: %s. Проверьте путь к JDK в настройках.\n",
        invocation.javac.c_str(), std::strerror(error));
    std::exit(kCannotStartJavac);
}

// The socket must be the user's own, in a folder no one else can write to (else another user could have put a socket
// of their own in its place between this check and the connection; the peer's user id is checked after it as well).
bool SocketIsOwn(const std::string& socketPath)
{
    struct stat socketState { };
    if (::lstat(socketPath.c_str(), &socketState) != 0 || !S_ISSOCK(socketState.st_mode)
        || socketState.st_uid != ::geteuid())
        return false;
    const std::size_t slash = socketPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
        : slash == 0                                      ? std::string("/")
                                                          : socketPath.substr(0, slash);
    struct stat folderState { };
    return ::lstat(folder.c_str(), &folderState) == 0 && S_ISDIR(folderState.st_mode)
        && folderState.st_uid == ::geteuid() && (folderState.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

int Connect(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // Non-blocking: a service whose backlog is full answers EAGAIN at once instead of keeping the pupil waiting.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

bool Wait(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, MillisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

std::optional<tolvik::ProtocolMessage> ReceiveAnswer(int fd, Clock::time_point deadline)
{
    tolvik::MessageReader reader;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            reader.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
            if (reader.Failed())
                return std::nullopt;
            if (auto message = reader.Next())
                return message;
            continue;
        }
        if (got == 0)
            return std::nullopt;
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && Wait(fd, POLLIN, deadline))
            continue;
        return std::nullopt;
    }
}

std::string Request(const Invocation& invocation)
{
    std::string request = tolvik::Record("compile", {"1"});
    std::vector<char> folder(PATH_MAX + 1);
    if (::getcwd(folder.data(), folder.size()) == nullptr)
        return {};
    request += tolvik::BlobRecord("folder", {}, folder.data());
    for (const char* name : kVariables)
        if (const char* value = std::getenv(name))
            request += tolvik::BlobRecord("env", {}, std::string(name) + "=" + value);
    for (const char* argument : invocation.arguments)
        request += tolvik::BlobRecord("arg", {}, argument);
    return request + tolvik::kEndOfMessage;
}

void WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return; // the terminal is gone; javac could not have printed either
        written += static_cast<std::size_t>(now);
    }
}

// javac's output and status from the service; false when it answered anything else (fallback, error, …).
bool PrintAnswer(const tolvik::ProtocolMessage& answer, int& status)
{
    const tolvik::ProtocolRecord* out = nullptr;
    const tolvik::ProtocolRecord* err = nullptr;
    const tolvik::ProtocolRecord* exit = nullptr;
    for (const tolvik::ProtocolRecord& record : answer.records) {
        if (record.word == "stdout")
            out = &record;
        else if (record.word == "stderr")
            err = &record;
        else if (record.word == "exit")
            exit = &record;
        else if (record.word == "fallback" || record.word == "error")
            return false;
    }
    if (out == nullptr || err == nullptr || exit == nullptr || !out->blob || !err->blob)
        return false;
    status = static_cast<int>(exit->Number(0, -1));
    if (status < 0 || status > 255)
        return false;
    WriteAll(STDOUT_FILENO, *out->blob);
    WriteAll(STDERR_FILENO, *err->blob);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Invocation invocation;
    if (!ParseInvocation(argc, argv, invocation)) {
        std::fputs("Использование: tolvik-compile --socket СОКЕТ --javac JAVAC -- [аргументы javac...]\n", stderr);
        return kUsageError;
    }
    if (invocation.socket.empty() || !SocketIsOwn(invocation.socket))
        RunColdJavac(invocation);
    const std::string request = Request(invocation);
    if (request.empty())
        RunColdJavac(invocation);
    const Clock::time_point deadline = Clock::now() + kLongestWait;
    int status = 0;
    {
        Descriptor connection(Connect(invocation.socket));
        if (connection.Get() < 0 || !SendAll(connection.Get(), request, deadline))
            RunColdJavac(invocation);
        ::shutdown(connection.Get(), SHUT_WR);
        const std::optional<tolvik::ProtocolMessage> answer = ReceiveAnswer(connection.Get(), deadline);
        if (!answer || !PrintAnswer(*answer, status))
            RunColdJavac(invocation);
    }
    return status;
}
