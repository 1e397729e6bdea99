// The launcher's terminal command.
#include "packaging/launch_terminal.h"

#include "foundation/program_lookup.h"
#include "running/process_object.h"

namespace tolvik {

std::vector<std::string> TerminalLaunchArguments(const LaunchSettings& settings, const std::string& launcherPath,
    const std::vector<std::string>& extra, const std::string& desktopSession, const std::string& pathVariable)
{
    // The editor's own terminal rules: its choice when none is set, its launch form for each terminal.
    class NoLauncher : public ProcessLauncher {
        void Launch(const LaunchRequest&) override { }
    } noLauncher;
    TerminalChooser chooser([&pathVariable](const std::string& name) { return IsInstalledOn(name, pathVariable); });
    ProcessObject terminal({false, true}, noLauncher, chooser);
    // The program may run on another machine than the one it was written on: a terminal not installed there is
    // replaced by the automatic choice.
    if (!settings.terminal.empty() && IsInstalledOn(settings.terminal, pathVariable))
        terminal.SetTerminalProgram(settings.terminal);
    std::vector<std::string> command{std::string(kInTerminalMark) + "=1", launcherPath};
    command.insert(command.end(), extra.begin(), extra.end());
    terminal.SetProgram("env", command);
    return terminal.Arguments(desktopSession, pathVariable);
}

} // namespace tolvik
