// The application state at start.
#include "settings/startup.h"

#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "settings/config.h"
#include "settings/config_places.h"
#include "settings/work_folder.h"

namespace tolvik {

AppState PrepareAppState(const StartupInput& input)
{
    AppState state;
    // Starting values come first so that any jdk.ini line that is missing keeps its value, and so
    // that PathDelim is set before the lines below use it.
    SetStartingValues(state);
    state.ExePath = input.exePath;
    // Only the first argument is used as the start file, and it is made absolute at once against
    // the start directory.
    state.CurrentFile = input.args.empty() ? std::string() : MakeAbsolute(input.args.front(), input.currentDirectory);
    state.AppDir = DirectoryPart(state.ExePath) + state.PathDelim;
    state.UserConfigDir = input.userConfigDir;
    state.SystemConfigDir = input.systemConfigDir;
    state.ProgramFolderShared = IsInstalledProgramFolder(state.AppDir);
    state.DocumentsDir = input.documentsDir;
    if (!state.CurrentFile.empty()) {
        state.WorkDir = DirectoryPart(state.CurrentFile) + state.PathDelim;
        state.LastProgramFolder = state.WorkDir;
    } else {
        const std::string remembered = RememberedFolder(state);
        // FolderForNewDocument returns the remembered folder with exactly one final "/", so the
        // comparison below catches its acceptance. For example, "/home/p/src//" becomes
        // "/home/p/src/" on both sides.
        state.WorkDir = FolderForNewDocument(remembered, state);
        // The folder kept from the last start counts as worked in, unless it was refused.
        if (!remembered.empty() && state.WorkDir == WithoutFinalSlashes(remembered) + "/")
            state.LastProgramFolder = state.WorkDir;
        // This is reached only when the remembered folder was refused or absent and no documents
        // folder is known.
        if (state.WorkDir.empty())
            state.WorkDir = input.currentDirectory + state.PathDelim;
    }

    state.FastCompile = FastCompileWord(ReadLinesIfPresent(ConfigFileToRead(state, kFastCompileFile)));
    const std::string iniPath = ConfigFileToRead(state, "jdk.ini");
    // An existing but unreadable jdk.ini keeps the starting values and does not fall back to the
    // jdk folder.
    if (FileExists(iniPath)) {
        if (const auto lines = ReadLinesIfPresent(iniPath))
            ApplyJdkIniLines(*lines, state);
    } else if (DirectoryExists(state.AppDir + "jdk")) {
        state.JdkDir = state.AppDir + "jdk";
    } else {
        // With neither jdk.ini nor a jdk folder, the JDK root is emptied, so the tools are taken
        // from the PATH, and the options are cleared.
        state.JdkDir.clear();
        state.JavaOptions.clear();
        state.JavacOptions.clear();
    }
    return state;
}

std::vector<std::string> StartupCompletionWords(const AppState& state)
{
    // key_java.ini acts as a gate: without it no words load, even when the KeywordFile list
    // exists.
    if (!FileExists(ConfigFileToRead(state, ClassKeyName(state, "key_java.ini"))))
        return {};
    return ReadLinesIfPresent(ConfigFileToRead(state, ClassKeyName(state, state.KeywordFile)))
        .value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> ClassSelectorItems(const AppState& state)
{
    return ReadLinesIfPresent(ConfigFileToRead(state, ClassKeyName(state, "main.ini")));
}

} // namespace tolvik
