// The Jar+ list's file.
#include "packaging/jar_plus_list.h"

#include "app/file_io.h"
#include "app/paths.h"
#include "editing/text_lines.h"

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

std::optional<std::vector<std::string>> ReadJarPlusFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    return JarPlusItemsFromText(ReadFileBytes(path));
}

std::string JarPlusItemFor(const std::string& pickedPath)
{
    std::string path = pickedPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return FileNamePart(path);
}

} // namespace tolvik
