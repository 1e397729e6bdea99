// The launchers' reading of init.ini and the java command they start.
#include "foundation/command_error.h"
#include "packaging/launch_plan.h"
#include "packaging/launch_terminal.h"
#include "packaging/launcher_settings.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tolvik {
namespace {

using Words = std::vector<std::string>;

TEST(PackagingLaunchPlan, SettingsOfTheWrittenFiles)
{
    // The block the written files carry after their settings lines; the parse must stop at the
    // settings lines and ignore it, since it is neither a class name nor options.
    const std::string comments = "\n\n\n#################################################\n\n1 - path jdk/jre\n"
                                 "2 - main class\n\n################################################# \n";
    const struct {
        std::string text;
        bool withOptions;
        const char* root;
        const char* mainClass;
        Words options;
    } cases[] = {
        {"/opt/jdk\nMain" + comments, false, "/opt/jdk", "Main", {}},
        {"\napp.Main" + comments, false, "", "app.Main", {}},
        {"runtime\r\nru.school.Main\r\n", false, "runtime", "ru.school.Main", {}},
        {"/opt/jdk\nMain\n--module-path /usr/share/openjfx/lib --add-modules javafx.controls\n", true, "/opt/jdk",
            "Main", {"--module-path", "/usr/share/openjfx/lib", "--add-modules", "javafx.controls"}},
        {"\nMain\n-Dname=\"два слова\"  '--module-path=/my jfx/lib'\t-ea\n", true, "", "Main",
            {"-Dname=два слова", "--module-path=/my jfx/lib", "-ea"}},
        // The plain launcher does not read line 3.
        {"\nMain\n-ea\n", false, "", "Main", {}},
        {"\n  Main \n\n", true, "", "Main", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseLaunchSettings(c.text, c.withOptions);
        ASSERT_TRUE(std::holds_alternative<LaunchSettings>(parsed)) << c.text;
        const auto& settings = std::get<LaunchSettings>(parsed);
        EXPECT_EQ(settings.runtimeRoot, c.root);
        EXPECT_EQ(settings.mainClass, c.mainClass);
        EXPECT_EQ(settings.javaOptions, c.options);
    }
}

TEST(PackagingLaunchPlan, MalformedSettingsAreRefused)
{
    for (const std::string text :
        {"", "/opt/jdk\n", "/opt/jdk\n\n-ea\n", "\n   \n", "\n-version\n", "\nMy Main\n", "\n@args\n"}) {
        const auto parsed = ParseLaunchSettings(text, true);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        // The refusal is the string alternative, and each message carries the stem «строк», so it
        // points at a line of the file.
        EXPECT_NE(std::get<std::string>(parsed).find("строк"), std::string::npos);
    }
}

TEST(PackagingLaunchPlan, JavaCommand)
{
    // A folder with a blank and Cyrillic letters must stay one word of the class path.
    const std::string folder = "/home/ученик/Мои программы";
    const struct {
        LaunchSettings settings;
        bool jarPresent;
        Words extra;
        Words expected;
    } cases[] = {
        {{"", "Main", {}}, false, {}, {"java", "-cp", folder, "Main"}},
        {{"/opt/jdk", "ru.school.Main", {}}, true, {"x", "y z"},
            {"/opt/jdk/bin/java", "-cp", folder + ":" + folder + "/Main.jar", "ru.school.Main", "x", "y z"}},
        {{"runtime", "Main", {}}, false, {}, {folder + "/runtime/bin/java", "-cp", folder, "Main"}},
        {{"/opt/jdk", "Main", {"--add-modules", "javafx.controls"}}, false, {},
            {"/opt/jdk/bin/java", "--add-modules", "javafx.controls", "-cp", folder, "Main"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchArguments(c.settings, folder, c.jarPresent, c.extra), c.expected) << c.settings.mainClass;
    // The jar is named after the last dotted part of the main class.
    EXPECT_EQ(JarNameFor("ru.school.app.Main"), "Main.jar");
    EXPECT_EQ(JarNameFor("Главная"), "Главная.jar");
}

// Lines 4 and 5 as the editor writes them come back as written; an older file without them opens no terminal.
TEST(PackagingLaunchPlan, ProgramKindAndTerminalLines)
{
    const struct {
        LauncherSettingsKind kind;
        ProgramKind program;
        const char* terminal;
    } written[] = {
        {LauncherSettingsKind::Plain, ProgramKind::Console, "xterm"},
        {LauncherSettingsKind::JavaFx, ProgramKind::Window, ""},
        {LauncherSettingsKind::Runtime, ProgramKind::Console, ""},
    };
    // The editor's lines are joined with newlines and read back. The JavaFx kind is read with its
    // option line, because LauncherSettingsLines writes one for it.
    for (const auto& c : written) {
        std::string text;
        for (const auto& line : LauncherSettingsLines(c.kind, "/opt/jdk", "Main", "-ea", c.program, c.terminal))
            text += line + "\n";
        const auto parsed = ParseLaunchSettings(text, c.kind == LauncherSettingsKind::JavaFx);
        ASSERT_TRUE(std::holds_alternative<LaunchSettings>(parsed)) << text;
        EXPECT_EQ(std::get<LaunchSettings>(parsed).console, c.program == ProgramKind::Console) << text;
        EXPECT_EQ(std::get<LaunchSettings>(parsed).terminal, c.terminal) << text;
    }
    const auto old = ParseLaunchSettings("/opt/jdk\nMain\n\n\n\n#####\n\n1 - path jdk/jre\n", false);
    EXPECT_FALSE(std::get<LaunchSettings>(old).console);
    EXPECT_EQ(std::get<LaunchSettings>(old).terminal, "");
}

TEST(PackagingLaunchPlan, TerminalOnlyForAConsoleProgramStartedWithoutOne)
{
    LaunchSettings console;
    console.console = true;
    // A default LaunchSettings has console false, as the old-file check above shows, so it is a
    // window program.
    const LaunchSettings window;
    const struct {
        const LaunchSettings& settings;
        bool markSet, fromTerminal, hasDisplay;
        LaunchWay expected;
    } cases[] = {
        {console, false, false, true, LaunchWay::OpenTerminal}, // double-clicked
        {console, false, true, true, LaunchWay::Direct}, // typed in a terminal, or a script's redirection
        {console, false, false, false, LaunchWay::Direct}, // no display to open a window on
        {window, false, false, true, LaunchWay::Direct},
        {console, true, true, true, LaunchWay::InOwnTerminal},
    };
    // The failure message prints the four inputs, because one case differs from another only in
    // its flags.
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseLaunchWay(c.settings, c.markSet, c.fromTerminal, c.hasDisplay), c.expected)
            << c.settings.console << c.markSet << c.fromTerminal << c.hasDisplay;
    }
}

// The terminal is the one the editor was set to when this machine has it, else the editor's automatic choice,
// started in the editor's form for it; it runs the launcher again, marked.
TEST(PackagingLaunchPlan, TerminalCommandUsesTheEditorsTerminalRules)
{
    testing::TempDir bin;
    for (const char* name : {"xterm", "xfce4-terminal"}) {
        const std::string path = bin.Write(name, "#!/bin/sh\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    const std::string launcher = "/home/ученик/Игра/Запуск";
    // Every terminal command must end with these words: env sets the in-terminal mark, then the
    // launcher runs again with its own arguments, which ChooseLaunchWay then sees as
    // InOwnTerminal.
    const Words mark{"env", std::string(kInTerminalMark) + "=1", launcher, "уровень 2"};
    LaunchSettings settings;
    settings.console = true;

    settings.terminal = "xfce4-terminal";
    Words got = TerminalLaunchArguments(settings, launcher, {"уровень 2"}, "", bin.Path());
    ASSERT_GE(got.size(), mark.size());
    EXPECT_EQ(Words(got.end() - static_cast<std::ptrdiff_t>(mark.size()), got.end()), mark);
    // The terminal's full path from the PATH folder, then its form that keeps it in the foreground
    // and runs the words that follow.
    EXPECT_EQ(Words(got.begin(), got.begin() + 3), (Words{bin / "xfce4-terminal", "--disable-server", "-x"}));

    settings.terminal = "konsole"; // not on this machine: chosen as the editor chooses, for the session
    // konsole is absent from bin, so the session "xfce" decides, and xfce4-terminal is there.
    got = TerminalLaunchArguments(settings, launcher, {"уровень 2"}, "xfce", bin.Path());
    EXPECT_EQ(got.front(), bin / "xfce4-terminal");
    settings.terminal = "";
    got = TerminalLaunchArguments(settings, launcher, {}, "", bin.Path());
    // With no terminal set and no session, xterm is picked. There are no extra arguments, so the
    // launcher is the last word.
    EXPECT_EQ(got.front(), bin / "xterm");
    EXPECT_EQ(got.back(), launcher);

    // A PATH folder with no terminal at all gives a CommandError rather than an empty command.
    EXPECT_THROW(TerminalLaunchArguments(settings, launcher, {}, "", "/nonexistent"), CommandError);
}

TEST(PackagingLaunchPlan, ProgramEndedLine)
{
    EXPECT_EQ(ProgramEndedLine(0), "Программа завершилась. Нажмите Enter, чтобы закрыть окно.");
    // The argument is a wait status as waitpid reports it: 3 << 8 is a normal exit with code 3, 9
    // is an end by signal 9, and 0 is a normal exit with code 0, for which no code is shown.
    EXPECT_EQ(ProgramEndedLine(3 << 8), "Программа завершилась с кодом 3. Нажмите Enter, чтобы закрыть окно.");
    EXPECT_EQ(ProgramEndedLine(9), "Программа завершилась по сигналу 9. Нажмите Enter, чтобы закрыть окно.");
}

} // namespace
} // namespace tolvik
