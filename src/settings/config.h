// The configuration files in the executable's folder: jdk.ini (six values by line position) and the class_key
// folder with the completion word lists. They are plain lines: no sections, keys or comments.
#pragma once

#include "settings/program_places.h"
#include "settings/user_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

constexpr int kJdkIniLineCount = 6;

// Assigns the jdk.ini lines present, by position (JdkDir, TerminalName, JavaOptions, ShowJavacVersion,
// ShowJavaVersion, JavacOptions), taken whole and untrimmed; the values of missing lines are left as they are,
// and lines after the sixth are ignored. Gives the number of values assigned.
int ApplyJdkIniLines(const std::vector<std::string>& lines, UserSettings& settings);

// The values the settings window saves.
struct JdkIniValues {
    std::string jdkDir;
    std::string terminalName;
    std::string javaOptions;
    bool showJavacVersion = false;
    bool showJavaVersion = false;
    std::string javacOptions;
};

// The six lines of jdk.ini, each ended by LF.
std::string ComposeJdkIni(const JdkIniValues& values);

// The file of the fast compile switch (UserSettings::FastCompile): one line, "true" or "false".
inline constexpr char kFastCompileFile[] = "fast_compile.ini";
// The switch's word as the file's lines give it: on unless the first line is exactly "false".
std::string FastCompileWord(const std::optional<std::vector<std::string>>& lines);

// The name of a word list relative to the program folder: "class_key/" followed by `fileName`. Reading and writing
// go through ConfigFileToRead and ConfigFileToWrite (settings/config_places.h), which choose between the program
// folder's file and the user's own copy.
std::string ClassKeyName(const ProgramPlaces& places, const std::string& fileName);

// The lines of a text file; nothing when it does not exist or cannot be read.
std::optional<std::vector<std::string>> ReadLinesIfPresent(const std::string& path);

} // namespace tolvik
