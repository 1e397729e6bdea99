// The launcher settings file and the desktop entry, line by line.
#include "foundation/command_error.h"
#include "packaging/desktop_entry.h"
#include "packaging/desktop_entry_install.h"
#include "packaging/launcher_settings.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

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
    const Lines legend = {"4 - console (the launcher opens a terminal) or gui",
        "5 - terminal (empty: chosen automatically)", "", kRule + " "};
    const auto tail = [&](bool javaFx) {
        Lines lines = {kRule, "", "1 - path jdk/jre", "2 - main class"};
        if (javaFx)
            lines.push_back("3 - java parameter");
        lines.insert(lines.end(), legend.begin(), legend.end());
        return lines;
    };
    const auto with = [](Lines head, const Lines& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    using Kind = LauncherSettingsKind;
    const struct {
        Kind kind;
        const char* jdkDir;
        const char* mainClass;
        const char* options;
        ProgramKind program;
        const char* terminal;
        Lines expected;
    } cases[] = {
        {Kind::Plain, "/opt/jdk", "Main", "-Xmx1g", ProgramKind::Console, "xterm",
            with({"/opt/jdk", "Main", "", "console", "xterm"}, tail(false))},
        {Kind::Plain, "/opt/jdk", "app.Main", "", ProgramKind::Window, "",
            with({"/opt/jdk", "app.Main", "", "gui", ""}, tail(false))},
        {Kind::Plain, "", "Main", "", ProgramKind::Console, "", with({"", "Main", "", "console", ""}, tail(false))},
        {Kind::Runtime, "", "Main", "", ProgramKind::Console, "konsole",
            with({"runtime", "Main", "", "console", "konsole"}, tail(false))},
        {Kind::Runtime, "/opt/jdk", "a.b.Main", "-Xmx1g", ProgramKind::Window, "",
            with({"runtime", "a.b.Main", "", "gui", ""}, tail(false))},
        {Kind::JavaFx, "/opt/мой jdk", "Main", "--module-path /usr/share/openjfx/lib", ProgramKind::Window, "xterm",
            with({"/opt/мой jdk", "Main", "--module-path /usr/share/openjfx/lib", "gui", "xterm"}, tail(true))},
        {Kind::JavaFx, "", "Main", "", ProgramKind::Console, "", with({"", "Main", "", "console", ""}, tail(true))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSettingsLines(c.kind, c.jdkDir, c.mainClass, c.options, c.program, c.terminal), c.expected)
            << c.mainClass;
    }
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
        std::string terminal = "";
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
        {Kind::Plain, "", "Main", "", "Терминал «xterm\\n-e»", "xterm\n-e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.mainClass));
        try {
            const Lines lines
                = LauncherSettingsLines(c.kind, c.jdkDir, c.mainClass, c.options, ProgramKind::Console, c.terminal);
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(lines.at(1), c.mainClass);
            EXPECT_EQ(lines.size(), c.kind == Kind::JavaFx ? 14u : 13u);
        } catch (const CommandError& error) {
            ASSERT_NE(c.refusal, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.refusal, 0), 0u) << error.what();
        }
    }
}

TEST(PackagingFiles, DesktopEntry)
{
    const auto entry = [](const std::string& exec, const std::string& icon, const std::string& path) {
        return Lines{"[Desktop Entry]", "Name=Tolvik-mini", "Name[ru]=Tolvik-mini", "Type=Application",
            "NoDisplay=false", "Exec=" + exec + " %f", "Icon=" + icon, "Icon[ru]=" + icon, "Hidden=false",
            "Path=" + path, "Terminal=false", "StartupNotify=false", "Categories=Application;Development",
            "MimeType=text/x-java;"};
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

// The applications folder follows XDG_DATA_HOME; the desktop folder is the one user-dirs.dirs names, else the
// usual English or Russian name, and only one that exists.
TEST(PackagingFiles, DesktopEntryPlaces)
{
    EXPECT_EQ(ApplicationsFolder("/home/u", ""), "/home/u/.local/share/applications");
    EXPECT_EQ(ApplicationsFolder("/home/u", "/data/u"), "/data/u/applications");
    EXPECT_EQ(ApplicationsFolder("/home/u", "relative/data"), "/home/u/.local/share/applications");

    const struct {
        const char* userDirs;
        const char* expected;
    } named[] = {
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n",
            "/home/u/Рабочий стол"},
        {"XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", ""}, // the home folder itself: no desktop of its own
        {"XDG_DESKTOP_DIR=\"relative\"\n", ""},
        {"", ""},
    };
    for (const auto& c : named)
        EXPECT_EQ(DesktopFolderFromUserDirs(c.userDirs, "/home/u"), c.expected) << c.userDirs;

    const auto existing = [](std::vector<std::string> folders) {
        return [folders](const std::string& path) {
            return std::find(folders.begin(), folders.end(), path) != folders.end();
        };
    };
    const std::string named2 = "XDG_DESKTOP_DIR=\"$HOME/Стол\"\n";
    EXPECT_EQ(DesktopFolder("/home/u", named2, existing({"/home/u/Стол", "/home/u/Desktop"})), "/home/u/Стол");
    EXPECT_EQ(DesktopFolder("/home/u", named2, existing({"/home/u/Desktop"})), "/home/u/Desktop");
    EXPECT_EQ(DesktopFolder("/home/u", "", existing({"/home/u/Рабочий стол"})), "/home/u/Рабочий стол");
    EXPECT_EQ(DesktopFolder("/home/u", "", existing({})), "");
}

TEST(PackagingFiles, DesktopEntryIsInstalledWhereTheDesktopShowsIt)
{
    testing::TempDir home;
    const std::string config = home.Write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
    std::filesystem::create_directories(home / "Рабочий стол");
    const DesktopEntryPlaces places = DesktopEntryPlacesFor(home.Path(), "", "");
    EXPECT_EQ(places.applications, home / ".local/share/applications");
    EXPECT_EQ(places.desktop, home / "Рабочий стол");

    const Lines lines = DesktopEntryLines("/opt/editor/");
    std::vector<std::string> asked;
    const auto answer = [&](bool replace) {
        return [&asked, replace](const std::string& path) {
            asked.push_back(path);
            return replace;
        };
    };
    const std::string menuEntry = places.applications + "/tolvik-mini-exp.desktop";
    const std::string deskEntry = places.desktop + "/tolvik-mini-exp.desktop";

    // First time: the missing applications folder is made, both entries written, the desktop's one executable.
    DesktopEntryInstall install = InstallDesktopEntry(lines, places, answer(false));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(install.applicationsWritten);
    EXPECT_EQ(install.message, "Ярлык записан: " + menuEntry + " и " + deskEntry + ".");
    EXPECT_EQ(home.Read(".local/share/applications/tolvik-mini-exp.desktop"),
        home.Read("Рабочий стол/tolvik-mini-exp.desktop"));
    EXPECT_EQ(access(deskEntry.c_str(), X_OK), 0);
    EXPECT_NE(access(menuEntry.c_str(), X_OK), 0);

    // Again: nothing to ask, nothing rewritten.
    install = InstallDesktopEntry(lines, places, answer(false));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(install.applicationsWritten);
    EXPECT_EQ(install.message, "Ярлык уже на месте: " + menuEntry + " и " + deskEntry + ".");

    // An entry with another text is replaced only when the pupil agrees.
    home.Write("Рабочий стол/tolvik-mini-exp.desktop", "edited by hand\n");
    install = InstallDesktopEntry(lines, places, answer(false));
    EXPECT_EQ(asked, Lines{deskEntry});
    EXPECT_EQ(home.Read("Рабочий стол/tolvik-mini-exp.desktop"), "edited by hand\n");
    EXPECT_NE(install.message.find("Оставлен прежний ярлык: " + deskEntry), std::string::npos) << install.message;
    install = InstallDesktopEntry(DesktopEntryLines("/opt/moved/"), places, answer(true));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(install.applicationsWritten);
    EXPECT_NE(home.Read("Рабочий стол/tolvik-mini-exp.desktop").find("Exec=/opt/moved/tolvik-mini-exp %f"),
        std::string::npos);

    // No desktop folder: the menu entry alone, and the message says so.
    std::filesystem::remove_all(home / "Рабочий стол");
    std::filesystem::remove(config);
    const DesktopEntryPlaces menuOnly = DesktopEntryPlacesFor(home.Path(), home / "data", home / "none");
    EXPECT_EQ(menuOnly.desktop, "");
    install = InstallDesktopEntry(lines, menuOnly, answer(false));
    EXPECT_NE(install.message.find(home / "data/applications/tolvik-mini-exp.desktop"), std::string::npos);
    EXPECT_NE(install.message.find("Папки рабочего стола нет"), std::string::npos) << install.message;
    EXPECT_THROW(DesktopEntryPlacesFor("", "", ""), CommandError);
}

// The program the package installed has the package's menu entry: the command writes none of its own, and removes
// the one it wrote there before (the same text), which doubled the package's; another entry is the user's own.
TEST(PackagingFiles, TheInstalledProgramLeavesTheDesktopEntryToThePackage)
{
    const struct {
        const char* appDir;
        bool package;
    } folders[] = {{"/usr/lib/tolvik-mini/", true}, {"/opt/editor/", false}, {"/home/u/tolvik-mini/", false},
        {"/usr/lib/tolvik-mini/build/stage/", false}};
    for (const auto& folder : folders)
        EXPECT_EQ(PackageProvidesDesktopEntry(folder.appDir), folder.package) << folder.appDir;

    testing::TempDir home;
    std::filesystem::create_directories(home / "Desktop");
    const DesktopEntryPlaces places = DesktopEntryPlacesFor(home.Path(), "", "");
    const Lines lines = DesktopEntryLines("/usr/lib/tolvik-mini/");
    const std::string menuEntry = places.applications + "/tolvik-mini-exp.desktop";

    // Nothing there: nothing written, and the message says where the program is.
    std::string message = LeaveDesktopEntryToPackage(lines, places);
    EXPECT_FALSE(std::filesystem::exists(menuEntry));
    EXPECT_FALSE(std::filesystem::exists(places.desktop + "/tolvik-mini-exp.desktop"));
    EXPECT_NE(message.find("меню программ"), std::string::npos) << message;
    EXPECT_EQ(message.find("удалён"), std::string::npos) << message;

    // The entry an earlier version wrote for the installed program goes; the one on the desktop edited by hand stays.
    InstallDesktopEntry(lines, places, [](const std::string&) { return true; });
    home.Write("Desktop/tolvik-mini-exp.desktop", "edited by hand\n");
    message = LeaveDesktopEntryToPackage(lines, places);
    EXPECT_FALSE(std::filesystem::exists(menuEntry));
    EXPECT_EQ(home.Read("Desktop/tolvik-mini-exp.desktop"), "edited by hand\n");
    EXPECT_NE(message.find("удалён: " + menuEntry + "."), std::string::npos) << message;
}

} // namespace
} // namespace tolvik
