// The desktop entry that starts the editor from a desktop or a file manager: tolvik-mini-exp.desktop in the
// program folder.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

extern const char* const kDesktopEntryName;

// The entry's thirteen lines (without line ends) for the program folder `appDir` (ending with "/"). With an
// ordinary folder the values are the plain paths; otherwise the values follow the Desktop Entry rules: the Exec
// program is quoted when it holds a reserved character, "%" is doubled, and "\" is escaped in every path value.
// Throws CommandError (Russian) when the folder holds a line break or another control character.
std::vector<std::string> DesktopEntryLines(const std::string& appDir);

// The Exec value for running the program at `path` with no arguments; newline, tab and carriage return are
// escaped.
std::string DesktopExecValue(const std::string& path);

} // namespace tolvik
