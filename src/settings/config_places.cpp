// Choosing between the program folder and the user's folder for the program's own files.
#include "settings/config_places.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

namespace {

// True when the user may create and replace entries in `folder` (a read-only file system says no as well).
bool FolderWritable(const std::string& folder)
{
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

bool PathExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

std::string UserConfigDirFor(const char* xdgConfigHome, const char* home)
{
    const auto base = XdgBaseFolder(xdgConfigHome, home, ".config");
    return base ? *base + "/tolvik-mini/" : std::string();
}

std::string SystemConfigDir()
{
    return TOLVIK_SYSTEM_CONFIG_DIR "/";
}

bool IsInstalledProgramFolder(const std::string& appDir)
{
    return appDir == TOLVIK_INSTALLED_PROGRAM_DIR "/";
}

bool ProgramFolderTakes(const ProgramPlaces& places, const std::string& relativeName)
{
    if (places.AppDir.empty() || places.ProgramFolderShared || !FolderWritable(places.AppDir))
        return false;
    const std::string path = places.AppDir + relativeName;
    const std::string folder = DirectoryPart(path);
    // A subfolder that is missing stays the program folder's business: saving there fails as it always did.
    if (DirectoryExists(folder) && !FolderWritable(folder))
        return false;
    return !PathExists(path) || access(path.c_str(), W_OK) == 0;
}

std::string ConfigFileToRead(const ProgramPlaces& places, const std::string& relativeName)
{
    const std::string programCopy = places.AppDir + relativeName;
    if (ProgramFolderTakes(places, relativeName))
        return programCopy;
    // The user's own copy, then the teacher's class-wide default, then what was delivered beside the program.
    for (const std::string* folder : {&places.UserConfigDir, &places.SystemConfigDir}) {
        if (!folder->empty() && PathExists(*folder + relativeName))
            return *folder + relativeName;
    }
    return programCopy;
}

std::string ConfigFileToWrite(const ProgramPlaces& places, const std::string& relativeName)
{
    if (places.UserConfigDir.empty() || ProgramFolderTakes(places, relativeName))
        return places.AppDir + relativeName;
    const std::string userCopy = places.UserConfigDir + relativeName;
    const std::string folder = DirectoryPart(userCopy);
    if (const int err = CreatePrivateFolders(folder))
        throw CommandError("Не удалось создать папку настроек \"" + folder + "\": " + std::strerror(err)
            + ". Проверьте, что домашняя папка доступна для записи и на диске есть место.");
    return userCopy;
}

} // namespace tolvik
