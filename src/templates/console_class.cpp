// Copying the console helper class beside the current source.
#include "templates/console_class.h"

#include "app/command_error.h"
#include "app/file_io.h"
#include "app/paths.h"

namespace tolvik {

namespace {
const char* const kConsoleClassFile = "Консоль.java";
} // namespace

std::string ConsoleClassSource(const std::string& appDir)
{
    return appDir + "class/" + kConsoleClassFile;
}

std::string ConsoleClassTarget(const std::string& currentFile)
{
    std::string folder = DirectoryPart(currentFile);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder + kConsoleClassFile;
}

void AddConsoleClass(const std::string& appDir, const std::string& currentFile)
{
    // The folder becomes current whatever happened to the copy; a failed copy is reported after that, so the
    // pupil does not go on believing the class is there.
    std::string copyFailure;
    try {
        WriteFileSafely(ConsoleClassTarget(currentFile), ReadFileBytes(ConsoleClassSource(appDir)));
    } catch (const CommandError& error) {
        copyFailure = error.what();
    }
    ChangeDirectory(DirectoryPart(currentFile));
    if (!copyFailure.empty())
        throw CommandError("Класс Консоль не добавлен в проект. " + copyFailure);
}

} // namespace tolvik
