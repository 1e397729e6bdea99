// The desktop entry for the editor.
#include "packaging/desktop_entry.h"

#include "foundation/paths.h"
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
        "Name=Tolvik-mini",
        "Name[ru]=Tolvik-mini",
        "Type=Application",
        "NoDisplay=false",
        // %f: a .java file opened with the editor from a file manager arrives as its one argument.
        "Exec=" + DesktopExecValue(appDir + "tolvik-mini-exp") + " %f",
        "Icon=" + icon,
        "Icon[ru]=" + icon,
        "Hidden=false",
        "Path=" + EscapeString(appDir),
        "Terminal=false",
        "StartupNotify=false",
        "Categories=Application;Development",
        "MimeType=text/x-java;",
    };
}

std::string ApplicationsFolder(const std::string& home, const std::string& xdgDataHome)
{
    return XdgBaseFolder(xdgDataHome.c_str(), home.c_str(), ".local/share").value_or(home + "/.local/share")
        + "/applications";
}

std::string DesktopFolderFromUserDirs(const std::string& userDirs, const std::string& home)
{
    const std::string key = "XDG_DESKTOP_DIR=";
    for (size_t at = 0; at < userDirs.size();) {
        size_t end = userDirs.find('\n', at);
        if (end == std::string::npos)
            end = userDirs.size();
        const std::string raw = userDirs.substr(at, end - at);
        at = end + 1;
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw.compare(start, key.size(), key) != 0)
            continue;
        std::string value = raw.substr(start + key.size());
        // The file's form is a shell assignment of a double-quoted value: "$HOME/…" or an absolute path.
        if (value.size() >= 2 && value.front() == '"') {
            const size_t close = value.find('"', 1);
            value = value.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        }
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            return "";
        value = WithoutFinalSlashes(value);
        return value == WithoutFinalSlashes(home) ? "" : value;
    }
    return "";
}

std::string DesktopFolder(
    const std::string& home, const std::string& userDirs, const std::function<bool(const std::string&)>& isFolder)
{
    for (const std::string& candidate :
        {DesktopFolderFromUserDirs(userDirs, home), home + "/Desktop", home + "/Рабочий стол"}) {
        if (!candidate.empty() && isFolder(candidate))
            return candidate;
    }
    return "";
}

} // namespace tolvik
