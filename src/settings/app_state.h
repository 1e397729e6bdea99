// The process-wide values every command reads: paths, tool and script names, the settings from jdk.ini, the
// current file and the active word list. All texts are UTF-8; all access happens on the GUI thread.
#pragma once

#include <string>

namespace tolvik {

struct AppState {
    std::string ExePath; // full path of the running executable
    std::string AppDir; // folder of the executable, ending with PathDelim
    std::string UserConfigDir; // the user's folder for the program's files, ending with "/"; empty: none
    std::string PathDelim; // "/"
    std::string BinSubdir; // put between a JDK root and a tool name
    std::string JdkDir; // JDK root without trailing separator; empty: the tools on the PATH
    std::string TerminalName;
    std::string JavaOptions;
    std::string ShowJavacVersion; // only the exact word "true" counts as on
    std::string ShowJavaVersion;
    std::string JavacOptions;
    std::string KeywordFile; // active completion word list inside class_key
    std::string CurrentFile;
    std::string WorkDir; // folder of the current file, ending with PathDelim
    std::string CurrentFileName;
    std::string PackageName;
    std::string ClassDirOption;
    std::string CompileRunScript;
    std::string FileRunScript;
    std::string JavacName;
    std::string JavaName;
    std::string JavaGuiName;
    std::string JshellName;
    std::string VersionText;
};

// The values every start begins with, before jdk.ini and the command line are read.
void SetStartingValues(AppState& state);

// Switches are stored as words; only the exact word "true" is on (TRUE, yes or " true" are off).
inline bool IsOn(const std::string& value)
{
    return value == "true";
}

// The word a switch is stored as: "true" when on, "false" when off.
inline const char* SwitchWord(bool on)
{
    return on ? "true" : "false";
}

} // namespace tolvik
