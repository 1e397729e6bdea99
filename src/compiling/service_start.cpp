// The compile service's java, command and socket folder.
#include "compiling/service_start.h"

#include "foundation/leftovers.h"
#include "foundation/own_files.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tolvik {

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string JavaBesideJavac(const std::string& jdkDir, const std::string& binSubdir, const std::string& pathVariable)
{
    std::string javac;
    if (!jdkDir.empty()) {
        javac = jdkDir + binSubdir + "javac";
    } else {
        const std::string found = FindExecutable("javac", pathVariable);
        if (found.empty())
            return {};
        char resolved[PATH_MAX];
        if (::realpath(found.c_str(), resolved) == nullptr)
            return {};
        javac = resolved;
    }
    if (!IsExecutableFile(javac))
        return {};
    const std::string java = DirectoryPart(javac) + "/java";
    return IsExecutableFile(java) ? java : std::string();
}

std::vector<std::string> ServiceCommand(const std::string& java, const std::string& jar, const std::string& socket)
{
    // C1 alone and the serial collector: a compile is short, and the editor and the pupil's programs share two
    // cores with it; 128 MB hold a school program's compile with room to spare.
    return {"nice", "-n", "10", java, "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC", "-Xmx128m", "-Xshare:auto", "-jar",
        jar, "--socket", socket};
}

std::string ServiceSocketIn(const std::string& folder, long processId, int start)
{
    const std::string path = folder + "compile-" + std::to_string(processId)
        + (start > 0 ? "-" + std::to_string(start) : std::string()) + ".sock";
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

std::string PrepareServiceFolder(const std::string& usualFolder)
{
    if (!usualFolder.empty() && MakeOwnFolder(usualFolder) == 0)
        return WithoutFinalSlashes(usualFolder) + "/";
    // Another user's folder (or a link to one) could hold a socket of theirs under our name, or read what we send.
    const std::string own = MakeFallbackFolder();
    if (!own.empty())
        RemoveAtExit(own);
    return own;
}

} // namespace tolvik
