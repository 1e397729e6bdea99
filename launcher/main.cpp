// The launcher placed beside a finished program ("Запуск", and "Запускfx" for JavaFX programs): reads init.ini
// from its own folder and starts java on the program's main class in that folder, which becomes the program.
#include "packaging/launch_plan.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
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

std::string OwnFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    return slash == 0 ? "/" : exe.substr(0, slash);
}

bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string folder = OwnFolder();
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

    // The program reads and writes its files beside itself, wherever the launcher was started from.
    if (chdir(folder.c_str()) != 0)
        return Fail("не удалось перейти в папку " + folder + " (" + std::strerror(errno) + ")", kStartFailed);
    std::vector<char*> words;
    for (auto& argument : arguments)
        words.push_back(argument.data());
    words.push_back(nullptr);
    // java replaces the launcher, so the program's exit code is the launcher's.
    execvp(words[0], words.data());
    return Fail("не удалось запустить " + arguments[0] + " (" + std::strerror(errno) + ")", kStartFailed);
}
