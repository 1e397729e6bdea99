// Path texts as the commands build them: by concatenation, with "/" as separator.
#pragma once

#include <optional>
#include <string>

namespace tolvik {

// Everything before the last "/", without it; "/" for a file directly in the root folder; empty without "/".
std::string DirectoryPart(const std::string& path);

// `path` without the "/" at its end, however many; "/" itself stays.
std::string WithoutFinalSlashes(std::string path);

// The folder an XDG base directory variable stands for, to be joined with "/" and a name: the variable's `value`
// when it is an absolute path (the XDG rules ignore a relative one, which would depend on the current folder),
// else `home` followed by "/" and `underHome`; without the "/" at its end (the root folder gives ""). Nothing when
// neither is absolute. Pass the variables' values, nullptr when unset.
std::optional<std::string> XdgBaseFolder(const char* value, const char* home, const char* underHome);

// Everything after the last "/" (the whole text without "/").
std::string FileNamePart(const std::string& path);

// `path` made absolute against `base` (an absolute folder) and cleaned of "." and ".." steps and doubled
// separators; an empty path stays empty.
std::string MakeAbsolute(const std::string& path, const std::string& base);

// The process's current directory; throws CommandError when it cannot be read (it was removed).
std::string CurrentDirectory();

// Makes `folder` the process's current directory; throws CommandError when that fails.
void ChangeDirectory(const std::string& folder);

// The full path of the running executable (the link /proc/self/exe resolves to).
std::string ExecutablePath();

// Appends `extension` (".java") when the file-name part of `path` holds no dot, as a save dialog does with a
// name typed without extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

} // namespace tolvik
