// init.ini for the launchers.
#include "packaging/launcher_settings.h"

namespace tolvik {
namespace {

const char kRule[] = "#################################################";

} // namespace

std::vector<std::string> LauncherSettingsLines(
    LauncherSettingsKind kind, const std::string& jdkDir, const std::string& mainClass, const std::string& javaOptions)
{
    const std::string root = kind == LauncherSettingsKind::Runtime ? "runtime" : jdkDir;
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
