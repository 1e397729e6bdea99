// The real program, started from the staged program folder as a desktop starts it: in a folder of the test's
// choice, with some environment variables replaced or removed. Killed when the test ends unless it ended before.
#pragma once

#include <csignal>
#include <map>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tolvik::testing {

class StartedProgram {
public:
    // The variables in `set` get their values; those whose names begin with one of `unset` are removed; the rest
    // are inherited. `args` follow the program's name on its command line.
    StartedProgram(const std::string& folder, const std::map<std::string, std::string>& set,
        const std::vector<std::string>& unset = {}, std::vector<std::string> args = {})
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            const std::string name(text.substr(0, text.find('=')));
            bool replaced = set.count(name) > 0;
            for (const std::string& prefix : unset)
                replaced = replaced || name.rfind(prefix, 0) == 0;
            if (!replaced)
                environment.emplace_back(text);
        }
        for (const auto& [name, value] : set)
            environment.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = std::string(TOLVIK_STAGE_DIR) + "/tolvik-mini-exp";
        std::vector<char*> argv{program.data()};
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~StartedProgram()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Pid() const { return pid_; }

    // Sends `signal` and waits for the end; the wait status.
    int EndWith(int signal)
    {
        int status = 0;
        kill(pid_, signal);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
};

} // namespace tolvik::testing
