// The four process objects of the main window. Each has a fixed configuration (its output kept or discarded,
// started inside a terminal window or not); a command describes what to start either as one command line, split
// into words, or as a program path with an argument list.
#pragma once

#include "running/process_launcher.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The environment variable `name`, empty when unset.
std::string EnvironmentValue(const char* name);

// What to tell the pupil when the program `name` is not found: install the JDK or choose it in the settings for
// the JDK's tools, install it or fix the PATH for any other.
std::string MissingProgramMessage(const std::string& name);

// Picks the terminal emulator when none is configured: from the desktop session, else the first known one found
// on the PATH; remembered after the first choice.
class TerminalChooser {
public:
    // `isInstalled` tells whether a program name is found on the PATH.
    explicit TerminalChooser(std::function<bool(const std::string&)> isInstalled);

    // Throws CommandError, saying to install a terminal and choose it in the settings, when none is found.
    std::string Choose(const std::string& desktopSession);

private:
    std::function<bool(const std::string&)> isInstalled_;
    std::optional<std::string> chosen_;
};

struct ProcessConfig {
    bool discardOutput; // the object's output is never read: it goes to /dev/null
    bool newConsole; // started inside a terminal window
};

class ProcessObject {
public:
    ProcessObject(ProcessConfig config, ProcessLauncher& launcher, TerminalChooser& terminals);

    // What to start: a non-empty command line wins over the program path and its parameters.
    std::string CommandLine;
    std::string Executable;
    std::vector<std::string> Parameters;

    // The terminal program for new console windows; empty: chosen automatically.
    void SetTerminalProgram(const std::string& program) { terminalProgram_ = program; }
    const std::string& TerminalProgram() const { return terminalProgram_; }

    // Describes a start by program path and arguments: the command line is emptied.
    void SetProgram(const std::string& executable, std::vector<std::string> parameters);
    // Describes a start by command line.
    void SetCommandLine(const std::string& commandLine);

    // The argument vector to start: the program looked up on `pathVariable`, or the terminal (looked up) in the
    // launch form its table row gives (a wrapper script replaced by the terminal it wraps), followed by the
    // command's words. Throws CommandError for an empty command, when the terminal cannot be found ("Программа
    // «konsole» не найдена. Выберите терминал: …") or the program cannot (MissingProgramMessage).
    std::vector<std::string> Arguments(const std::string& desktopSession, const std::string& pathVariable);

    // Starts, looking the program up on the PATH; throws CommandError as Arguments does.
    // `onExit`, when given, is called on the GUI thread with the wait status once the program has ended.
    void Execute(std::function<void(int status)> onExit = nullptr);

private:
    ProcessConfig config_;
    ProcessLauncher& launcher_;
    TerminalChooser& terminals_;
    std::string terminalProgram_;
};

} // namespace tolvik
