// The application state at start.
#include "app/startup.h"

#include "app/config.h"
#include "app/file_io.h"
#include "app/paths.h"

namespace tolvik {

AppState PrepareAppState(const StartupInput& input)
{
    AppState state;
    SetStartingValues(state);
    state.ExePath = input.exePath;
    // Example: argument "a/B.java" with current directory "/home/u" gives CurrentFile
    // "/home/u/a/B.java" and WorkDir "/home/u/a" plus PathDelim. Without arguments, WorkDir is the
    // current directory plus PathDelim.
    state.CurrentFile = input.args.empty() ? std::string() : MakeAbsolute(input.args.front(), input.currentDirectory);
    state.AppDir = DirectoryPart(state.ExePath) + state.PathDelim;
    state.WorkDir
        = (state.CurrentFile.empty() ? input.currentDirectory : DirectoryPart(state.CurrentFile)) + state.PathDelim;

    // The ini file takes precedence over a "jdk" folder beside the executable. If
    // ReadLinesIfPresent yields nothing, the starting values stay. If there is neither, the JDK
    // folder and both option sets are cleared.
    const std::string iniPath = JdkIniPath(state);
    if (FileExists(iniPath)) {
        if (const auto lines = ReadLinesIfPresent(iniPath))
            ApplyJdkIniLines(*lines, state);
    } else if (DirectoryExists(state.AppDir + "jdk")) {
        state.JdkDir = state.AppDir + "jdk";
    } else {
        state.JdkDir.clear();
        state.JavaOptions.clear();
        state.JavacOptions.clear();
    }
    return state;
}

std::vector<std::string> StartupCompletionWords(const AppState& state)
{
    // Without key_java.ini no words are offered, and an unreadable keyword file also gives an
    // empty list.
    if (!FileExists(ClassKeyPath(state, "key_java.ini")))
        return {};
    return ReadLinesIfPresent(ClassKeyPath(state, state.KeywordFile)).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> ClassSelectorItems(const AppState& state)
{
    return ReadLinesIfPresent(ClassKeyPath(state, "main.ini"));
}

} // namespace tolvik
