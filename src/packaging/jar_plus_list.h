// The Jar+ list of extra files and folders for the JAR, and its file file_dir.ini: one entry per line, in list
// order, empty lines included.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The list's file name; commands read and write it in the folder that is current.
extern const char* const kJarPlusFileName;

// The entries of a file_dir.ini text; lines may end with LF, CR LF or CR.
std::vector<std::string> JarPlusItemsFromText(const std::string& bytes);

// The file's text: every entry followed by LF; an empty list gives an empty text.
std::string JarPlusText(const std::vector<std::string>& items);

// Why `item` cannot be a Jar+ entry (Russian, "имя …"), or empty when it can: jar would read a name that starts
// with "-" as an option and one that starts with "@" as a file of arguments, and file_dir.ini keeps one entry
// per line, so a line break or another control character cannot be in one. An empty entry is harmless.
std::string JarPlusItemProblem(const std::string& item);

// The entries of the file at `path`, or nothing when there is no such file. Throws CommandError when the file
// exists but cannot be read, or when an entry cannot be one (JarPlusItemProblem): the message names its line.
std::optional<std::vector<std::string>> ReadJarPlusFile(const std::string& path);

// The folder a program's Jar+ list belongs to: the folder of `currentFile`, absolute, without a trailing "/";
// empty for a program that has no file yet.
std::string JarPlusFolderOf(const std::string& currentFile);

// The entry for a file or folder picked to go into the JAR of the program in `programFolder`: its path relative to
// that folder ("data.txt", "res/pic.png"), since jar takes names relative to the folder it runs in. Throws
// CommandError (Russian) when the path lies outside the folder, is the folder itself, or makes an entry jar would
// misread (JarPlusItemProblem).
std::string NewJarPlusItemIn(const std::string& programFolder, const std::string& pickedPath);

} // namespace tolvik
