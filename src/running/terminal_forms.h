// How each terminal emulator is told to run a command and to stay the started process until the command ends.
// Terminals differ: some take the command after "-e", others after "--" or "-x"; some hand the command to a
// server process and return at once unless told not to. The command itself is always a list of words, never a
// string for a shell.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

struct TerminalForm {
    // The program to start instead of the one asked for, looked up on the PATH; empty: the one asked for. Debian's
    // wrapper scripts lose the keep-alive option, so the terminal they wrap is started directly.
    std::string program;
    // Options before the execute option: those that keep the started process alive until the command ends, and
    // those the terminal needs to show the pupil's Russian output (xterm's default bitmap font has no Cyrillic).
    std::vector<std::string> keepAlive;
    std::string executeOption; // takes the rest of the argument list as the command
    // Replaces "$NAME" in the command's words by the environment variable's value (konsole does, for every word
    // after "-e"): a folder named "Задачи $HOME" would become another folder.
    bool expandsVariables = false;
};

// The form for a terminal program, by the name of the program file (for a link such as x-terminal-emulator:
// the name of the file it resolves to). An unknown terminal gets "-e".
TerminalForm TerminalFormFor(const std::string& programName);

// The terminal's argument vector: the terminal, its keep-alive options, its execute option, the command words.
// For a terminal that expands variables, words holding "$" go through bash with every "$" written as "$#", which
// such a terminal leaves alone, and turned back before the command starts.
std::vector<std::string> TerminalArguments(
    const std::string& terminal, const TerminalForm& form, const std::vector<std::string>& command);

// The name TerminalFormFor is keyed by: the file name of `path` after following links.
std::string TerminalProgramName(const std::string& path);

} // namespace tolvik
