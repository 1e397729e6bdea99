// Putting the desktop entry where the desktop shows it: the user's applications folder and the desktop folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

// Where the entry goes: the applications folder always, the desktop folder when there is one.
struct DesktopEntryPlaces {
    std::string applications; // the folder; made when missing
    std::string desktop; // the folder; empty: none
};

// The places for the user whose environment is given: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME (user-dirs.dirs is
// read from $XDG_CONFIG_HOME, or `home`/.config). Throws CommandError (Russian) when HOME is empty.
DesktopEntryPlaces DesktopEntryPlacesFor(
    const std::string& home, const std::string& xdgDataHome, const std::string& xdgConfigHome);

struct DesktopEntryInstall {
    std::string message; // for the message line: which files were written, or kept
    bool applicationsWritten = false; // the applications folder's entry was written (the menus should reread it)
};

// Writes the entry (`lines`) as kDesktopEntryName into each place. An entry already there with the same text is
// left as it is; one with another text (an older program folder, a hand edit) is replaced only when
// `replaceDifferent` answers true for its path. The desktop's copy is made executable, as desktops require of a
// launcher they are to trust. Throws CommandError (Russian) when a folder cannot be made or a file written; the
// entries written before stay.
DesktopEntryInstall InstallDesktopEntry(const std::vector<std::string>& lines, const DesktopEntryPlaces& places,
    const std::function<bool(const std::string& path)>& replaceDifferent);

// True for the program the Debian package installed (IsInstalledProgramFolder): the package brings its own menu
// entry, which starts the command on the PATH and opens .java files, and removes it when the package goes. An
// entry of this command's would be a second one in the menu, would take the .java files from it, and would stay
// behind after a purge, pointing at nothing.
bool PackageProvidesDesktopEntry(const std::string& appDir);

// What the shortcut command does for the installed program: writes nothing; an entry it wrote earlier for this
// program (`lines`, the text it writes) is removed from `places`, while one with another text is left alone.
// The message line's text: the package's entry is the one, and which old entries went. Throws CommandError
// (Russian) when an old entry cannot be removed.
std::string LeaveDesktopEntryToPackage(const std::vector<std::string>& lines, const DesktopEntryPlaces& places);

// The question asked before an entry with another text at `path` is replaced.
std::string ReplaceDesktopEntryQuestion(const std::string& path);

} // namespace tolvik
