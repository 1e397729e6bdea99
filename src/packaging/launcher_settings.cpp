// init.ini for the launchers.
#include "packaging/launcher_settings.h"

#include "foundation/command_error.h"
#include "running/shell_quote.h"

namespace tolvik {
namespace {

const char kRule[] = "#################################################";

} // namespace

const char* ProgramKindWord(ProgramKind kind)
{
    // Every kind other than Window writes "console".
    return kind == ProgramKind::Window ? "gui" : "console";
}

std::vector<std::string> LauncherSettingsLines(LauncherSettingsKind kind, const std::string& jdkDir,
    const std::string& mainClass, const std::string& javaOptions, ProgramKind programKind, const std::string& terminal)
{
    // The launcher reads the values by line number: a line break in one of them would move the next values down,
    // and the JavaFX launcher hands line 3 to java as options.
    RefuseUnusableClassName(mainClass);
    const std::string root = kind == LauncherSettingsKind::Runtime ? "runtime" : jdkDir;
    RefuseControlCharacters("Папка JDK", root, "Выберите в настройках папку JDK с обычным именем.");
    RefuseControlCharacters("Терминал", terminal, "Выберите терминал в настройках заново.");
    if (kind == LauncherSettingsKind::JavaFx && javaOptions.find_first_of("\r\n") != std::string::npos) {
        throw CommandError(
            "Параметры java занимают несколько строк, а в init.ini для них одна строка. Запишите их в настройках "
            "в одну строку.");
    }
    const bool javaFx = kind == LauncherSettingsKind::JavaFx;
    std::vector<std::string> lines{root, mainClass, javaFx ? javaOptions : "", ProgramKindWord(programKind), terminal,
        kRule, "", "1 - path jdk/jre", "2 - main class"};
    if (javaFx)
        lines.push_back("3 - java parameter");
    lines.insert(lines.end(),
        {"4 - console (the launcher opens a terminal) or gui", "5 - terminal (empty: chosen automatically)", "",
            std::string(kRule) + " "});
    return lines;
}

std::string LauncherSettingsMessage(const std::string& path, const std::string& mainClass, ProgramKind programKind)
{
    return "Записан файл настроек " + path + " (главный класс " + mainClass + "; "
        + (programKind == ProgramKind::Window ? "программа с окнами: лаунчер запустит её без терминала"
                                              : "консольная программа: лаунчер откроет для неё терминал")
        + ").";
}

LauncherFiles LauncherFilesFor(bool javaFx)
{
    // The first name is the file delivered in the program folder, the second the name of the copy.
    if (javaFx)
        return {"Запускfx0", "Запускfx"};
    return {"Запуск0", "Запуск"};
}

std::string LauncherCopyMessage(const std::string& path, bool settingsPresent)
{
    std::string message = "Лаунчер скопирован: " + path + ". ";
    // The text after the path depends on whether init.ini is already there, so the user learns
    // which command to run next.
    if (settingsPresent)
        return message + "Он запускает программу по файлу init.ini рядом с ним.";
    return message
        + "Рядом с ним ещё нет файла init.ini: создайте его командой «Cоздать файл настроек (init.ini) для запуска».";
}

} // namespace tolvik
