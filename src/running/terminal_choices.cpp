// The terminals offered in the settings.
#include "running/terminal_choices.h"

#include <algorithm>

namespace tolvik {

std::vector<std::string> OfferedTerminals(
    const std::string& chosen, const std::function<bool(const std::string&)>& isInstalled)
{
    // The desktops' own terminals and xterm, each with a launch form that keeps it open until the program has
    // ended (terminal_forms.cpp); Debian's wrapper scripts are left out, the terminals they wrap are offered.
    static const char* const kKnown[] = {
        "xterm",
        "gnome-terminal",
        "konsole",
        "mate-terminal",
        "xfce4-terminal",
        "lxterminal",
        "terminator",
    };
    std::vector<std::string> offered{""};
    for (const char* terminal : kKnown) {
        if (isInstalled(terminal))
            offered.emplace_back(terminal);
    }
    if (std::find(offered.begin(), offered.end(), chosen) == offered.end())
        offered.push_back(chosen);
    return offered;
}

} // namespace tolvik
