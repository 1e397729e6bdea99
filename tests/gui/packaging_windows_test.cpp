// The Jar+ window and the runtime image window.
#include "app/paths.h"
#include "gui/gui_fixture.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/process_launcher.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

class PackagingWindowsTest : public MainWindowTest {
protected:
    std::string startDirectory = CurrentDirectory();
    std::string folder;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        programDir.Write("jdk.ini", "/opt/jdk\nxterm\n\nfalse\nfalse\n\n");
        folder = workDir / "Мои задачи";
        Start({workDir.Write("Мои задачи/Main.java", "public class Main {}\n")});
        AttachWindows();
        ChangeDirectory(folder);
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    JarPlusWindow& JarPlus() { return *window->Secondary().jarPlus; }
    RuntimeWindow& Runtime() { return *window->Secondary().runtime; }
};

TEST_F(PackagingWindowsTest, JarPlusAddsNamesRemovesAndSaves)
{
    ui.openAnswers = {"/somewhere/else/картинка 1.png", std::nullopt, "/somewhere/else/картинка 1.png"};
    ui.folderAnswers = {std::string("/home/pupil/proj/res"), std::nullopt};
    for (int i = 0; i < 3; ++i)
        JarPlus().AddFile();
    JarPlus().AddFolder();
    JarPlus().AddFolder();
    EXPECT_EQ(JarPlus().Items(), (Words{"картинка 1.png", "картинка 1.png", "res"}));
    ASSERT_EQ(ui.openRequests.size(), 3u);
    EXPECT_EQ(ui.openRequests[0].initialFolder, folder);
    EXPECT_EQ(ui.openRequests[0].filter, "Файлы (*.*)|*.*");
    EXPECT_EQ(ui.folderRequests, (Words{folder, folder}));

    JarPlus().DeleteSelected(); // nothing selected
    EXPECT_EQ(JarPlus().Items().size(), 3u);
    JarPlus().ItemList().SetSelection(0);
    JarPlus().DeleteSelected();
    EXPECT_EQ(JarPlus().Items(), (Words{"картинка 1.png", "res"}));

    JarPlus().SaveList();
    EXPECT_EQ(workDir.Read("Мои задачи/file_dir.ini"), "картинка 1.png\nres\n");
    JarPlus().SetItems({});
    JarPlus().SaveList();
    EXPECT_EQ(workDir.Read("Мои задачи/file_dir.ini"), "");
}

TEST_F(PackagingWindowsTest, JarPlusReloadsTheSavedListWhenOpened)
{
    JarPlus().SetItems({"unsaved"});
    JarPlus().LoadSavedList(); // no file_dir.ini here: the list stays
    EXPECT_EQ(JarPlus().Items(), (Words{"unsaved"}));

    workDir.Write("Мои задачи/file_dir.ini", "a.txt\r\n\r\nres\r\n");
    JarPlus().Show();
    EXPECT_TRUE(WaitFor([&] { return JarPlus().Items() == Words{"a.txt", "", "res"}; }));
    JarPlus().CloseWindow();
    EXPECT_TRUE(WaitFor([&] { return !JarPlus().IsShown(); }));
    EXPECT_EQ(JarPlus().Items().size(), 3u); // kept while hidden
}

TEST_F(PackagingWindowsTest, RuntimeWindowWritesTheScriptAndRunsItInATerminal)
{
    Runtime().ShowJdkFolder();
    EXPECT_EQ(Runtime().JdkFolderLabel().GetLabel(), "/opt/jdk");
    Runtime().ModulesField().SetValue("java.base,java.desktop");
    ui.folderAnswers = {std::string("/opt/my mods"), std::nullopt};
    Runtime().ChooseModuleFolder();
    Runtime().ChooseModuleFolder(); // cancelled: the folder stays
    EXPECT_EQ(Runtime().ModuleFolderField().GetValue().utf8_string(), "/opt/my mods");
    EXPECT_EQ(ui.folderRequests, (Words{"", "/opt/my mods"}));
    ChangeDirectory(startDirectory);
    window->MessageLine().SetValue("kept");

    for (int time = 0; time < 2; ++time) { // the second press rewrites and runs again
        launcher.launches.clear();
        Runtime().CreateRuntime();
        const std::string script = workDir.Read("Мои задачи/create_runtime.sh");
        EXPECT_EQ(script.rfind("#!/bin/bash\n\nJAVA_HOME=/opt/jdk\n", 0), 0u) << script;
        EXPECT_NE(script.find("\njava_modules=java.base,java.desktop\n"), std::string::npos);
        EXPECT_NE(script.find("--module-path \"$JAVA_HOME/lib\":'/opt/my mods' "), std::string::npos);
        ASSERT_EQ(launcher.launches.size(), 2u);
        EXPECT_EQ(launcher.launches[0].argv,
            (Words{FindExecutable("chmod", EnvironmentValue("PATH")), "755", "create_runtime.sh"}));
        EXPECT_TRUE(launcher.launches[0].wait);
        // The settings' terminal (xterm, with a font that has Cyrillic letters) runs bash on the script.
        const Words& terminal = launcher.launches[1].argv;
        ASSERT_GE(terminal.size(), 4u);
        EXPECT_EQ(terminal[terminal.size() - 3], "-e");
        EXPECT_EQ(Words(terminal.end() - 2, terminal.end()), (Words{"bash", folder + "/create_runtime.sh"}));
        EXPECT_FALSE(launcher.launches[1].wait);
    }
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_EQ(window->MessageLine().GetValue(), "kept");

    launcher.launches.clear();
    Editor().LoadBytes("");
    Runtime().CreateRuntime();
    EXPECT_TRUE(launcher.launches.empty());
}

} // namespace
} // namespace tolvik::testing
