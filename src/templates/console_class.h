// The ready-made helper class for console programs: the file class/Консоль.java delivered beside the
// executable, copied next to the pupil's source so that the program can use it from the same folder.
#pragma once

#include <functional>
#include <string>

namespace tolvik {

// The delivered class: `appDir` (ending with "/") followed by "class/Консоль.java".
std::string ConsoleClassSource(const std::string& appDir);

// The copy: the folder of `currentFile` followed by "/Консоль.java".
std::string ConsoleClassTarget(const std::string& currentFile);

enum class ConsoleClassResult {
    Added, // copied (there was none, or the pupil agreed to replace a different one)
    AlreadyThere, // the copy beside the program is the delivered class already: nothing written
    KeptOwn, // a different Консоль.java beside the program was kept, as the pupil asked
};

// Copies the delivered class beside `currentFile` byte for byte, then makes the folder of `currentFile` the
// current directory, also when the copy failed or was not made. A Консоль.java there that differs from the
// delivered one (the pupil may have changed it) is replaced only when `replaceOwn` answers true. Throws
// CommandError (Russian text) when the copy failed or the folder could not be made current.
ConsoleClassResult AddConsoleClass(
    const std::string& appDir, const std::string& currentFile, const std::function<bool()>& replaceOwn);

// The question asked before a different Консоль.java at `target` is replaced.
std::string ReplaceOwnConsoleClassQuestion(const std::string& target);

// The message line after the command: what happened, and where.
std::string ConsoleClassMessage(ConsoleClassResult result, const std::string& target);

} // namespace tolvik
