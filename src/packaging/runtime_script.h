// create_runtime.sh: builds a trimmed Java runtime with jlink beside the source, copies the JDK's native
// libraries into it, puts it in place as the folder "runtime" and waits for Enter. When jlink fails, its first
// error line is repeated in Russian words and the old "runtime" folder stays.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

extern const char* const kRuntimeScriptName;
// The folder the script makes beside the source.
extern const char* const kRuntimeFolderName;

// The script's lines (without line ends).
// - jdkDir: the JDK root; empty: the JDK of the jlink found on the PATH.
// - modules: the module list as typed ("java.base,java.desktop"); empty leaves jlink to report it.
// - moduleFolder: a folder of modules outside the JDK, added to the module path; empty: none.
// Every value is written as one shell word (ShellWord) and every use of a variable is quoted, so blanks and
// shell characters in folders and in the module list are taken as they are.
std::vector<std::string> RuntimeScriptLines(
    const std::string& jdkDir, const std::string& modules, const std::string& moduleFolder);

// False for a module list with nothing but blanks and commas.
bool HasModules(const std::string& modules);
// Told instead of running jlink without modules.
extern const char* const kNoModulesMessage;

// The JDK the script will use, as the window shows it: `jdkDir`, or the JDK of the jlink found on `pathVariable`
// with a note that it was found there, or a Russian line saying that none was found and what to do.
std::string RuntimeJdkShown(const std::string& jdkDir, const std::string& pathVariable);

} // namespace tolvik
