// The launcher settings file, the runtime image script and the desktop entry, line by line.
#include "app/command_error.h"
#include "packaging/desktop_entry.h"
#include "packaging/launcher_settings.h"
#include "packaging/runtime_script.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = "#################################################";

// Standard output and error of a shell command line.
std::string CommandOutput(const std::string& command)
{
    return testing::ShellOutput(command + " 2>&1");
}

TEST(PackagingFiles, LauncherSettingsVariants)
{
    const Lines plainTail = {"", "", "", kRule, "", "1 - path jdk/jre", "2 - main class", "", kRule + " "};
    const Lines fxTail
        = {"", "", kRule, "", "1 - path jdk/jre", "2 - main class", "3 - java parameter", "", kRule + " "};
    const auto with = [](Lines head, const Lines& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        LauncherSettingsKind kind;
        const char* jdkDir;
        const char* mainClass;
        const char* options;
        Lines expected;
    } cases[] = {
        {LauncherSettingsKind::Plain, "/opt/jdk", "Main", "-Xmx1g", with({"/opt/jdk", "Main"}, plainTail)},
        {LauncherSettingsKind::Plain, "/opt/jdk", "app.Main", "", with({"/opt/jdk", "app.Main"}, plainTail)},
        {LauncherSettingsKind::Plain, "", "Main", "", with({"", "Main"}, plainTail)},
        {LauncherSettingsKind::Runtime, "", "Main", "", with({"runtime", "Main"}, plainTail)},
        {LauncherSettingsKind::Runtime, "/opt/jdk", "a.b.Main", "-Xmx1g", with({"runtime", "a.b.Main"}, plainTail)},
        {LauncherSettingsKind::JavaFx, "/opt/мой jdk", "Main", "--module-path /usr/share/openjfx/lib",
            with({"/opt/мой jdk", "Main", "--module-path /usr/share/openjfx/lib"}, fxTail)},
        {LauncherSettingsKind::JavaFx, "", "Main", "", with({"", "Main", ""}, fxTail)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LauncherSettingsLines(c.kind, c.jdkDir, c.mainClass, c.options), c.expected) << c.mainClass;
    EXPECT_EQ(LauncherFilesFor(false).deliveredName, "Запуск0");
    EXPECT_EQ(LauncherFilesFor(false).copyName, "Запуск");
    EXPECT_EQ(LauncherFilesFor(true).deliveredName, "Запускfx0");
    EXPECT_EQ(LauncherFilesFor(true).copyName, "Запускfx");
}

// The launcher reads init.ini by line number: a line break in a value would move the main class to line 3, which
// the JavaFX launcher hands to java as options; a main class starting with "-" or "@" would itself be an option.
TEST(PackagingFiles, LauncherSettingsRefuseValuesThatWouldShiftOrBeOptions)
{
    using Kind = LauncherSettingsKind;
    const struct {
        Kind kind;
        std::string jdkDir;
        std::string mainClass;
        std::string options;
        const char* refusal; // the start of the message; nullptr: written
    } cases[] = {
        {Kind::JavaFx, "", "Main\n-javaagent:agent.jar", "", "Имя класса «Main\\n-javaagent:agent.jar»"},
        {Kind::Plain, "", "Main\r", "", "Имя класса «Main\\r»"},
        {Kind::Runtime, "", "app.Ma\x01in", "", "Имя класса «app.Ma\\x01in»"},
        {Kind::Plain, "", "-javaagent:agent.jar=", "", "Имя класса «-javaagent:agent.jar=» начинается с «-»"},
        {Kind::JavaFx, "", "@args", "", "Имя класса «@args» начинается с «@»"},
        {Kind::Plain, "/opt/jdk\nMain", "Main", "", "Папка JDK «/opt/jdk\\nMain»"},
        {Kind::JavaFx, "", "Main", "-ea\n-javaagent:agent.jar", "Параметры java занимают несколько строк"},
        // Values that are not written cannot shift anything.
        {Kind::Runtime, "/opt/jdk\nMain", "Main", "-ea\n-javaagent:agent.jar", nullptr},
        {Kind::Plain, "", "Main", "-ea\n-javaagent:agent.jar", nullptr},
        // A blank stays inside its line; the launcher reports such a class when it starts.
        {Kind::Plain, "/opt/my jdk", "My Main", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.mainClass));
        try {
            const Lines lines = LauncherSettingsLines(c.kind, c.jdkDir, c.mainClass, c.options);
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(lines.at(1), c.mainClass);
            EXPECT_EQ(lines.size(), c.kind == Kind::JavaFx ? 12u : 11u);
        } catch (const CommandError& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.refusal, 0), 0u) << error.what();
        }
    }
}

TEST(PackagingFiles, RuntimeScript)
{
    const auto script = [](const std::string& javaHome, const std::string& modules, const std::string& modulePath) {
        return Lines{
            "#!/bin/bash",
            "",
            "JAVA_HOME=" + javaHome,
            "echo \"-------Создание runtime---------------------------------------------------\"",
            "java_modules=" + modules,
            "\"$JAVA_HOME/bin/jlink\" --module-path " + modulePath
                + " --add-modules \"$java_modules\" --output runtime",
            "echo \"--------------------------------------------------------------------------\"",
            "echo \"-------Копирование файлов ---------------------------------------\"",
            "find \"$JAVA_HOME/lib\" -type f -name \"*.so\" -exec cp {} runtime/lib \\;",
            "echo \"-----------------------------------------------------------------\"",
            "read p",
        };
    };
    const std::string lib = "\"$JAVA_HOME/lib\"";
    const std::string fromPath = "$(dirname \"$(dirname \"$(readlink -f \"$(command -v jlink)\")\")\")";
    const struct {
        const char* jdkDir;
        const char* modules;
        const char* moduleFolder;
        Lines expected;
    } cases[] = {
        {"/opt/jdk", "javafx.base,javafx.controls", "", script("/opt/jdk", "javafx.base,javafx.controls", lib)},
        {"/opt/jdk", "", "", script("/opt/jdk", "", lib)},
        {"", "java.base", "", script(fromPath, "java.base", lib)},
        {"/home/ученик/my jdk", "java.base,java.desktop", "/opt/javafx-jmods",
            script("'/home/ученик/my jdk'", "java.base,java.desktop", lib + ":/opt/javafx-jmods")},
        {"/opt/jdk$(reboot)", "java.base; reboot", "/opt/it's",
            script("'/opt/jdk$(reboot)'", "'java.base; reboot'", lib + ":'/opt/it'\\''s'")},
        // Not an option of find, which lists the JDK's libraries.
        {"-jdk", "java.base", "", script("./-jdk", "java.base", lib)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuntimeScriptLines(c.jdkDir, c.modules, c.moduleFolder), c.expected) << c.jdkDir;
}

TEST(PackagingFiles, RuntimeScriptFindsTheJdkOfTheJlinkOnThePath)
{
    const std::string line = RuntimeScriptLines("", "java.base", "").at(2);
    const std::string javaHome = CommandOutput("bash -c '" + line + "; printf %s \"$JAVA_HOME\"'");
    EXPECT_TRUE(std::filesystem::exists(javaHome + "/bin/jlink")) << javaHome;
    EXPECT_TRUE(std::filesystem::is_directory(javaHome + "/lib")) << javaHome;
}

TEST(PackagingFiles, DesktopEntry)
{
    const auto entry = [](const std::string& exec, const std::string& icon, const std::string& path) {
        return Lines{"[Desktop Entry]", "Name=tolvik-mini-exp", "Name[ru]=tolvik-mini-exp", "Type=Application",
            "NoDisplay=false", "Exec=" + exec, "Icon=" + icon, "Icon[ru]=" + icon, "Hidden=false", "Path=" + path,
            "Terminal=false", "StartupNotify=false", "Categories=Application;Development"};
    };
    const struct {
        const char* appDir;
        Lines expected;
    } cases[] = {
        {"/opt/editor/", entry("/opt/editor/tolvik-mini-exp", "/opt/editor/Tolvik.png", "/opt/editor/")},
        {"/home/ученик/Толвик/",
            entry("/home/ученик/Толвик/tolvik-mini-exp", "/home/ученик/Толвик/Tolvik.png", "/home/ученик/Толвик/")},
        {"/opt/my editor/",
            entry("\"/opt/my editor/tolvik-mini-exp\"", "/opt/my editor/Tolvik.png", "/opt/my editor/")},
        // In quotes, " ` $ \ take a backslash; then every backslash of the value is doubled. A "%" is doubled.
        {"/o\"p`t$x\\y/",
            entry(
                "\"/o\\\\\"p\\\\`t\\\\$x\\\\\\\\y/tolvik-mini-exp\"", "/o\"p`t$x\\\\y/Tolvik.png", "/o\"p`t$x\\\\y/")},
        {"/opt/100%/", entry("/opt/100%%/tolvik-mini-exp", "/opt/100%/Tolvik.png", "/opt/100%/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopEntryLines(c.appDir), c.expected) << c.appDir;
}

// Most control characters have no escape in a desktop entry; a program folder holding any is refused.
TEST(PackagingFiles, DesktopEntryRefusesControlCharacters)
{
    const std::pair<std::string, const char*> cases[] = {
        {"/opt/a\nb/", "/opt/a\\nb/"},
        {"/opt/a\tb/", "/opt/a\\tb/"},
        {"/opt/a\x01/", "/opt/a\\x01/"},
        {"/opt/\x1b[31m/", "/opt/\\x1B[31m/"},
        {"/opt/a\x7f/", "/opt/a\\x7F/"},
    };
    for (const auto& [appDir, shown] : cases) {
        try {
            DesktopEntryLines(appDir);
            ADD_FAILURE() << "written: " << ::testing::PrintToString(appDir);
        } catch (const CommandError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(std::string("Папка программы «") + shown + "»", 0), 0u)
                << error.what();
        }
    }
}

TEST(PackagingFiles, DesktopEntryPassesTheValidator)
{
    testing::TempDir dir;
    for (const std::string folder : {"/opt/editor/", "/opt/my editor (новый)/", "/opt/a$b&c/", "/o\"p`t$x\\y/"}) {
        std::string text;
        for (const auto& line : DesktopEntryLines(folder))
            text += line + "\n";
        const std::string file = dir.Write("tolvik-mini-exp.desktop", text);
        const std::string report = CommandOutput("desktop-file-validate '" + file + "'");
        // The only remark: the category "Application" is an old value.
        size_t lines = 0;
        for (char c : report)
            lines += c == '\n';
        EXPECT_EQ(lines, 1u) << folder << "\n" << report;
        EXPECT_NE(report.find("\"Application\""), std::string::npos) << report;
    }
}

} // namespace
} // namespace tolvik
