// Looking a program up as the shell does, without starting it.
#include "foundation/program_lookup.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat info;
    // stat follows symbolic links, so a link to an executable counts. S_ISREG rules out folders,
    // whose x bit would otherwise pass the access check.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string FindExecutable(const std::string& name, const std::string& pathVariable)
{
    if (name.empty())
        return {};
    // A name with "/" is used as it stands, relative to the current folder, and is never searched
    // on the PATH.
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    size_t start = 0;
    // The `<=` lets the entry after the last ':' be visited, even when empty: "/bin:" tries "/bin"
    // and then ".". An empty `pathVariable` is one empty entry, so only "." is tried.
    while (start <= pathVariable.size()) {
        size_t end = pathVariable.find(':', start);
        if (end == std::string::npos)
            end = pathVariable.size();
        std::string folder = pathVariable.substr(start, end - start);
        if (folder.empty())
            folder = "."; // an empty PATH entry means the current folder, as in the shell
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

bool IsInstalledOn(const std::string& name, const std::string& pathVariable)
{
    return !FindExecutable(name, pathVariable).empty();
}

bool IsInstalled(const std::string& name)
{
    const char* path = std::getenv("PATH");
    return IsInstalledOn(name, path ? path : "");
}

std::string JdkRootOnPath(const std::string& tool, const std::string& pathVariable)
{
    const std::string found = FindExecutable(tool, pathVariable);
    if (found.empty())
        return {};
    std::error_code error;
    // canonical resolves every link, so two parent steps go from ".../jdk/bin/javac" to ".../jdk";
    // a failure to resolve gives empty.
    const std::filesystem::path real = std::filesystem::canonical(found, error);
    return error ? std::string() : real.parent_path().parent_path().string();
}

} // namespace tolvik
