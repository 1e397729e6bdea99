// init.ini for the launchers.
#include "packaging/launcher_settings.h"

#include "app/command_error.h"
#include "running/shell_quote.h"

namespace tolvik {
namespace {

const char kRule[] = "#################################################";

} // namespace

std::vector<std::string> LauncherSettingsLines(
    LauncherSettingsKind kind, const std::string& jdkDir, const std::string& mainClass, const std::string& javaOptions)
{
    // The launcher reads the values by line number: a line break in one of them would move the next values down,
    // and the JavaFX launcher hands line 3 to java as options.
    RefuseUnusableClassName(mainClass);
    const std::string root = kind == LauncherSettingsKind::Runtime ? "runtime" : jdkDir;
    RefuseControlCharacters("Папка JDK", root, "Выберите в настройках папку JDK с обычным именем.");
    if (kind == LauncherSettingsKind::JavaFx && javaOptions.find_first_of("\r\n") != std::string::npos) {
        throw CommandError(
            "Параметры java занимают несколько строк, а в init.ini для них одна строка. Запишите их в настройках "
            "в одну строку.");
    }
    if (kind == LauncherSettingsKind::JavaFx) {
        return {root, mainClass, javaOptions, "", "", kRule, "", "1 - path jdk/jre", "2 - main class",
            "3 - java parameter", "", std::string(kRule) + " "};
    }
    return {root, mainClass, "", "", "", kRule, "", "1 - path jdk/jre", "2 - main class", "", std::string(kRule) + " "};
}

LauncherFiles LauncherFilesFor(bool javaFx)
{
    if (javaFx)
        return {"Запускfx0", "Запускfx"};
    return {"Запуск0", "Запуск"};
}

} // namespace tolvik
