// The runtime image script.
#include "packaging/runtime_script.h"

#include "foundation/program_lookup.h"
#include "running/scripts.h"
#include "running/shell_quote.h"

namespace tolvik {

const char* const kRuntimeScriptName = "create_runtime.sh";
const char* const kRuntimeFolderName = "runtime";

namespace {

// The JDK that owns the jlink on the PATH: /usr/bin/jlink is usually a chain of links into the JDK's bin folder.
const char kJavaHomeFromPath[] = "$(dirname \"$(dirname \"$(readlink -f \"$(command -v jlink)\")\")\")";

} // namespace

std::vector<std::string> RuntimeScriptLines(
    const std::string& jdkDir, const std::string& modules, const std::string& moduleFolder)
{
    // A relative JDK folder starting with "-" would reach find as an option.
    const std::string javaHome = jdkDir.empty() ? kJavaHomeFromPath : ShellWord(NonOptionPath(jdkDir));
    std::string modulePath = "\"$JAVA_HOME/lib\"";
    if (!moduleFolder.empty())
        modulePath += ":" + ShellWord(moduleFolder);
    const std::string pressEnter = std::string("echo \"") + kPressEnterToClose + "\"";
    // jlink builds into a folder of its own, and only a finished image replaces the old one: a failed run keeps
    // the runtime the program already has, and a second run does not stop at "directory exists".
    return {
        "#!/bin/bash",
        "",
        "JAVA_HOME=" + javaHome,
        "echo \"-------Создание runtime---------------------------------------------------\"",
        "java_modules=" + (modules.empty() ? std::string() : ShellWord(modules)),
        "rm -rf -- runtime.new",
        "jlink_output=$(\"$JAVA_HOME/bin/jlink\" --module-path " + modulePath
            + " --add-modules \"$java_modules\" --output runtime.new 2>&1)",
        "jlink_status=$?",
        "[ -n \"$jlink_output\" ] && printf '%s\\n' \"$jlink_output\"",
        "if [ \"$jlink_status\" -ne 0 ]; then",
        "echo \"--------------------------------------------------------------------------\"",
        "echo \"Runtime не создан. jlink сообщил: $(printf '%s\\n' \"$jlink_output\" | head -n 1)\"",
        "echo \"Проверьте список модулей (Сборка → Узнать необходимые модули (jdeps)) и папку JDK в настройках.\"",
        "[ -d runtime ] && echo \"Прежняя папка runtime осталась без изменений.\"",
        "rm -rf -- runtime.new",
        pressEnter,
        "read p",
        "exit 1",
        "fi",
        "echo \"--------------------------------------------------------------------------\"",
        "echo \"-------Копирование файлов ---------------------------------------\"",
        "find \"$JAVA_HOME/lib\" -type f -name \"*.so\" -exec cp {} runtime.new/lib \\;",
        "rm -rf -- runtime && mv -- runtime.new runtime && echo \"Runtime создан: $(pwd)/runtime\"",
        "echo \"-----------------------------------------------------------------\"",
        pressEnter,
        "read p",
    };
}

bool HasModules(const std::string& modules)
{
    return modules.find_first_not_of(" \t,") != std::string::npos;
}

const char* const kNoModulesMessage
    = "Введите необходимые модули через запятую, например java.base,java.desktop. Какие нужны программе, покажет "
      "Сборка → Узнать необходимые модули (jdeps).";

std::string RuntimeJdkShown(const std::string& jdkDir, const std::string& pathVariable)
{
    if (!jdkDir.empty())
        return jdkDir;
    const std::string root = JdkRootOnPath("jlink", pathVariable);
    if (root.empty())
        return "не найден: jlink нет в PATH. Установите JDK или выберите его: Настройка → Параметры.";
    return root + kFoundOnPath;
}

} // namespace tolvik
