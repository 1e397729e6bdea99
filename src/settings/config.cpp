// Reading and writing jdk.ini; paths of the configuration files.
#include "settings/config.h"

#include "foundation/command_error.h"
#include "foundation/file_io.h"
#include "foundation/text_lines.h"

namespace tolvik {

int ApplyJdkIniLines(const std::vector<std::string>& lines, AppState& state)
{
    std::string* const targets[kJdkIniLineCount] = {
        &state.JdkDir,
        &state.TerminalName,
        &state.JavaOptions,
        &state.ShowJavacVersion,
        &state.ShowJavaVersion,
        &state.JavacOptions,
    };
    int assigned = 0;
    for (; assigned < kJdkIniLineCount && assigned < static_cast<int>(lines.size()); ++assigned)
        *targets[assigned] = lines[static_cast<size_t>(assigned)];
    return assigned;
}

std::string ComposeJdkIni(const JdkIniValues& values)
{
    return JoinLines({
        values.jdkDir,
        values.terminalName,
        values.javaOptions,
        SwitchWord(values.showJavacVersion),
        SwitchWord(values.showJavaVersion),
        values.javacOptions,
    });
}

std::string ClassKeyName(const AppState& state, const std::string& fileName)
{
    return "class_key" + state.PathDelim + fileName;
}

std::optional<std::vector<std::string>> ReadLinesIfPresent(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    try {
        return SplitLines(ReadFileBytes(path));
    } catch (const CommandError&) {
        return std::nullopt;
    }
}

} // namespace tolvik
