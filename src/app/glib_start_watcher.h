// Watches programs started without waiting, through the GLib main loop the window already runs: a terminal that
// ends with a failure status soon after its start (for example one that needs a D-Bus session and finds none) is
// reported with what it wrote to standard error; a program whose end matters is reported when it ends; every
// watched program is collected when it ends.
#pragma once

#include "running/process_launcher.h"

#include <chrono>
#include <functional>
#include <string>

namespace tolvik {

class GlibStartWatcher : public StartWatcher {
public:
    // `report` gets the program's error text; only an end within `window` of the start counts as a failed start.
    explicit GlibStartWatcher(
        std::function<void(const std::string&)> report, std::chrono::milliseconds window = std::chrono::seconds(10));

    void Watch(int pid, int errorOutput, std::function<void(int status)> onExit) override;

private:
    std::function<void(const std::string&)> report_;
    std::chrono::milliseconds window_;
};

} // namespace tolvik
