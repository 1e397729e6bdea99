// The table of terminal launch forms.
#include "running/terminal_forms.h"

#include "app/paths.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace tolvik {
namespace {

struct Row {
    std::string_view name;
    std::vector<std::string> keepAlive;
    std::string_view executeOption;
};

const std::vector<Row>& Table()
{
    static const std::vector<Row> rows = {
        // The xterm family and the others that run "-e" words directly and live until they end.
        {"xterm", {}, "-e"},
        {"uxterm", {}, "-e"},
        {"lxterm", {}, "-e"},
        {"koi8rxterm", {}, "-e"},
        {"konsole", {}, "-e"},
        {"urxvt", {}, "-e"},
        {"rxvt", {}, "-e"},
        {"rxvt-unicode", {}, "-e"},
        {"aterm", {}, "-e"},
        {"wterm", {}, "-e"},
        // Would hand the command to an already open instance and return at once.
        {"lxterminal", {"--no-remote"}, "-e"},
        {"gnome-terminal", {"--wait"}, "--"},
        {"mate-terminal", {"--disable-factory"}, "-x"},
        {"xfce4-terminal", {"--disable-server"}, "-x"},
        {"terminator", {"-u"}, "-x"},
        // Debian's wrappers translate "-e" themselves and wait for the command.
        {"gnome-terminal.wrapper", {}, "-e"},
        {"mate-terminal.wrapper", {}, "-e"},
        {"xfce4-terminal.wrapper", {}, "-e"},
    };
    return rows;
}

} // namespace

TerminalForm TerminalFormFor(const std::string& programName)
{
    for (const auto& row : Table()) {
        if (row.name == programName)
            return {row.keepAlive, std::string(row.executeOption)};
    }
    return {{}, "-e"};
}

std::vector<std::string> TerminalArguments(
    const std::string& terminal, const TerminalForm& form, const std::vector<std::string>& command)
{
    std::vector<std::string> arguments{terminal};
    arguments.insert(arguments.end(), form.keepAlive.begin(), form.keepAlive.end());
    arguments.push_back(form.executeOption);
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

std::string TerminalProgramName(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return FileNamePart(resolved);
    return FileNamePart(path);
}

} // namespace tolvik
