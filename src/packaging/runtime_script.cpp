// The runtime image script.
#include "packaging/runtime_script.h"

#include "running/shell_quote.h"

namespace tolvik {

const char* const kRuntimeScriptName = "create_runtime.sh";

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
    return {
        "#!/bin/bash",
        "",
        "JAVA_HOME=" + javaHome,
        "echo \"-------Создание runtime---------------------------------------------------\"",
        "java_modules=" + (modules.empty() ? std::string() : ShellWord(modules)),
        "\"$JAVA_HOME/bin/jlink\" --module-path " + modulePath + " --add-modules \"$java_modules\" --output runtime",
        "echo \"--------------------------------------------------------------------------\"",
        "echo \"-------Копирование файлов ---------------------------------------\"",
        "find \"$JAVA_HOME/lib\" -type f -name \"*.so\" -exec cp {} runtime/lib \\;",
        "echo \"-----------------------------------------------------------------\"",
        "read p",
    };
}

} // namespace tolvik
