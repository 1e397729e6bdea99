// Starting values of the application state.
#include "settings/app_state.h"

namespace tolvik {

void SetStartingValues(AppState& state)
{
    state.TerminalName.clear();
    state.PathDelim = "/";
    state.BinSubdir = "/bin/";
    state.CompileRunScript = "0_compile_run.sh";
    state.FileRunScript = "0_file_run.sh";
    state.JshellName = "jshell";
    state.JavacName = "javac";
    state.JavaName = "java";
    state.JavaGuiName = "java";
    state.ShowJavacVersion = "false";
    state.ShowJavaVersion = "false";
    state.FastCompile = "true";
    state.JdkDir.clear();
    state.JavaOptions.clear();
    state.JavacOptions.clear();
    state.KeywordFile = "key_java.ini";
    // The build's version (the project's in CMakeLists.txt), the same the Debian package carries.
    state.VersionText = "Версия: " TOLVIK_VERSION;
}

} // namespace tolvik
