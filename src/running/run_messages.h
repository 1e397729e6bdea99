// What the message line says about the compile and run commands: short Russian sentences on what happened and
// where to look, never the command lines themselves (the terminal shows what runs).
#pragma once

#include <cstddef>
#include <string>

namespace tolvik {

// While a compile's javac works; once compile and run by script has compiled the program (the terminal then runs
// it); once the input/output panel's compile has.
extern const char kCompileStartedMessage[];
extern const char kCompileRunSucceededMessage[];
extern const char kPanelCompileSucceededMessage[];
extern const char kJShellStartedMessage[];

// A compiled class run in a terminal (by script or from the panel); `className` qualified.
std::string ClassRunMessage(const std::string& className);
// The JAR `jarName` (a file name) started: in a terminal for a console program, on its own for a window program.
std::string JarRunMessage(const std::string& jarName, bool inTerminal);
std::string AppletRunMessage(const std::string& fileName);
// jdeps examining `classFile` in a terminal.
std::string JdepsRunMessage(const std::string& classFile);

// Said after the explanation of the `number`-th (from 1) of `count` marked errors, so that the pupil knows there
// are more and how to reach them: " (ошибка 1 из 3, F8 — следующая)"; empty when there is only one.
std::string ErrorPositionNote(std::size_t number, std::size_t count);

} // namespace tolvik
