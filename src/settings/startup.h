// What the main window's creation step computes before it touches any control: the application state from the
// command line, the executable's place and jdk.ini, and the word lists the editing aids start with.
#pragma once

#include "settings/app_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

struct StartupInput {
    std::string exePath; // full path of the executable
    std::vector<std::string> args; // command-line arguments after the program name
    std::string currentDirectory; // the process's current directory at start (absolute)
    std::string userConfigDir = {}; // the user's folder for the program's files (UserConfigDirFor); empty: none
    std::string documentsDir = {}; // the user's documents folder (DocumentsFolderFor); empty: none known
    std::string systemConfigDir = {}; // the class-wide defaults (SystemConfigDir); empty: none
    std::string recoveryFolder = {}; // where unsaved text is kept against a crash (RecoveryFolderFor); empty: nowhere
};

// Fills the state: starting values, the executable's folder, the start file (made absolute against the current
// directory, so later directory changes cannot send a save elsewhere) and its folder, then jdk.ini (the lines it
// has; missing lines keep their starting values) or, without jdk.ini, the jdk folder beside the executable.
// Without an argument WorkDir is the work folder of a document without a file (FolderForNewDocument with the folder
// kept from the last start), or the current directory at start when no documents folder is known; with one it is the
// start file's folder, which also counts as the folder a program was last opened in.
AppState PrepareAppState(const StartupInput& input);

// The completion words at start: the active list, when class_key/key_java.ini exists; else none.
std::vector<std::string> StartupCompletionWords(const AppState& state);

// The class selector's items from class_key/main.ini; nothing when that file is missing.
std::optional<std::vector<std::string>> ClassSelectorItems(const AppState& state);

} // namespace tolvik
