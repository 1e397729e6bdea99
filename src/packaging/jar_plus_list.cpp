// The Jar+ list's file.
#include "packaging/jar_plus_list.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "running/shell_quote.h"

#include <filesystem>

namespace tolvik {

// Used both as the file's name and inside ReadJarPlusFile's messages, so renaming it also changes
// what those messages tell the user.
const char* const kJarPlusFileName = "file_dir.ini";

std::vector<std::string> JarPlusItemsFromText(const std::string& bytes)
{
    return SplitLines(bytes);
}

std::string JarPlusText(const std::vector<std::string>& items)
{
    return JoinLines(items);
}

std::string JarPlusItemProblem(const std::string& item)
{
    // The empty check comes first because front() on an empty string is undefined; an empty entry
    // (a blank line kept in the file) is accepted.
    if (item.empty())
        return "";
    if (item.front() == '-')
        return "имя начинается с «-», и jar принял бы его за свой параметр";
    if (item.front() == '@')
        return "имя начинается с «@», и jar прочитал бы свои параметры из файла с этим именем";
    // Checked after the first-character tests, so a name such as "-a" followed by a line break is
    // reported for its leading "-".
    if (HasControlCharacter(item))
        return "имя содержит перевод строки или другой управляющий символ, а в file_dir.ini каждое имя занимает "
               "одну строку";
    return "";
}

std::optional<std::vector<std::string>> ReadJarPlusFile(const std::string& path)
{
    // A missing file gives nothing rather than an empty list, so LoadSavedList can tell "no file"
    // from "a file with no entries" and keep the current list in the first case.
    if (!FileExists(path))
        return std::nullopt;
    std::vector<std::string> items = JarPlusItemsFromText(ReadFileBytes(path));
    // The whole file is checked before anything is returned: one bad line rejects it all, and the
    // message counts lines from 1, so items[0] is reported as "Строка 1".
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string problem = JarPlusItemProblem(items[i]);
        if (!problem.empty()) {
            throw CommandError("Строка " + std::to_string(i + 1) + " файла " + kJarPlusFileName + " («"
                + VisibleName(items[i]) + "») не принята: " + problem + ". Удалите эту строку из " + kJarPlusFileName
                + ", а нужный файл переименуйте и добавьте в Jar+ заново.");
        }
    }
    return items;
}

std::string JarPlusFolderOf(const std::string& currentFile)
{
    const std::string folder = DirectoryPart(currentFile);
    // A file name without a folder part lies in the current directory; an empty currentFile means
    // a program not yet saved, which gives an empty folder.
    if (folder.empty())
        return currentFile.empty() ? "" : CurrentDirectory();
    std::error_code error;
    // lexically_normal drops "." and ".." steps ("/home/u/p/../p" becomes "/home/u/p") but may
    // keep a trailing "/", which WithoutFinalSlashes removes; when absolute fails, the folder is
    // kept as given.
    const std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
    return WithoutFinalSlashes(error ? folder : absolute);
}

namespace {

// `path` relative to `folder` when it lies inside it ("" for the folder itself), or nothing.
std::optional<std::string> InsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    const std::filesystem::path relative = path.lexically_relative(folder);
    // lexically_relative gives an empty path when the two cannot be related, and a leading ".."
    // when the path lies above or beside the folder (folder /p, path /q/x gives "../q/x"); equal
    // paths give ".".
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative == "." ? std::string() : relative.string();
}

} // namespace

std::string NewJarPlusItemIn(const std::string& programFolder, const std::string& pickedPath)
{
    namespace fs = std::filesystem;
    // Trailing slashes go first, so a folder picked as "res/" becomes the entry "res".
    const std::string picked = WithoutFinalSlashes(pickedPath);
    const std::string shown = VisibleName(picked);
    if (programFolder.empty()) {
        throw CommandError("«" + shown
            + "» не добавлен в Jar+: программа ещё не сохранена. Сохраните её, и список "
              "Jar+ будет относиться к её папке.");
    }
    std::error_code error;
    const fs::path folder = fs::path(programFolder).lexically_normal();
    const fs::path path = fs::absolute(picked, error).lexically_normal();
    // By the names as given, and else by the real folders (a folder reached through a link).
    std::optional<std::string> item = InsideFolder(folder, path);
    if (!item) {
        // Real folders are used only when the lexical test failed: folder /home/u/link pointing at
        // /data/prog and picked /data/prog/a.txt give "a.txt". An error on either call leaves item
        // empty, so the outside-folder message follows.
        const fs::path realFolder = fs::weakly_canonical(folder, error);
        const fs::path realPath = error ? fs::path() : fs::weakly_canonical(path, error);
        if (!error)
            item = InsideFolder(realFolder, realPath);
    }
    if (!item) {
        throw CommandError("«" + shown + "» не добавлен в Jar+: он лежит вне папки программы (" + programFolder
            + "), а в JAR попадают только файлы и папки из неё. Скопируйте его в папку программы и добавьте оттуда.");
    }
    // The folder itself gets its own refusal, since JarPlusItemProblem accepts the empty entry it
    // would make.
    if (item->empty())
        throw CommandError("Папка программы сама не добавляется в Jar+: выберите файл или папку внутри неё.");
    // The relative entry is checked, not the picked path, because that is what jar receives:
    // "/p/-x" in folder "/p" gives "-x" and is refused.
    const std::string problem = JarPlusItemProblem(*item);
    if (!problem.empty()) {
        throw CommandError("«" + VisibleName(*item) + "» не добавлен в Jar+: " + problem
            + ". Переименуйте файл или папку и добавьте снова.");
    }
    return *item;
}

} // namespace tolvik
