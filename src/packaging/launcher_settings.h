// init.ini, the settings file the launchers read beside the program: runtime root, main class and, for JavaFX,
// the options for java, followed by a comment block that names the lines.
#pragma once

#include "running/program_kind.h"

#include <string>
#include <vector>

namespace tolvik {

enum class LauncherSettingsKind {
    Plain, // line 1 the JDK root (empty: java on the PATH)
    JavaFx, // as Plain, with the options for java on line 3
    Runtime, // line 1 "runtime": the runtime image beside the program
};

// The word on line 4 that tells the launcher how the program talks to the pupil: "console" (the launcher opens a
// terminal when it was not started from one) or "gui" (it starts the program without one).
const char* ProgramKindWord(ProgramKind kind);

// The lines of init.ini (without line ends): 1 the runtime root, 2 the main class, 3 the options for java
// (JavaFX only), 4 ProgramKindWord, 5 the terminal the launcher opens for a console program (the editor's
// choice; empty: chosen on the machine it runs on). jdkDir, javaOptions and terminal are written unchanged.
// Throws CommandError (Russian) for a main class java cannot be given (RefuseUnusableClassName), a jdkDir or
// terminal with a control character or, for JavaFX, options with a line break.
std::vector<std::string> LauncherSettingsLines(LauncherSettingsKind kind, const std::string& jdkDir,
    const std::string& mainClass, const std::string& javaOptions, ProgramKind programKind = ProgramKind::Console,
    const std::string& terminal = "");

// The message line after init.ini was written to `path`.
std::string LauncherSettingsMessage(const std::string& path, const std::string& mainClass, ProgramKind programKind);

// The launcher a copy command places beside the program: the file in the program folder and the copy's name.
struct LauncherFiles {
    std::string deliveredName; // "Запуск0"
    std::string copyName; // "Запуск"
};
LauncherFiles LauncherFilesFor(bool javaFx);

// The message line after the launcher was copied to `path`; `settingsPresent`: an init.ini lies beside it.
std::string LauncherCopyMessage(const std::string& path, bool settingsPresent);

} // namespace tolvik
