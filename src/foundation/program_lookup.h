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

// The JDK a tool found on `pathVariable` belongs to ("javac", "jlink"): the folder above the bin folder of the tool's
// real path (Debian's /usr/bin/javac leads through links to /usr/lib/jvm/java-17-openjdk-amd64/bin/javac). Empty
// when the tool is not found.
std::string JdkRootOnPath(const std::string& tool, const std::string& pathVariable);

// Put after such a JDK where a window names it (UTF-8).
inline constexpr char kFoundOnPath[] = " (найден по PATH)";

} // namespace tolvik
