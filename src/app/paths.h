// Path texts as the commands build them: by concatenation, with "/" as separator.
#pragma once

#include <string>

namespace tolvik {

// Everything before the last "/", without it; "/" for a file directly in the root folder; empty without "/".
std::string DirectoryPart(const std::string& path);

// `path` without the "/" at its end, however many; "/" itself stays.
std::string WithoutFinalSlashes(std::string path);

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
