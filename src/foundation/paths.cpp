// Path texts: directory and file-name parts, absolute paths, the current directory and the executable.
#include "foundation/paths.h"

#include "foundation/command_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits.h>
#include <unistd.h>

namespace tolvik {

// Splits at the last "/", so a trailing slash counts: "a/b/" gives "a/b", "a/b/c.java" gives
// "a/b", "/x" gives "/".
std::string DirectoryPart(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string WithoutFinalSlashes(std::string path)
{
    // The size check keeps one character, so "///" and "/" both end as "/", while "a//" becomes
    // "a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::optional<std::string> XdgBaseFolder(const char* value, const char* home, const char* underHome)
{
    // Joined with "/" and a name, so the root folder becomes "" rather than "/" (which would give "//name").
    const auto withoutSlashes = [](const std::string& folder) {
        const std::string trimmed = WithoutFinalSlashes(folder);
        return trimmed == "/" ? std::string() : trimmed;
    };
    // A relative value is skipped, not rejected, so it falls through to `home`: value "cfg", home
    // "/home/u/", underHome ".config" give "/home/u/.config"; home "/" gives "/.config" through
    // the lambda's "".
    if (value && value[0] == '/')
        return withoutSlashes(value);
    if (home && home[0] == '/')
        return withoutSlashes(home) + "/" + underHome;
    return std::nullopt;
}

std::string FileNamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MakeAbsolute(const std::string& path, const std::string& base)
{
    if (path.empty())
        return path;
    std::filesystem::path result(path);
    // Only a relative path takes `base`. For example, "../b.java" against "/p/src" joins to
    // "/p/src/../b.java" and normalizes to "/p/b.java".
    if (result.is_relative())
        result = std::filesystem::path(base) / result;
    std::string text = result.lexically_normal().string();
    // lexically_normal keeps a trailing separator for "dir/."; a file path never wants one.
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer))
        throw CommandError(std::string("Не удалось определить текущую папку: ") + std::strerror(errno));
    return buffer;
}

void ChangeDirectory(const std::string& folder)
{
    if (chdir(folder.c_str()) != 0)
        throw CommandError("Не удалось перейти в папку \"" + folder + "\": " + std::strerror(errno));
}

std::string ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the text is built from the returned length; one byte
    // is held back from the buffer.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension)
{
    // Only the file-name part is searched for a dot, so "v1.2/Main" still gets ".java", while
    // ".hidden" and "Main.java" stay as they are.
    if (path.empty() || FileNamePart(path).find('.') != std::string::npos)
        return path;
    return path + extension;
}

} // namespace tolvik
