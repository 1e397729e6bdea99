// Drives terminal windows under the test display with xdotool: find the one open terminal, type into it, wait
// until it has closed. Every xdotool call is bounded, so that a window that never takes the focus fails the test
// instead of holding it up.
#pragma once

#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "gui/gui_fixture.h"
#include "running/process_launcher.h"
#include "running/process_object.h"
#include "support/run_tool.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolvik::testing {

// The staged program folder of this build: the tests run from <build>/tests, the program lives in <build>/stage.
inline std::string StageDir()
{
    return DirectoryPart(DirectoryPart(ExecutablePath())) + "/stage";
}

// The window id of a visible terminal window whose class matches `windowClass`, or empty.
inline std::string TerminalWindow(const std::string& windowClass = "xterm")
{
    std::string id
        = ShellOutput("timeout 10 xdotool search --onlyvisible --class '" + windowClass + "' 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

inline bool WaitForTerminal(std::string& id, const std::string& windowClass = "xterm")
{
    return WaitFor([&] { return !(id = TerminalWindow(windowClass)).empty(); }, std::chrono::seconds(60));
}

// Types `text` (ASCII) and Enter into the terminal window `id`.
inline void TypeLine(const std::string& id, const std::string& text)
{
    ShellOutput("timeout 10 xdotool windowfocus --sync " + id + " 2>/dev/null");
    if (!text.empty())
        ShellOutput("timeout 30 xdotool type --delay 30 '" + text + "'");
    ShellOutput("timeout 10 xdotool key Return");
}

inline bool WaitUntilClosed(const std::string& id, const std::string& windowClass = "xterm")
{
    return WaitFor(
        [&] {
            return ShellOutput("timeout 10 xdotool search --onlyvisible --class '" + windowClass + "' 2>/dev/null")
                       .find(id)
                == std::string::npos;
        },
        std::chrono::seconds(120));
}

// Closes every visible window of `windowClass` left open by a failed check, so the next test starts clean.
inline void CloseTerminals(const std::string& windowClass)
{
    ShellOutput("timeout 10 xdotool search --onlyvisible --class '" + windowClass + "' windowkill %@ 2>/dev/null");
}

// Puts a folder in front of the PATH in which x-terminal-emulator is `terminal`, so that the terminal chosen
// automatically is the one under test; restores the PATH when it goes.
class TerminalOnPath {
public:
    explicit TerminalOnPath(const std::string& terminal)
        : oldPath_(EnvironmentValue("PATH"))
    {
        const std::string target = FindExecutable(terminal, oldPath_);
        std::filesystem::create_symlink(target.empty() ? terminal : target, dir_ / "x-terminal-emulator");
        setenv("PATH", (dir_.Path() + ":" + oldPath_).c_str(), 1);
    }
    ~TerminalOnPath() { setenv("PATH", oldPath_.c_str(), 1); }
    TerminalOnPath(const TerminalOnPath&) = delete;
    TerminalOnPath& operator=(const TerminalOnPath&) = delete;

private:
    std::string oldPath_;
    TempDir dir_;
};

} // namespace tolvik::testing
