// Drives terminal windows under the test display with xdotool: find the one open terminal, type into it, wait
// until it has closed.
#pragma once

#include "gui/gui_fixture.h"

#include <array>
#include <cstdio>
#include <string>

namespace tolvik::testing {

// Runs a shell command and gives its standard output.
inline std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        size_t got;
        while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), got);
        pclose(pipe);
    }
    return text;
}

// The window id of a visible terminal window, or empty.
inline std::string TerminalWindow()
{
    std::string id = Output("xdotool search --onlyvisible --class xterm 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

inline bool WaitForTerminal(std::string& id)
{
    return WaitFor([&] { return !(id = TerminalWindow()).empty(); }, std::chrono::seconds(60));
}

// Types `text` (ASCII) and Enter into the terminal window `id`.
inline void TypeLine(const std::string& id, const std::string& text)
{
    Output("xdotool windowfocus --sync " + id + " 2>/dev/null");
    if (!text.empty())
        Output("xdotool type --delay 30 '" + text + "'");
    Output("xdotool key Return");
}

inline bool WaitUntilClosed(const std::string& id)
{
    return WaitFor(
        [&] { return Output("xdotool search --onlyvisible --class xterm 2>/dev/null").find(id) == std::string::npos; },
        std::chrono::seconds(120));
}

} // namespace tolvik::testing
