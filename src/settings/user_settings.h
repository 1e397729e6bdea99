// What the user sets: the JDK, the terminal, the options handed to java and javac (jdk.ini) and the active word
// list of the completion. All texts are UTF-8.
#pragma once

#include <string>

namespace tolvik {

struct UserSettings {
    std::string JdkDir; // JDK root without trailing separator; empty: the tools on the PATH
    std::string TerminalName;
    std::string JavaOptions;
    std::string ShowJavacVersion; // only the exact word "true" counts as on (IsOn)
    std::string ShowJavaVersion;
    std::string JavacOptions;
    std::string KeywordFile; // active completion word list inside class_key
    // The compiles go through the warm compile service (fast_compile.ini, not jdk.ini: its six lines stay as they
    // are); only the exact word "false" switches it off.
    std::string FastCompile = "true";
};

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
