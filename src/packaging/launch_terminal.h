// The terminal window a launcher opens for a console program: the editor's own terminal rules.
#pragma once

#include "packaging/launch_plan.h"

#include <string>
#include <vector>

namespace tolvik {

// The argument vector that opens the terminal running the launcher `launcherPath` again with `extra`, marked by
// kInTerminalMark. The terminal is settings.terminal when it is installed, otherwise the one the editor would
// choose (TerminalChooser), and is started in the form the editor uses for it (TerminalFormFor). Throws
// CommandError (Russian) when no terminal is found.
std::vector<std::string> TerminalLaunchArguments(const LaunchSettings& settings, const std::string& launcherPath,
    const std::vector<std::string>& extra, const std::string& desktopSession, const std::string& pathVariable);

} // namespace tolvik
