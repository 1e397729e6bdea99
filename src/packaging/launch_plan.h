// What the launchers beside a finished program start, read from their init.ini: line 1 the JDK or JRE root
// (empty: java on the PATH; a relative root such as "runtime" lies beside the launcher), line 2 the main class,
// line 3 the options for java (JavaFX launcher only). Pure text work; the launcher program does the rest.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tolvik {

struct LaunchSettings {
    std::string runtimeRoot;
    std::string mainClass;
    std::vector<std::string> javaOptions;
    bool console = false; // line 4 "console": the program needs a terminal (older files: no line 4, none opened)
    std::string terminal{}; // line 5: the terminal to open; empty: chosen as the editor chooses one
};

// The settings of an init.ini text, or the reason (Russian) why it cannot be used: no main class on line 2, or a
// line 2 that is not a class name. `withOptions`: line 3 is read as options, split at white space, with quoted
// stretches ('…' or "…") kept together and their quotes removed. Lines 4 and 5 are read by both launchers.
std::variant<LaunchSettings, std::string> ParseLaunchSettings(const std::string& text, bool withOptions);

// The JAR the JAR build names after the class: the main class's last part + ".jar".
std::string JarNameFor(const std::string& mainClass);

// The argument vector that starts the program: java (root + "/bin/java", or the bare "java"), the options,
// "-cp" with the launcher's folder and, when `jarPresent`, the JAR beside it, the main class, then `extra` (the
// launcher's own arguments, handed on). `folder` is the launcher's absolute folder, without trailing "/".
std::vector<std::string> LaunchArguments(
    const LaunchSettings& settings, const std::string& folder, bool jarPresent, const std::vector<std::string>& extra);

// The environment variable that marks the launcher started again inside the terminal it opened.
extern const char* const kInTerminalMark;

enum class LaunchWay {
    Direct, // java replaces the launcher
    OpenTerminal, // the launcher starts itself again in a terminal window
    InOwnTerminal, // inside that terminal: java runs, then the window waits for Enter
};

// How the launcher runs the program. A console program started with no terminal on any of its standard streams
// (a double-click in a file manager or on the desktop) gets a terminal window, when there is a display to open
// one on; a program started from a terminal, or with its streams redirected by a script, runs in place.
LaunchWay ChooseLaunchWay(const LaunchSettings& settings, bool markSet, bool startedFromTerminal, bool hasDisplay);

// The line shown in the launcher's own terminal when the program has ended, before it waits for Enter.
std::string ProgramEndedLine(int waitStatus);

} // namespace tolvik
