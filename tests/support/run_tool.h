// Runs an outside program or a shell command line for a test (javac, java, pdftoppm…) and collects its exit
// status and what it prints.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tolvik::testing {

struct ToolResult {
    int status = -1; // 127: the program was not found
    std::string output; // standard output (and standard error with `withErrors`)
};

struct ToolOptions {
    std::string folder; // where it runs; empty: here
    std::string input; // its standard input
    bool withErrors = false; // standard error joined to the output
    bool utf8Locale = false; // LC_ALL=C.UTF-8, so that Cyrillic names and texts pass the JDK unchanged
};

// Runs `argv`, its program looked up on the PATH.
inline ToolResult RunTool(const std::vector<std::string>& argv, const ToolOptions& options = {})
{
    FILE* input = tmpfile();
    if (!input)
        return {};
    fwrite(options.input.data(), 1, options.input.size(), input);
    fflush(input);
    rewind(input);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        fclose(input);
        return {};
    }
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
            _exit(126);
        dup2(fileno(input), 0);
        dup2(pipeEnds[1], 1);
        if (options.withErrors)
            dup2(pipeEnds[1], 2);
        // Only the standard streams stay: a program the command leaves running in the background (a launcher
        // started with "&") must not hold the output pipe open, or the reading here would never end.
        for (const int fd : {fileno(input), pipeEnds[0], pipeEnds[1]}) {
            if (fd > 2)
                close(fd);
        }
        if (options.utf8Locale)
            setenv("LC_ALL", "C.UTF-8", 1);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    fclose(input);
    ToolResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// Runs a command line with /bin/sh, as popen and system do. A list left running with "&" ("cd / && program
// >/dev/null &") lets go of the output only where the shell replaces its subshell by the last program, as dash
// does and bash does not: a command line that needs bash says "bash -c".
inline ToolResult RunShell(const std::string& commandLine, const ToolOptions& options = {})
{
    return RunTool({"/bin/sh", "-c", commandLine}, options);
}

// Runs a command line with /bin/sh and gives its standard output.
inline std::string ShellOutput(const std::string& commandLine)
{
    return RunShell(commandLine).output;
}

} // namespace tolvik::testing
