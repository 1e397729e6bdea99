// The Jar+ list's file.
#include "packaging/jar_plus_list.h"

#include "app/command_error.h"
#include "app/file_io.h"
#include "app/paths.h"
#include "editing/text_lines.h"
#include "running/shell_quote.h"

namespace tolvik {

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
    if (item.empty())
        return "";
    if (item.front() == '-')
        return "имя начинается с «-», и jar принял бы его за свой параметр";
    if (item.front() == '@')
        return "имя начинается с «@», и jar прочитал бы свои параметры из файла с этим именем";
    if (HasControlCharacter(item))
        return "имя содержит перевод строки или другой управляющий символ, а в file_dir.ini каждое имя занимает "
               "одну строку";
    return "";
}

std::optional<std::vector<std::string>> ReadJarPlusFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    std::vector<std::string> items = JarPlusItemsFromText(ReadFileBytes(path));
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

std::string JarPlusItemFor(const std::string& pickedPath)
{
    std::string path = pickedPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return FileNamePart(path);
}

std::string NewJarPlusItem(const std::string& pickedPath)
{
    const std::string item = JarPlusItemFor(pickedPath);
    const std::string problem = JarPlusItemProblem(item);
    if (!problem.empty()) {
        throw CommandError("«" + VisibleName(item) + "» не добавлен в Jar+: " + problem
            + ". Переименуйте файл или папку и добавьте снова.");
    }
    return item;
}

} // namespace tolvik
