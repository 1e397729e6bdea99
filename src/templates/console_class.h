// The ready-made helper class for console programs: the file class/Консоль.java delivered beside the
// executable, copied next to the pupil's source so that the program can use it from the same folder.
#pragma once

#include <string>

namespace tolvik {

// The delivered class: `appDir` (ending with "/") followed by "class/Консоль.java".
std::string ConsoleClassSource(const std::string& appDir);

// The copy: the folder of `currentFile` followed by "/Консоль.java".
std::string ConsoleClassTarget(const std::string& currentFile);

// Copies the delivered class beside `currentFile` byte for byte, replacing a file of that name, then makes the
// folder of `currentFile` the current directory, also when the copy failed. Throws CommandError (Russian text)
// when the copy failed or the folder could not be made current.
void AddConsoleClass(const std::string& appDir, const std::string& currentFile);

} // namespace tolvik
