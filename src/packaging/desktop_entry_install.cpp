// Writing the desktop entry into the applications and desktop folders.
#include "packaging/desktop_entry_install.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "packaging/desktop_entry.h"
#include "settings/config_places.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tolvik {

// HOME is checked before anything else because every folder below, including the fallbacks of
// ApplicationsFolder and DesktopFolder, is built by appending to it. A relative value is refused
// for the same reason as an empty one.
DesktopEntryPlaces DesktopEntryPlacesFor(
    const std::string& home, const std::string& xdgDataHome, const std::string& xdgConfigHome)
{
    if (home.empty() || home.front() != '/')
        throw CommandError("Не удалось узнать домашнюю папку (переменная HOME не задана), поэтому неизвестно, куда "
                           "записать ярлык. Войдите в систему заново и создайте ярлык снова.");
    // Should XdgBaseFolder give no folder, user-dirs.dirs is looked for directly in home.
    const std::string config = XdgBaseFolder(xdgConfigHome.c_str(), home.c_str(), ".config").value_or(home);
    std::string userDirs;
    try {
        // The existence check keeps the common case of no user-dirs.dirs out of the catch. If the
        // file is absent or unreadable, userDirs stays empty, DesktopFolderFromUserDirs gives "",
        // and DesktopFolder moves on to Desktop and Рабочий стол.
        if (FileExists(config + "/user-dirs.dirs"))
            userDirs = ReadFileBytes(config + "/user-dirs.dirs");
    } catch (const CommandError&) {
        // An unreadable user-dirs.dirs only loses its desktop name: the usual names are tried instead.
    }
    // DirectoryExists is the test, so only a desktop folder that already exists is chosen and
    // desktop may be empty. applications is always set; InstallDesktopEntry makes that folder when
    // it is missing.
    return {ApplicationsFolder(home, xdgDataHome), DesktopFolder(home, userDirs, DirectoryExists)};
}

bool PackageProvidesDesktopEntry(const std::string& appDir)
{
    return IsInstalledProgramFolder(appDir);
}

std::string LeaveDesktopEntryToPackage(const std::vector<std::string>& lines, const DesktopEntryPlaces& places)
{
    // Only an entry whose bytes equal the text this command writes now counts as its own. An entry
    // that differs by any byte is left in place.
    const std::string text = JoinLines(lines);
    std::string removed;
    // Both places are tried, so old entries in the menu folder and on the desktop go in one run.
    // An empty desktop folder is skipped.
    for (const std::string& folder : {places.applications, places.desktop}) {
        if (folder.empty())
            continue;
        const std::string path = folder + "/" + kDesktopEntryName;
        if (!FileExists(path) || ReadFileBytes(path) != text)
            continue;
        // A failing unlink throws in the middle of the loop: an applications entry already removed
        // stays removed, and no message is returned.
        if (unlink(path.c_str()) != 0)
            throw CommandError("Не удалось удалить старый ярлык " + path + ": " + std::strerror(errno)
                + ". Удалите его сами: программа уже есть в меню.");
        // Paths are joined with " и ", so two removals give "A и B".
        removed += (removed.empty() ? "" : " и ") + path;
    }
    std::string message = "Ярлык не нужен: Tolvik-mini установлена пакетом, она уже есть в меню программ "
                          "(«Программирование» → «Tolvik-mini»), и .java-файлы открываются в ней.";
    if (!removed.empty())
        message += " Лишний ярлык, созданный раньше, удалён: " + removed + ".";
    return message;
}

std::string ReplaceDesktopEntryQuestion(const std::string& path)
{
    return "Ярлык " + path
        + " уже есть, но записан иначе (например, для другой папки программы или изменён вручную).\n\n"
          "Заменить его новым?";
}

DesktopEntryInstall InstallDesktopEntry(const std::vector<std::string>& lines, const DesktopEntryPlaces& places,
    const std::function<bool(const std::string& path)>& replaceDifferent)
{
    const std::string text = JoinLines(lines);
    std::vector<std::string> written, kept, same;
    DesktopEntryInstall install;
    // place returns false only when a differing entry is kept. Every other outcome returns true,
    // and failures throw.
    const auto place = [&](const std::string& folder, bool executable) {
        std::error_code error;
        // error is read only for the message. Success is judged by DirectoryExists afterwards, so
        // a folder that already existed passes whatever create_directories reported.
        std::filesystem::create_directories(folder, error);
        if (!DirectoryExists(folder))
            throw CommandError("Не удалось создать папку " + folder + " для ярлыка: " + error.message()
                + ". Проверьте права на неё и создайте ярлык снова.");
        const std::string path = folder + "/" + kDesktopEntryName;
        // replaceDifferent is asked only about an existing file with another text, so the user
        // sees at most one question per place. An identical entry is not rewritten but still gets
        // the exec bits below. A declined one returns before them.
        if (FileExists(path) && ReadFileBytes(path) == text) {
            same.push_back(path);
        } else if (FileExists(path) && !replaceDifferent(path)) {
            kept.push_back(path);
            return false;
        } else {
            WriteFileSafely(path, text);
            written.push_back(path);
        }
        // Exec bits for owner, group and others are added to the ones already set. A failure goes
        // into error and is ignored, so the written entry stays without them.
        if (executable) {
            std::filesystem::permissions(path,
                std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec
                    | std::filesystem::perms::others_exec,
                std::filesystem::perm_options::add, error);
        }
        return true;
    };
    const bool inApplications = place(places.applications, false);
    // This is read right after the first place, while written can hold only the applications path.
    // A later desktop write therefore cannot make it true.
    install.applicationsWritten = inApplications && !written.empty();
    if (!places.desktop.empty())
        place(places.desktop, true);

    const auto list = [](const std::vector<std::string>& paths) {
        std::string joined;
        for (const std::string& path : paths)
            joined += (joined.empty() ? "" : " и ") + path;
        return joined;
    };
    // Each later sentence gets a leading space only when something precedes it. For example, a
    // written menu entry and an unchanged desktop one give "Ярлык записан: A. Ярлык уже на месте:
    // D."
    std::string message;
    if (!written.empty())
        message = "Ярлык записан: " + list(written) + ".";
    if (!same.empty())
        message += std::string(message.empty() ? "" : " ") + "Ярлык уже на месте: " + list(same) + ".";
    if (!kept.empty())
        message += std::string(message.empty() ? "" : " ") + "Оставлен прежний ярлык: " + list(kept) + ".";
    // The applications place always ends up in one of the three lists, so message is non-empty
    // here and the leading space only separates sentences.
    if (places.desktop.empty())
        message += " Папки рабочего стола нет: ярлык есть в меню программ.";
    install.message = message;
    return install;
}

} // namespace tolvik
