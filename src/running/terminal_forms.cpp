// The table of terminal launch forms.
#include "running/terminal_forms.h"

#include "foundation/paths.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace tolvik {
namespace {

struct Row {
    std::string_view name;
    std::string_view wraps; // a wrapper script: the terminal it starts, whose row applies
    std::vector<std::string> keepAlive;
    std::string_view executeOption;
    bool expandsVariables = false;
};

// An outline font that has Cyrillic letters (fonts-dejavu-core), at a size and window a class can read.
const std::vector<std::string> kXtermLook{"-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", "100x30"};

const std::vector<Row>& Table()
{
    static const std::vector<Row> rows = {
        // The xterm family and the others that run "-e" words directly and live until they end. uxterm and
        // lxterm are scripts that pass their options on to xterm; koi8rxterm keeps its own KOI8-R bitmap fonts.
        {"xterm", {}, kXtermLook, "-e"},
        {"uxterm", {}, kXtermLook, "-e"},
        {"lxterm", {}, kXtermLook, "-e"},
        {"koi8rxterm", {}, {}, "-e"},
        {"urxvt", {}, {}, "-e"},
        {"rxvt", {}, {}, "-e"},
        {"rxvt-unicode", {}, {}, "-e"},
        {"aterm", {}, {}, "-e"},
        {"wterm", {}, {}, "-e"},
        // Would hand the command to an already open instance and return at once (konsole: when "Run all
        // Konsole windows in a single process" is on).
        {"konsole", {}, {"--separate"}, "-e", true},
        {"lxterminal", {}, {"--no-remote"}, "-e"},
        {"gnome-terminal", {}, {"--wait"}, "--"},
        {"mate-terminal", {}, {"--disable-factory"}, "-x"},
        {"xfce4-terminal", {}, {"--disable-server"}, "-x"},
        {"terminator", {}, {"-u"}, "-x"},
        // Debian's wrappers (what x-terminal-emulator points to on those desktops) translate "-e" but drop the
        // keep-alive option of all but gnome-terminal: they return at once when an instance is already open.
        {"gnome-terminal.wrapper", "gnome-terminal", {}, {}},
        {"mate-terminal.wrapper", "mate-terminal", {}, {}},
        {"xfce4-terminal.wrapper", "xfce4-terminal", {}, {}},
    };
    return rows;
}

const Row* RowFor(std::string_view name)
{
    for (const auto& row : Table()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

} // namespace

TerminalForm TerminalFormFor(const std::string& programName)
{
    const Row* row = RowFor(programName);
    if (!row)
        return {{}, {}, "-e"};
    if (row->wraps.empty())
        return {{}, row->keepAlive, std::string(row->executeOption), row->expandsVariables};
    TerminalForm form = TerminalFormFor(std::string(row->wraps));
    form.program = row->wraps;
    return form;
}

std::vector<std::string> TerminalArguments(
    const std::string& terminal, const TerminalForm& form, const std::vector<std::string>& command)
{
    std::vector<std::string> arguments{terminal};
    arguments.insert(arguments.end(), form.keepAlive.begin(), form.keepAlive.end());
    arguments.push_back(form.executeOption);
    const bool hasDollar = std::any_of(
        command.begin(), command.end(), [](const std::string& word) { return word.find('$') != std::string::npos; });
    if (!form.expandsVariables || !hasDollar) {
        arguments.insert(arguments.end(), command.begin(), command.end());
        return arguments;
    }
    // "$#", "${" and "$@" are no variable names to such a terminal; every "$" of the encoded words is followed
    // by the "#" added here, so replacing "$#" by "$" gives back each word exactly.
    arguments.insert(arguments.end(),
        {"bash", "-c", R"bash(a=(); for w; do a+=("${w//\$#/\$}"); done; exec "${a[@]}")bash", "tolvik"});
    for (const auto& word : command) {
        std::string encoded;
        for (const char c : word)
            encoded += c == '$' ? std::string("$#") : std::string(1, c);
        arguments.push_back(encoded);
    }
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
