// The debugger's helper as a child of the editor: started with pipes on its standard input and output, its output
// read on the GLib main loop the window runs, ended with the session.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolvik {

class HelperProcess {
public:
    // Starts `argv` (argv[0] looked up on the PATH when it has no "/"); `onOutput` gets its output as it comes,
    // `onEnd` is called once when its output ends (it ended or closed it). Throws CommandError when it cannot start.
    HelperProcess(const std::vector<std::string>& argv, std::function<void(const std::string&)> onOutput,
        std::function<void()> onEnd);
    // Closes its standard input (the helper then ends the program and itself), waits a moment for it and kills it
    // if it is still there.
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Writes a command; false when the helper has gone.
    bool Send(const std::string& bytes);
    pid_t Pid() const { return pid_; }

private:
    static int OnReadable(int fd, unsigned condition, void* self);

    std::function<void(const std::string&)> onOutput_;
    std::function<void()> onEnd_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    unsigned source_ = 0;
};

} // namespace tolvik
