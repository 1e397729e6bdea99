// The desktop entry that starts the editor from a desktop or a file manager, and opens .java files with it:
// tolvik-mini-exp.desktop in the user's applications folder (the menus read it there) and on the desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

extern const char* const kDesktopEntryName;

// The entry's fourteen lines (without line ends) for the program folder `appDir` (ending with "/"): the name
// "Tolvik-mini", Exec the program with "%f" (the file opened with it), MimeType the Java source type. With an
// ordinary folder the values are the plain paths; otherwise the values follow the Desktop Entry rules: the Exec
// program is quoted when it holds a reserved character, "%" is doubled, and "\" is escaped in every path value.
// Throws CommandError (Russian) when the folder holds a line break or another control character.
std::vector<std::string> DesktopEntryLines(const std::string& appDir);

// The Exec value for running the program at `path` with no arguments; newline, tab and carriage return are
// escaped.
std::string DesktopExecValue(const std::string& path);

// The folder whose entries the desktop's menus show: $XDG_DATA_HOME/applications, or
// `home`/.local/share/applications when XDG_DATA_HOME is empty or not an absolute path.
std::string ApplicationsFolder(const std::string& home, const std::string& xdgDataHome);

// The desktop folder named by `userDirs`, the text of user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Рабочий стол" or an
// absolute path); empty when it names none or names the home folder itself (no desktop of its own).
std::string DesktopFolderFromUserDirs(const std::string& userDirs, const std::string& home);

// The desktop folder to put the entry in: the one user-dirs.dirs names, else `home`/Desktop, else
// `home`/Рабочий стол; only one for which `isFolder` holds. Empty when there is none.
std::string DesktopFolder(
    const std::string& home, const std::string& userDirs, const std::function<bool(const std::string&)>& isFolder);

} // namespace tolvik
