// The documents folder from the environment or user-dirs.dirs.
#include "foundation/user_folders.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/text_lines.h"

namespace tolvik {

// Only the first line that starts exactly with `key="` counts, so "#" comment lines never match.
// Example: `XDG_DOCUMENTS_DIR="$HOME/Документы"` with home /home/pupil gives
// /home/pupil/Документы.
std::optional<std::string> UserDirsFolder(const std::string& fileText, const std::string& key, const std::string& home)
{
    const std::string prefix = key + "=\"";
    for (const std::string& line : SplitLines(fileText)) {
        if (line.compare(0, prefix.size(), prefix) != 0)
            continue;
        const auto closing = line.rfind('"');
        // The prefix ends in a quote, so rfind always finds one. When the only quote is the
        // opening one, the value has no closing quote.
        if (closing < prefix.size())
            return std::nullopt;
        std::string value = line.substr(prefix.size(), closing - prefix.size());
        // "$HOME" is replaced only as a whole path part; "$HOMEX/…" stays as written and is then
        // rejected as not absolute.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        // Empty or relative values give nothing rather than a folder relative to the working
        // directory.
        if (value.empty() || value[0] != '/')
            return std::nullopt;
        return WithoutFinalSlashes(value);
    }
    return std::nullopt;
}

std::string DocumentsFolderFor(const char* xdgDocumentsDir, const char* xdgConfigHome, const char* home)
{
    // A missing or relative HOME gives an empty result at once, whatever the other variables say.
    if (!home || home[0] != '/')
        return {};
    const std::string homeFolder = WithoutFinalSlashes(home);
    // A variable naming a folder that does not exist falls through to user-dirs.dirs.
    if (xdgDocumentsDir && xdgDocumentsDir[0] == '/' && DirectoryExists(xdgDocumentsDir))
        return WithoutFinalSlashes(xdgDocumentsDir);
    if (const auto configFolder = XdgBaseFolder(xdgConfigHome, home, ".config")) {
        const std::string userDirs = *configFolder + "/user-dirs.dirs";
        if (FileExists(userDirs)) {
            try {
                const auto documents = UserDirsFolder(ReadFileBytes(userDirs), "XDG_DOCUMENTS_DIR", homeFolder);
                // A documents line naming a missing folder falls back to home.
                if (documents && DirectoryExists(*documents))
                    return *documents;
            } catch (const CommandError&) {
                // An unreadable user-dirs.dirs is as good as none: home serves.
            }
        }
    }
    return homeFolder;
}

} // namespace tolvik
