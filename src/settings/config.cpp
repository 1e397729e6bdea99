// Reading and writing jdk.ini; paths of the configuration files.
#include "settings/config.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/text_lines.h"

namespace tolvik {

int ApplyJdkIniLines(const std::vector<std::string>& lines, UserSettings& settings)
{
    // The table's order is the jdk.ini line order, and its size is kJdkIniLineCount.
    std::string* const targets[kJdkIniLineCount] = {
        &settings.JdkDir,
        &settings.TerminalName,
        &settings.JavaOptions,
        &settings.ShowJavacVersion,
        &settings.ShowJavaVersion,
        &settings.JavacOptions,
    };
    int assigned = 0;
    // Stops at the shorter of the two: two lines assign JdkDir and TerminalName and return 2;
    // eight lines assign six and return 6.
    for (; assigned < kJdkIniLineCount && assigned < static_cast<int>(lines.size()); ++assigned)
        *targets[assigned] = lines[static_cast<size_t>(assigned)];
    return assigned;
}

std::string ComposeJdkIni(const JdkIniValues& values)
{
    // The two switches are written as "true" or "false" from bools, the exact words IsOn reads
    // back.
    return JoinLines({
        values.jdkDir,
        values.terminalName,
        values.javaOptions,
        SwitchWord(values.showJavacVersion),
        SwitchWord(values.showJavaVersion),
        values.javacOptions,
    });
}

std::string FastCompileWord(const std::optional<std::vector<std::string>>& lines)
{
    // On by default: a missing, empty or unreadable file keeps the compiles fast.
    return lines && !lines->empty() && lines->front() == "false" ? "false" : "true";
}

std::string ClassKeyName(const ProgramPlaces& places, const std::string& fileName)
{
    // With PathDelim "/" and "key_java.ini" this gives "class_key/key_java.ini".
    return "class_key" + places.PathDelim + fileName;
}

std::optional<std::vector<std::string>> ReadLinesIfPresent(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    // A read failure reported as CommandError counts as a missing file; any other exception passes
    // through.
    try {
        return SplitLines(ReadFileBytes(path));
    } catch (const CommandError&) {
        return std::nullopt;
    }
}

} // namespace tolvik
