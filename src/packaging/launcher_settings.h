// init.ini, the settings file the launchers read beside the program: runtime root, main class and, for JavaFX,
// the options for java, followed by a comment block that names the lines.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

enum class LauncherSettingsKind {
    Plain, // line 1 the JDK root (empty: java on the PATH)
    JavaFx, // as Plain, with the options for java on line 3
    Runtime, // line 1 "runtime": the runtime image beside the program
};

// The lines of init.ini (without line ends). jdkDir and javaOptions are written unchanged. Throws CommandError
// (Russian) for a main class java cannot be given (RefuseUnusableClassName), a jdkDir with a control character
// written on line 1 or, for JavaFX, options with a line break.
std::vector<std::string> LauncherSettingsLines(
    LauncherSettingsKind kind, const std::string& jdkDir, const std::string& mainClass, const std::string& javaOptions);

// The launcher a copy command places beside the program: the file in the program folder and the copy's name.
struct LauncherFiles {
    std::string deliveredName; // "Запуск0"
    std::string copyName; // "Запуск"
};
LauncherFiles LauncherFilesFor(bool javaFx);

} // namespace tolvik
