// Copying the console helper class beside the current source.
#include "templates/console_class.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"

namespace tolvik {

namespace {
const char* const kConsoleClassFile = "Консоль.java";

ConsoleClassResult CopyConsoleClass(
    const std::string& appDir, const std::string& currentFile, const std::function<bool()>& replaceOwn)
{
    const std::string target = ConsoleClassTarget(currentFile);
    const std::string delivered = ReadFileBytes(ConsoleClassSource(appDir));
    if (FileExists(target)) {
        // A copy the pupil has worked on is their work: it is replaced only when they say so.
        if (ReadFileBytes(target) == delivered)
            return ConsoleClassResult::AlreadyThere;
        if (!replaceOwn())
            return ConsoleClassResult::KeptOwn;
    }
    WriteFileSafely(target, delivered);
    return ConsoleClassResult::Added;
}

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

ConsoleClassResult AddConsoleClass(
    const std::string& appDir, const std::string& currentFile, const std::function<bool()>& replaceOwn)
{
    // The folder becomes current whatever happened to the copy; a failed copy is reported after that, so the
    // pupil does not go on believing the class is there.
    std::string copyFailure;
    ConsoleClassResult result = ConsoleClassResult::Added;
    try {
        result = CopyConsoleClass(appDir, currentFile, replaceOwn);
    } catch (const CommandError& error) {
        copyFailure = error.what();
    }
    ChangeDirectory(DirectoryPart(currentFile));
    if (!copyFailure.empty())
        throw CommandError("Класс Консоль не добавлен в проект. " + copyFailure);
    return result;
}

std::string ReplaceOwnConsoleClassQuestion(const std::string& target)
{
    return "Рядом с программой уже есть файл " + target
        + ", и он отличается от класса Консоль, поставляемого с редактором (возможно, вы его изменяли).\n\n"
          "Заменить его поставляемым? Ваши изменения в нём пропадут.";
}

std::string ConsoleClassMessage(ConsoleClassResult result, const std::string& target)
{
    switch (result) {
    case ConsoleClassResult::Added:
        break;
    case ConsoleClassResult::AlreadyThere:
        return "Класс Консоль уже есть в папке программы: " + target;
    case ConsoleClassResult::KeptOwn:
        return "Класс Консоль не заменён: оставлен ваш файл " + target;
    }
    return "Класс Консоль добавлен в проект: " + target
        + ". Его методы (Консоль.читатьЦелое, Консоль.вывести…) — в списке слов класса «Консоль».";
}

} // namespace tolvik
