// The desktop entry for the editor.
#include "packaging/desktop_entry.h"

#include "running/shell_quote.h"

namespace tolvik {

const char* const kDesktopEntryName = "tolvik-mini-exp.desktop";

namespace {

// Characters that make an Exec argument need double quotes.
const char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";

// The escapes of a string value: a desktop file holds one value per line.
std::string EscapeString(const std::string& value)
{
    std::string escaped;
    for (char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string DesktopExecValue(const std::string& path)
{
    std::string argument;
    if (path.find_first_of(kReserved) == std::string::npos) {
        argument = path;
    } else {
        argument = "\"";
        for (char c : path) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                argument += '\\';
            argument += c;
        }
        argument += "\"";
    }
    std::string value;
    for (char c : argument) {
        value += c;
        if (c == '%') // a literal "%" is "%%", or it would be read as a field code
            value += '%';
    }
    return EscapeString(value);
}

std::vector<std::string> DesktopEntryLines(const std::string& appDir)
{
    // Most control characters have no escape in a desktop entry and would go into it raw; the folder is refused
    // for any of them, line breaks included, as every writer of line-based files here refuses such names.
    RefuseControlCharacters("Папка программы", appDir,
        "Переименуйте папку программы или перенесите программу в папку с обычным именем и создайте ярлык снова.");
    const std::string icon = EscapeString(appDir + "Tolvik.png");
    return {
        "[Desktop Entry]",
        "Name=tolvik-mini-exp",
        "Name[ru]=tolvik-mini-exp",
        "Type=Application",
        "NoDisplay=false",
        "Exec=" + DesktopExecValue(appDir + "tolvik-mini-exp"),
        "Icon=" + icon,
        "Icon[ru]=" + icon,
        "Hidden=false",
        "Path=" + EscapeString(appDir),
        "Terminal=false",
        "StartupNotify=false",
        "Categories=Application;Development",
    };
}

} // namespace tolvik
