// The launcher placed beside a finished program ("Запуск", and "Запускfx" for JavaFX programs): reads init.ini
// from its own folder and starts java on the program's main class in that folder, which becomes the program. A
// console program double-clicked in a file manager is started in a terminal window that stays open until Enter,
// so that the pupil sees its questions, output and errors.
#include "foundation/command_error.h"
#include "packaging/launch_plan.h"
#include "packaging/launch_terminal.h"
#include "running/process_object.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

#ifdef TOLVIK_LAUNCHER_JAVAFX
const bool kJavaFx = true;
const char kName[] = "Запускfx";
#else
const bool kJavaFx = false;
const char kName[] = "Запуск";
#endif

// Exit codes of a launch that never reached java.
const int kSettingsFailed = 2;
const int kStartFailed = 127;

int Fail(const std::string& text, int code)
{
    std::cerr << kName << ": " << text << "\n";
    return code;
}

std::string OwnPath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    return std::string(path, static_cast<size_t>(length));
}

std::string FolderOf(const std::string& exe)
{
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<char*> Words(std::vector<std::string>& arguments)
{
    std::vector<char*> words;
    for (auto& argument : arguments)
        words.push_back(argument.data());
    words.push_back(nullptr);
    return words;
}

// Inside the terminal the launcher opened: java runs as a child, and the window stays until Enter, also when java
// could not be started, so that every message can be read.
int RunAndWaitForEnter(std::vector<std::string>& arguments)
{
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> words = Words(arguments);
        execvp(words[0], words.data());
        std::cerr << kName << ": не удалось запустить " << arguments[0] << " (" << std::strerror(errno) << ")\n";
        _exit(kStartFailed);
    }
    int status = 0;
    if (child < 0) {
        std::cerr << kName << ": не удалось запустить " << arguments[0] << " (" << std::strerror(errno) << ")\n";
        status = kStartFailed << 8;
    } else {
        // Ctrl+C stops the program, not this wait: the window still says how the program ended.
        signal(SIGINT, SIG_IGN);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }
    std::cout << "\n" << tolvik::ProgramEndedLine(status) << std::flush;
    std::string line;
    std::getline(std::cin, line);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = OwnPath();
    const std::string folder = FolderOf(self);
    if (folder.empty())
        return Fail("не удалось узнать свою папку", kSettingsFailed);
    const std::string settingsPath = (folder == "/" ? "" : folder) + "/init.ini";
    std::ifstream file(settingsPath, std::ios::binary);
    if (!file)
        return Fail("не найден файл настроек " + settingsPath + " (" + std::strerror(errno) + ")", kSettingsFailed);
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return Fail("не удалось прочитать " + settingsPath, kSettingsFailed);

    const auto parsed = tolvik::ParseLaunchSettings(text.str(), kJavaFx);
    if (const auto* error = std::get_if<std::string>(&parsed))
        return Fail("файл настроек " + settingsPath + ": " + *error, kSettingsFailed);
    const auto& settings = std::get<tolvik::LaunchSettings>(parsed);

    const bool jarPresent = IsFile(folder + "/" + tolvik::JarNameFor(settings.mainClass));
    const std::vector<std::string> extra(argv + 1, argv + argc);
    std::vector<std::string> arguments = tolvik::LaunchArguments(settings, folder, jarPresent, extra);

    const bool markSet = !tolvik::EnvironmentValue(tolvik::kInTerminalMark).empty();
    const bool fromTerminal = isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
    const bool hasDisplay
        = !tolvik::EnvironmentValue("DISPLAY").empty() || !tolvik::EnvironmentValue("WAYLAND_DISPLAY").empty();
    const tolvik::LaunchWay way = tolvik::ChooseLaunchWay(settings, markSet, fromTerminal, hasDisplay);
    if (way == tolvik::LaunchWay::OpenTerminal) {
        try {
            std::vector<std::string> terminal = tolvik::TerminalLaunchArguments(
                settings, self, extra, tolvik::EnvironmentValue("DESKTOP_SESSION"), tolvik::EnvironmentValue("PATH"));
            std::vector<char*> words = Words(terminal);
            execv(words[0], words.data());
            Fail("не удалось открыть терминал " + terminal[0] + " (" + std::strerror(errno) + ")", 0);
        } catch (const tolvik::CommandError& error) {
            Fail(error.what(), 0);
        }
        // Without a terminal the program still runs; only its console output is not seen.
    }
    unsetenv(tolvik::kInTerminalMark);

    // The program reads and writes its files beside itself, wherever the launcher was started from.
    if (chdir(folder.c_str()) != 0)
        return Fail("не удалось перейти в папку " + folder + " (" + std::strerror(errno) + ")", kStartFailed);
    if (way == tolvik::LaunchWay::InOwnTerminal)
        return RunAndWaitForEnter(arguments);
    std::vector<char*> words = Words(arguments);
    // java replaces the launcher, so the program's exit code is the launcher's.
    execvp(words[0], words.data());
    return Fail("не удалось запустить " + arguments[0] + " (" + std::strerror(errno) + ")", kStartFailed);
}
