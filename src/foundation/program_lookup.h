// Whether a program is installed: found as an executable file, by its own path or in the folders of the PATH.
#pragma once

#include <string>

namespace tolvik {

// The program's path: a name with "/" as it stands when it is an executable file; a bare name looked up in the
// folders of `pathVariable` (an empty entry is the current folder, as in the shell). Empty when not found.
std::string FindExecutable(const std::string& name, const std::string& pathVariable);

// Whether FindExecutable finds `name` in the folders of `pathVariable`.
bool IsInstalledOn(const std::string& name, const std::string& pathVariable);

// Whether FindExecutable finds `name` on this process's PATH.
bool IsInstalled(const std::string& name);

} // namespace tolvik
