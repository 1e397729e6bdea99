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

} // namespace tolvik
