// create_runtime.sh: builds a trimmed Java runtime with jlink into the folder "runtime" beside the source, copies
// the JDK's native libraries into it and waits for Enter.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

extern const char* const kRuntimeScriptName;

// The script's lines (without line ends).
// - jdkDir: the JDK root; empty: the JDK of the jlink found on the PATH.
// - modules: the module list as typed ("java.base,java.desktop"); empty leaves jlink to report it.
// - moduleFolder: a folder of modules outside the JDK, added to the module path; empty: none.
// Every value is written as one shell word (ShellWord) and every use of a variable is quoted, so blanks and
// shell characters in folders and in the module list are taken as they are.
std::vector<std::string> RuntimeScriptLines(
    const std::string& jdkDir, const std::string& modules, const std::string& moduleFolder);

} // namespace tolvik
