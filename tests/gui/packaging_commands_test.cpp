// The packaging commands through the real window: files written, the programs they would start, the Jar+ list.
#include "app/paths.h"
#include "gui/gui_fixture.h"
#include "packaging/jar_plus_window.h"
#include "running/build_commands.h"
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

class PackagingCommandsTest : public MainWindowTest {
protected:
    std::string startDirectory = CurrentDirectory();
    std::string folder;
    std::string source;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        folder = workDir / "Мои задачи";
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    void StartWith(const std::string& text)
    {
        source = workDir.Write("Мои задачи/Main.java", text);
        Start({source});
        AttachWindows();
    }
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
    JarPlusWindow& JarPlus() { return *window->Secondary().jarPlus; }
};

TEST_F(PackagingCommandsTest, JarWithoutPackagePacksEveryClassOfTheProgramAndTheSavedJarPlusList)
{
    StartWith("public class Main {}\n");
    for (const char* name : {"Main.class", "Main$1.class", "Main$MouseL.class", "Other.class"})
        workDir.Write(std::string("Мои задачи/") + name, "");
    workDir.Write("Мои задачи/file_dir.ini", "data.txt\r\n\r\nmy picture.png\r\n");
    JarPlus().SetItems({"stale"});
    window->State().JdkDir = "/opt/jdk";
    Editor().AppendText("// edited\n");

    window->BuildJar();
    EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "public class Main {}\n// edited\n");
    EXPECT_EQ(workDir.Read("Мои задачи/MYMANIFEST.MF"), "main-class: Main\n\n");
    EXPECT_EQ(JarPlus().Items(), (Words{"data.txt", "", "my picture.png"}));
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_EQ(window->State().CurrentFileName, "Main.java");
    EXPECT_EQ(window->State().PackageName, "");
    EXPECT_EQ(Message(), "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF *.class data.txt my picture.png");
    ASSERT_EQ(launcher.launches.size(), 1u);
    const Words expected = {"/opt/jdk/bin/jar", "-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class", "Main$1.class",
        "Main$MouseL.class", "data.txt", "my picture.png"};
    EXPECT_EQ(Tail(launcher.launches[0], expected.size()), expected);
    EXPECT_GT(launcher.launches[0].argv.size(), expected.size()); // inside a terminal
    EXPECT_FALSE(launcher.launches[0].wait);
}

TEST_F(PackagingCommandsTest, JarWithPackageKeepsTheListWithoutFileDirIniAndUsesJarFromThePath)
{
    StartWith("package ru.school.app;\n\npublic class Main {}\n");
    JarPlus().SetItems({"res"});
    window->BuildJar();
    EXPECT_EQ(workDir.Read("Мои задачи/MYMANIFEST.MF"), "main-class: ru.school.app.Main\n\n");
    EXPECT_EQ(window->State().PackageName, "ru.school.app");
    EXPECT_EQ(JarPlus().Items(), (Words{"res"}));
    EXPECT_EQ(Message(), "jar -cvfm Main.jar MYMANIFEST.MF ru res");
    ASSERT_EQ(launcher.launches.size(), 1u);
    const Words expected = {"jar", "-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "res"};
    EXPECT_EQ(Tail(launcher.launches[0], expected.size()), expected);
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
        {"MenuItem77", "/opt/jdk\napp.Main\n\n\n\n#####"},
        {"MenuItem101", "/opt/jdk\napp.Main\n--add-modules javafx.controls\n\n\n#####"},
        {"MenuItem105", "runtime\napp.Main\n\n\n\n#####"},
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
    } cases[] = {{"MenuItem78", "Запуск0", "Запуск"}, {"MenuItem102", "Запускfx0", "Запускfx"}};
    for (const auto& c : cases) {
        programDir.Write(c.delivered, std::string("launcher ") + c.delivered);
        workDir.Write(std::string("Мои задачи/") + c.copy, "an older launcher");
        launcher.launches.clear();
        Click(c.item);
        EXPECT_EQ(workDir.Read(std::string("Мои задачи/") + c.copy), std::string("launcher ") + c.delivered);
        ASSERT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(launcher.launches[0].argv, (Words{Which("chmod"), "755", c.copy}));
        EXPECT_FALSE(launcher.launches[0].wait);
    }
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_TRUE(ui.errors.empty());

    // A program folder without the launcher: the pupil is told, nothing is started.
    std::filesystem::remove(programDir / "Запуск0");
    launcher.launches.clear();
    Click("MenuItem78");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Запуск0"), std::string::npos) << ui.errors[0];
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(PackagingCommandsTest, NothingHappensWithAnEmptyEditorAndNothingWithoutAFile)
{
    StartWith("");
    programDir.Write("Запуск0", "x");
    const char* items[] = {"MenuItem23", "MenuItem31", "MenuItem77", "MenuItem101", "MenuItem105", "MenuItem78"};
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

TEST_F(PackagingCommandsTest, DesktopEntryIsWrittenOnce)
{
    StartWith("public class Main {}\n");
    const std::string appDir = programDir.Path() + "/";
    window->MessageLine().SetValue("old");
    Click("MenuItem74");
    const std::string entry = programDir.Read("tolvik-mini-exp.desktop");
    EXPECT_NE(entry.find("\nExec=" + appDir + "tolvik-mini-exp\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + appDir + "Tolvik.png\n"), std::string::npos);
    EXPECT_NE(entry.find("\nPath=" + appDir + "\n"), std::string::npos);
    EXPECT_EQ(entry.substr(entry.size() - 36), "\nCategories=Application;Development\n");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(CurrentDirectory(), programDir.Path());

    ChangeDirectory(startDirectory);
    programDir.Write("tolvik-mini-exp.desktop", "edited by hand\n");
    window->MessageLine().SetValue("old");
    Click("MenuItem74");
    EXPECT_EQ(programDir.Read("tolvik-mini-exp.desktop"), "edited by hand\n");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(CurrentDirectory(), startDirectory);
}

} // namespace
} // namespace tolvik::testing
