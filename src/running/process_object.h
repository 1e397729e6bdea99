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

// Picks the terminal emulator when none is configured: from the desktop session, else the first known one found
// on the PATH; remembered after the first choice.
// The environment variable `name`, empty when unset.
std::string EnvironmentValue(const char* name);

class TerminalChooser {
public:
    // `isInstalled` tells whether a program name is found on the PATH.
    explicit TerminalChooser(std::function<bool(const std::string&)> isInstalled);

    // Throws CommandError "Could not detect X-Terminal program" when none is found.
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
    // launch form its table row gives, followed by the command's words. Throws CommandError for an empty command,
    // when no terminal can be found, or "Executable not found: "name"".
    std::vector<std::string> Arguments(const std::string& desktopSession, const std::string& pathVariable);

    // Starts, looking the program up on the PATH; throws CommandError ("Executable not found: "name"").
    void Execute();
    // Starts and waits, calling keepAlive meanwhile.
    void ExecuteAndWait(const std::function<void()>& keepAlive);

private:
    void Start(bool wait, const std::function<void()>& keepAlive);

    ProcessConfig config_;
    ProcessLauncher& launcher_;
    TerminalChooser& terminals_;
    std::string terminalProgram_;
};

} // namespace tolvik
