// The message line's sentences for the compile and run commands.
#include "running/run_messages.h"

namespace tolvik {

const char kCompileStartedMessage[] = "Программа компилируется: смотрите окно терминала.";
const char kCompileRunSucceededMessage[] = "Программа скомпилирована и запущена в терминале";
const char kPanelCompileSucceededMessage[] = "Программа скомпилирована. Запустите её кнопкой «Запустить».";
const char kJShellStartedMessage[] = "JShell запущен в терминале";

std::string ClassRunMessage(const std::string& className)
{
    return "Программа запущена в терминале: " + className;
}

std::string JarRunMessage(const std::string& jarName, bool inTerminal)
{
    return (inTerminal ? "JAR-файл запущен в терминале: " : "JAR-файл запущен: ") + jarName;
}

std::string AppletRunMessage(const std::string& fileName)
{
    return "Апплет запущен: " + fileName;
}

std::string JdepsRunMessage(const std::string& classFile)
{
    return "Модули, нужные классу " + classFile + ", показаны в терминале (jdeps)";
}

std::string ErrorPositionNote(std::size_t number, std::size_t count)
{
    if (count < 2)
        return "";
    // The keys of "Следующая ошибка компиляции" and "Предыдущая ошибка компиляции"; F8 goes round from the last.
    std::string keys = number < count ? "F8 — следующая" : "F8 — к первой";
    if (number > 1)
        keys += ", Shift+F8 — предыдущая";
    return " (ошибка " + std::to_string(number) + " из " + std::to_string(count) + ", " + keys + ")";
}

} // namespace tolvik
