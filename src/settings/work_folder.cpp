// Choosing the work folder.
#include "settings/work_folder.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"

namespace tolvik {
namespace {

constexpr const char* kRememberedFolderFile = "last-folder";

} // namespace

bool IsProgramOrSettingsFolder(const std::string& folder, const ProgramPlaces& places)
{
    // Both sides are brought to one final "/", so "/a/b" and "/a/b//" compare equal.
    const std::string candidate = WithoutFinalSlashes(folder) + "/";
    if (!places.AppDir.empty() && candidate == WithoutFinalSlashes(places.AppDir) + "/")
        return true;
    if (places.UserConfigDir.empty())
        return false;
    const std::string settings = WithoutFinalSlashes(places.UserConfigDir) + "/";
    // This is a prefix match on a path ending in "/". It covers the settings folder and everything
    // below it, but not a sibling such as "tolvik-mini-old/".
    return candidate.compare(0, settings.size(), settings) == 0;
}

std::string FolderForNewDocument(const std::string& remembered, const ProgramPlaces& places)
{
    if (!remembered.empty() && DirectoryExists(remembered) && !IsProgramOrSettingsFolder(remembered, places))
        return WithoutFinalSlashes(remembered) + "/";
    // The documents folder is not tested by IsProgramOrSettingsFolder, so it is taken even when it
    // is the program's folder.
    return places.DocumentsDir.empty() ? std::string() : WithoutFinalSlashes(places.DocumentsDir) + "/";
}

std::string RememberedFolder(const ProgramPlaces& places)
{
    const std::string file = places.UserConfigDir + kRememberedFolderFile;
    if (places.UserConfigDir.empty() || !FileExists(file))
        return {};
    try {
        std::string folder = ReadFileBytes(file);
        // This drops the single newline that RememberFolder appends.
        if (!folder.empty() && folder.back() == '\n')
            folder.pop_back();
        return folder;
    } catch (const CommandError&) {
        return {};
    }
}

void RememberFolder(const ProgramPlaces& places, const std::string& folder)
{
    // A nonzero result means the folders could not be made. Nothing is written and nothing is
    // reported.
    if (places.UserConfigDir.empty() || CreatePrivateFolders(places.UserConfigDir) != 0)
        return;
    try {
        WriteFileSafely(places.UserConfigDir + kRememberedFolderFile, folder + "\n");
    } catch (const CommandError&) {
    }
}

} // namespace tolvik
