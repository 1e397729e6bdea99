// The packaging commands through the real window: files written, the programs they would start, the Jar+ list.
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "gui/gui_fixture.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_window.h"
#include "running/build_commands.h"
#include "running/compile_errors_view.h"
#include "running/process_launcher.h"

#include <filesystem>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

std::string Which(const std::string& program)
{
    return FindExecutable(program, EnvironmentValue("PATH"));
}

// The last `tail.size()` words of a launch: the command a terminal was asked to run.
Words Tail(const LaunchRequest& launch, size_t count)
{
    if (launch.argv.size() < count)
        return launch.argv;
    return Words(launch.argv.end() - static_cast<std::ptrdiff_t>(count), launch.argv.end());
}

class PackagingCommandsTest : public ProgramFolderTest {
protected:
    void StartWith(const std::string& text)
    {
        ProgramFolderTest::StartWith(text);
        AttachWindows();
    }
    JarPlusWindow& JarPlus() { return *window->Secondary().jarPlus; }
};

TEST_F(PackagingCommandsTest, JarWithoutPackagePacksEveryClassOfTheProgramAndTheSavedJarPlusList)
{
    StartWith("public class Main {}\n");
    // Written after the source: compiled from it. (Not real class files: only the nested ones are found.)
    for (const char* name : {"Main.class", "Main$1.class", "Main$MouseL.class", "Other.class"})
        workDir.Write(std::string("Мои задачи/") + name, "");
    workDir.Write("Мои задачи/file_dir.ini", "data.txt\r\n\r\nmy picture.png\r\n");
    JarPlus().SetItems({"stale"});
    window->State().JdkDir = "/opt/jdk";
    const auto sourceTime = std::filesystem::last_write_time(source);

    window->BuildJar();
    EXPECT_EQ(std::filesystem::last_write_time(source), sourceTime); // unchanged, not saved again
    EXPECT_EQ(workDir.Read("Мои задачи/MYMANIFEST.MF"), "main-class: Main\n\n");
    EXPECT_EQ(JarPlus().Items(), (Words{"data.txt", "", "my picture.png"}));
    EXPECT_EQ(JarPlus().Folder(), folder);
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_EQ(window->State().CurrentFileName, "Main.java");
    EXPECT_EQ(window->State().PackageName, "");
    EXPECT_EQ(Message(), JarStartedMessage("Main.jar")); // what goes on, not the command
    ASSERT_EQ(launcher.launches.size(), 1u);
    // bash runs jar in the terminal, so that a failure can keep the window open.
    const Words expected = {"-c", JarTerminalScript(), "bash", "/opt/jdk/bin/jar", "-cvfm", "Main.jar", "MYMANIFEST.MF",
        "Main.class", "Main$1.class", "Main$MouseL.class", "data.txt", "my picture.png"};
    EXPECT_EQ(Tail(launcher.launches[0], expected.size()), expected);
    EXPECT_EQ(Tail(launcher.launches[0], expected.size() + 1).front(), "bash");

    // When the terminal has closed, the message line tells what came of it.
    ASSERT_TRUE(launcher.launches[0].onExit);
    launcher.launches[0].onExit(0);
    EXPECT_EQ(Message(), "JAR-файл не собран: ошибка jar показана в окне терминала.");
    launcher.launches.clear();
    window->BuildJar();
    ASSERT_EQ(launcher.launches.size(), 1u);
    workDir.Write("Мои задачи/Main.jar", "PK");
    launcher.launches[0].onExit(0);
    EXPECT_EQ(Message(), "JAR-файл собран: " + folder + "/Main.jar. Запустить его: Запуск → Запуск jar файла.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PackagingCommandsTest, JarWithPackageKeepsTheListOfItsFolderAndUsesJarFromThePath)
{
    StartWith("package ru.school.app;\n\npublic class Main {}\n");
    workDir.Write("Мои задачи/ru/school/app/Main.class", "");
    JarPlus().LoadSavedList(); // opened for this program, no file_dir.ini
    JarPlus().SetItems({"res"});
    window->BuildJar();
    EXPECT_EQ(workDir.Read("Мои задачи/MYMANIFEST.MF"), "main-class: ru.school.app.Main\n\n");
    EXPECT_EQ(window->State().PackageName, "ru.school.app");
    EXPECT_EQ(JarPlus().Items(), (Words{"res"}));
    EXPECT_EQ(Message(), JarStartedMessage("Main.jar"));
    ASSERT_EQ(launcher.launches.size(), 1u);
    const Words expected = {"jar", "-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "res"};
    EXPECT_EQ(Tail(launcher.launches[0], expected.size()), expected);

    // A list that belongs to another program's folder is not this program's.
    window->State().CurrentFile = workDir.Write("Другая/Main.java", "package ru.school.app;\n\npublic class Main {}\n");
    workDir.Write("Другая/ru/school/app/Main.class", "");
    launcher.launches.clear();
    window->BuildJar();
    EXPECT_TRUE(JarPlus().Items().empty());
    EXPECT_EQ(JarPlus().Folder(), workDir / "Другая");
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv.back(), "ru");
}

// No JAR from classes that are missing or older than the saved source: the build compiles the program by itself
// in a terminal (nothing is run), and builds the JAR from the new classes once that terminal has closed. A changed
// text is saved first. A compile that failed builds nothing and adds no message box to what javac said.
TEST_F(PackagingCommandsTest, JarBuildCompilesMissingOrStaleClassesFirst)
{
    StartWith("public class Main {}\n");
    const auto now = std::filesystem::file_time_type::clock::now();
    const struct {
        const char* what;
        int classMinutesAgo; // -1: no class file
        bool edited;
        bool compiles;
    } cases[] = {{"no class", -1, false, true}, {"class older than the source", 60, false, true},
        {"text changed", 0, true, true}, {"the compile fails", -1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder + "/Main.class");
        std::filesystem::remove(folder + "/MYMANIFEST.MF");
        std::filesystem::last_write_time(source, now - std::chrono::minutes(30));
        if (c.classMinutesAgo >= 0) {
            workDir.Write("Мои задачи/Main.class", "");
            std::filesystem::last_write_time(folder + "/Main.class", now - std::chrono::minutes(c.classMinutesAgo));
        }
        if (c.edited)
            Editor().AppendText("// edited\n");
        ui.messages.clear();
        launcher.launches.clear();
        Click("build-jar");
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(ui.errors.empty());
        ASSERT_EQ(launcher.launches.size(), 1u);
        // javac on the saved source, its errors copied for the editor; no java, no jar yet.
        const std::string compile = launcher.launches[0].argv.back();
        EXPECT_NE(compile.find("javac"), std::string::npos) << compile;
        EXPECT_NE(compile.find(window->CompileErrors().CaptureFile()), std::string::npos) << compile;
        EXPECT_NE(compile.find(kJarCompileFailedLine), std::string::npos) << compile;
        EXPECT_EQ(compile.find("java "), std::string::npos) << compile;
        EXPECT_EQ(Message(), kJarCompileStartedMessage);
        EXPECT_FALSE(std::filesystem::exists(folder + "/MYMANIFEST.MF"));
        if (c.edited) { // saved before javac reads it
            EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "public class Main {}\n// edited\n");
        }

        if (c.compiles)
            workDir.Write("Мои задачи/Main.class", "");
        ASSERT_TRUE(launcher.launches[0].onExit);
        launcher.launches[0].onExit(0);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(ui.errors.empty());
        if (!c.compiles) {
            EXPECT_EQ(launcher.launches.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(folder + "/MYMANIFEST.MF"));
            continue;
        }
        ASSERT_EQ(launcher.launches.size(), 2u);
        const Words expected
            = {"-c", JarTerminalScript(), "bash", "jar", "-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class"};
        EXPECT_EQ(Tail(launcher.launches[1], expected.size()), expected);
        EXPECT_EQ(Message(), JarStartedMessage("Main.jar"));
    }
    EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "public class Main {}\n// edited\n");
}

TEST_F(PackagingCommandsTest, ManifestTwiceLeavesMetaInfCurrent)
{
    StartWith("package app;\npublic class Main {}\n");
    window->MessageLine().SetValue("kept");
    for (int time = 0; time < 2; ++time) {
        window->CreateManifest();
        EXPECT_EQ(workDir.Read("Мои задачи/META-INF/MANIFEST.MF"), "Manifest-Version: 1.0\nmain-class: app.Main\n");
        EXPECT_EQ(CurrentDirectory(), folder + "/META-INF");
        ChangeDirectory(startDirectory);
    }
    EXPECT_EQ(Message(), "kept");
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PackagingCommandsTest, LauncherSettingsVariants)
{
    StartWith("package app;\npublic class Main {}\n");
    window->State().JdkDir = "/opt/jdk";
    window->State().JavaOptions = "--add-modules javafx.controls";
    const struct {
        const char* item;
        const char* head; // the values written before the comment block
    } cases[] = {
        {"create-launcher-settings", "/opt/jdk\napp.Main\n\nconsole\nxterm\n#####"},
        {"create-javafx-launcher-settings", "/opt/jdk\napp.Main\n--add-modules javafx.controls\nconsole\nxterm\n#####"},
        {"create-runtime-launcher-settings", "runtime\napp.Main\n\nconsole\nxterm\n#####"},
    };
    for (const auto& c : cases) {
        Click(c.item);
        EXPECT_EQ(workDir.Read("Мои задачи/init.ini").rfind(c.head, 0), 0u) << c.item;
    }
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(PackagingCommandsTest, LaunchersAreCopiedAndMadeExecutable)
{
    StartWith("public class Main {}\n");
    const struct {
        const char* item;
        const char* delivered;
        const char* copy;
    } cases[] = {{"copy-launcher", "Запуск0", "Запуск"}, {"copy-javafx-launcher", "Запускfx0", "Запускfx"}};
    for (const auto& c : cases) {
        programDir.Write(c.delivered, std::string("launcher ") + c.delivered);
        workDir.Write(std::string("Мои задачи/") + c.copy, "an older launcher");
        launcher.launches.clear();
        Click(c.item);
        EXPECT_EQ(workDir.Read(std::string("Мои задачи/") + c.copy), std::string("launcher ") + c.delivered);
        ASSERT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(launcher.launches[0].argv, (Words{Which("chmod"), "755", c.copy}));
    }
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_TRUE(ui.errors.empty());

    // A program folder without the launcher: the pupil is told, nothing is started.
    std::filesystem::remove(programDir / "Запуск0");
    launcher.launches.clear();
    Click("copy-launcher");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Запуск0"), std::string::npos) << ui.errors[0];
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(PackagingCommandsTest, NothingHappensWithAnEmptyEditorAndNothingWithoutAFile)
{
    StartWith("");
    programDir.Write("Запуск0", "x");
    const char* items[] = {"build-jar", "create-manifest", "create-launcher-settings",
        "create-javafx-launcher-settings", "create-runtime-launcher-settings", "copy-launcher"};
    for (const char* item : items)
        Click(item);
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errors.empty());
    const auto files = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(files, 1); // Main.java alone

    // Without a file each command asks for one first; cancelled, nothing is written or started.
    window->State().CurrentFile.clear();
    Editor().LoadBytes("public class Main {}\n");
    ui.saveAnswers.assign(std::size(items), std::nullopt);
    for (const char* item : items)
        Click(item);
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(ui.saveRequests.size(), std::size(items));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A saved Jar+ list with an entry jar would read as an option: the JAR build is refused, naming the line, before
// anything is written or started.
TEST_F(PackagingCommandsTest, JarBuildRefusesASavedListWithEntriesJarWouldMisread)
{
    StartWith("public class Main {}\n");
    const std::pair<const char*, const char*> cases[] = {
        {"data.txt\n-J-javaagent:agent.jar\n", "Строка 2 файла file_dir.ini («-J-javaagent:agent.jar»)"},
        {"@opts\n", "Строка 1 файла file_dir.ini («@opts»)"},
        {"data.txt\r\n\r\nres\x01\r\n", "Строка 3 файла file_dir.ini («res\\x01»)"},
    };
    for (const auto& [list, reason] : cases) {
        workDir.Write("Мои задачи/file_dir.ini", list);
        ui.errors.clear();
        Click("build-jar");
        ASSERT_EQ(ui.errors.size(), 1u) << list;
        EXPECT_EQ(ui.errors[0].rfind(reason, 0), 0u) << ui.errors[0];
        EXPECT_TRUE(launcher.launches.empty());
        EXPECT_FALSE(std::filesystem::exists(folder + "/MYMANIFEST.MF"));
    }

    // Opening the Jar+ window reads the same file: the pupil is told why, and the list stays as it was.
    ChangeDirectory(folder);
    JarPlus().SetItems({"kept"});
    ui.errors.clear();
    JarPlus().Show();
    EXPECT_TRUE(WaitFor([&] { return ui.errors.size() == 1; }));
    EXPECT_EQ(JarPlus().Items(), (Words{"kept"}));
    JarPlus().CloseWindow();
    EXPECT_TRUE(WaitFor([&] { return !JarPlus().IsShown(); }));
}

// Picked files and folders whose names jar would misread, or that would split a line of file_dir.ini, are not
// added to the Jar+ list.
TEST_F(PackagingCommandsTest, JarPlusWindowRefusesNamesJarWouldMisread)
{
    StartWith("public class Main {}\n");
    JarPlus().LoadSavedList();
    JarPlus().SetItems({"data.txt"});
    const struct {
        bool folderPicked;
        std::string name;
        bool refused;
    } cases[] = {
        {false, "-J-javaagent:agent.jar", true},
        {true, "-C", true},
        {false, "@opts", true},
        {true, "@res", true},
        {false, "a\nb.png", true},
        {false, "a\x1b.png", true},
        {false, "my picture.png", false},
        {true, "мои файлы", false},
    };
    Words expected = {"data.txt"};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        std::string refusal;
        try {
            if (c.folderPicked) {
                ui.folderAnswers = {folder + "/" + c.name};
                JarPlus().AddFolder();
            } else {
                ui.openAnswers = {folder + "/" + c.name};
                JarPlus().AddFile();
            }
        } catch (const CommandError& error) {
            refusal = error.what();
        }
        EXPECT_EQ(refusal.empty(), !c.refused) << refusal;
        if (c.refused)
            EXPECT_NE(refusal.find("не добавлен в Jar+"), std::string::npos) << refusal;
        else
            expected.push_back(c.name);
        EXPECT_EQ(JarPlus().Items(), expected);
    }
}

// A source file whose name would break a manifest or init.ini apart, or whose class java would read as an option:
// the commands that write those files refuse it, and nothing is written.
TEST_F(PackagingCommandsTest, NamesThatWouldBreakManifestOrInitIniAreRefused)
{
    StartWith("public class Main {}\n");
    const struct {
        std::string fileName;
        bool manifestRefused; // META-INF/MANIFEST.MF and, with the JAR build, MYMANIFEST.MF
        bool settingsRefused; // init.ini, all three kinds
    } cases[] = {
        {"Main\nClass-Path: evil.jar.java", true, true},
        {"Main\r-javaagent:agent.jar.java", true, true},
        {"Ma\x01in.java", true, true},
        {"-javaagent:agent.jar=.java", false, true},
        {"@args.java", false, true},
        {"My Main.java", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.fileName));
        window->State().CurrentFile = workDir.Write("Мои задачи/" + c.fileName, "class X {}\n");
        workDir.Write("Мои задачи/" + c.fileName.substr(0, c.fileName.size() - 5) + ".class", ""); // compiled
        Editor().LoadBytes("class X {}\n");
        for (const char* file : {"META-INF/MANIFEST.MF", "MYMANIFEST.MF", "init.ini"})
            std::filesystem::remove(folder + "/" + file);
        const struct {
            const char* item;
            const char* file;
            bool refused;
        } commands[] = {
            {"create-manifest", "META-INF/MANIFEST.MF", c.manifestRefused},
            {"build-jar", "MYMANIFEST.MF", c.manifestRefused},
            {"create-launcher-settings", "init.ini", c.settingsRefused},
            {"create-javafx-launcher-settings", "init.ini", c.settingsRefused},
            {"create-runtime-launcher-settings", "init.ini", c.settingsRefused},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command.item);
            ui.errors.clear();
            launcher.launches.clear();
            ChangeDirectory(startDirectory);
            Click(command.item);
            EXPECT_EQ(std::filesystem::exists(folder + "/" + command.file), !command.refused);
            if (command.refused) {
                ASSERT_EQ(ui.errors.size(), 1u);
                EXPECT_NE(ui.errors[0].find("Переименуйте файл .java"), std::string::npos) << ui.errors[0];
                EXPECT_TRUE(launcher.launches.empty());
            } else {
                EXPECT_TRUE(ui.errors.empty()) << ui.errors[0];
            }
        }
    }
}

TEST_F(PackagingCommandsTest, DesktopEntryRefusesAProgramFolderWithAControlCharacter)
{
    StartWith("public class Main {}\n");
    const std::string before = CurrentDirectory();
    for (const std::string name : {"prog\nExec=evil", "prog\x01", "prog\x1b[31m"}) {
        SCOPED_TRACE(::testing::PrintToString(name));
        window->State().AppDir = workDir / name + "/";
        std::filesystem::create_directories(window->State().AppDir);
        ui.errors.clear();
        Click("create-desktop-shortcut");
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0].rfind("Папка программы «", 0), 0u) << ui.errors[0];
        EXPECT_FALSE(std::filesystem::exists(window->State().AppDir + "tolvik-mini-exp.desktop"));
        EXPECT_EQ(CurrentDirectory(), before); // the folder is not entered
    }
}

} // namespace
} // namespace tolvik::testing
