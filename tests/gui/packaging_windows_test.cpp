// The Jar+ window and the runtime image window.
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/process_launcher.h"

#include <filesystem>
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

    // Opens the Jar+ window from the menu as the program does and presses Enter, then Down, in it: Enter opens no
    // dialog, and the selection that Down makes shows that the keys went to the list.
    void EnterInJarPlusOpensNoDialog()
    {
        workDir.Write("Мои задачи/file_dir.ini", "a.txt\nb.txt\n");
        bool ran = false;
        window->showModal = [&](wxDialog& dialog) {
            dialog.CallAfter([&] {
                ran = true;
                ShellOutput("timeout 10 xdotool windowfocus --sync " + XWindowId(dialog) + " 2>/dev/null");
                EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &JarPlus().ItemList(); }));
                PressKeys("Return");
                PressKeys("Down");
                EXPECT_TRUE(WaitFor([&] { return JarPlus().ItemList().GetSelection() != wxNOT_FOUND; }));
                dialog.EndModal(wxID_CANCEL);
            });
            dialog.ShowModal();
        };
        Click("add-to-jar");
        EXPECT_TRUE(ran);
        EXPECT_TRUE(ui.openRequests.empty());
        EXPECT_TRUE(ui.folderRequests.empty());
        EXPECT_EQ(JarPlus().Items(), (Words{"a.txt", "b.txt"}));
    }
};

TEST_F(PackagingWindowsTest, EnterInTheOpenedJarPlusWindowOpensNoDialog)
{
    EnterInJarPlusOpensNoDialog();
}

TEST_F(PackagingWindowsTest, EnterInTheOpenedJarPlusWindowOpensNoDialogUnderWindowManager)
{
    ASSERT_NE(ShellOutput("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id"), std::string::npos)
        << "no window manager on this display";
    window->Show();
    EnterInJarPlusOpensNoDialog();
}

TEST_F(PackagingWindowsTest, JarPlusAddsNamesInTheProgramFolderRemovesAndSaves)
{
    JarPlus().LoadSavedList();
    const std::string line = JarPlus().FolderLine().GetLabel().utf8_string();
    EXPECT_EQ(line.rfind("Папка программы: " + folder + "\n", 0), 0u) << line;
    EXPECT_NE(line.find("file_dir.ini"), std::string::npos) << line;

    // Several files in one dialog; one of them outside the folder is refused, the others are added.
    ui.openManyAnswers = {{folder + "/картинка 1.png", "/somewhere/else/data.txt", folder + "/res/звук.wav"}, {}};
    std::string refusal;
    try {
        JarPlus().AddFile();
    } catch (const CommandError& error) {
        refusal = error.what();
    }
    EXPECT_NE(
        refusal.find("«/somewhere/else/data.txt» не добавлен в Jar+: он лежит вне папки программы"), std::string::npos)
        << refusal;
    JarPlus().AddFile(); // cancelled
    ui.folderAnswers = {folder + "/res", std::nullopt};
    JarPlus().AddFolder();
    JarPlus().AddFolder();
    EXPECT_EQ(JarPlus().Items(), (Words{"картинка 1.png", "res/звук.wav", "res"}));
    ASSERT_EQ(ui.openRequests.size(), 2u);
    EXPECT_EQ(ui.openRequests[0].initialFolder, folder);
    EXPECT_EQ(ui.openRequests[0].filter, "Файлы (*.*)|*.*");
    EXPECT_EQ(ui.folderRequests, (Words{folder, folder}));

    JarPlus().ItemList().SetSelection(wxNOT_FOUND);
    JarPlus().DeleteSelected(); // nothing selected
    EXPECT_EQ(JarPlus().Items().size(), 3u);
    JarPlus().ItemList().SetSelection(0);
    JarPlus().DeleteSelected();
    EXPECT_EQ(JarPlus().Items(), (Words{"res/звук.wav", "res"}));

    // Saved in the program's folder, whatever folder is current.
    ChangeDirectory(startDirectory);
    JarPlus().SaveList();
    EXPECT_EQ(workDir.Read("Мои задачи/file_dir.ini"), "res/звук.wav\nres\n");
    JarPlus().SetItems({});
    JarPlus().SaveList();
    EXPECT_EQ(workDir.Read("Мои задачи/file_dir.ini"), "");
}

// The list on opening is the one of the program's folder, not of the folder that happens to be current.
TEST_F(PackagingWindowsTest, JarPlusShowsTheListOfTheProgramFolderWhenOpened)
{
    JarPlus().LoadSavedList();
    JarPlus().SetItems({"unsaved"});
    JarPlus().LoadSavedList(); // no file_dir.ini, the same program: the list stays
    EXPECT_EQ(JarPlus().Items(), (Words{"unsaved"}));

    workDir.Write("Мои задачи/file_dir.ini", "a.txt\r\n\r\nres\r\n");
    workDir.Write("Мои задачи/META-INF/file_dir.ini", "wrong.txt\n");
    ChangeDirectory(folder + "/META-INF"); // where the manifest command leaves it
    JarPlus().Show();
    EXPECT_TRUE(WaitFor([&] { return JarPlus().Items() == Words{"a.txt", "", "res"}; }));
    JarPlus().CloseWindow();
    EXPECT_TRUE(WaitFor([&] { return !JarPlus().IsShown(); }));
    EXPECT_EQ(JarPlus().Items().size(), 3u); // kept while hidden

    // Another program, in a folder without a list: its list starts empty.
    window->State().CurrentFile = workDir.Write("Другая/Main.java", "public class Main {}\n");
    JarPlus().LoadSavedList();
    EXPECT_TRUE(JarPlus().Items().empty());
    EXPECT_EQ(JarPlus().Folder(), workDir / "Другая");

    // A program without a file: nothing can be added or saved, and the window says why.
    window->State().CurrentFile.clear();
    JarPlus().LoadSavedList();
    EXPECT_NE(JarPlus().FolderLine().GetLabel().utf8_string().find("Программа ещё не сохранена"), std::string::npos);
    ui.openAnswers = {folder + "/a.txt"};
    EXPECT_THROW(JarPlus().AddFile(), CommandError);
    EXPECT_THROW(JarPlus().SaveList(), CommandError);
    EXPECT_TRUE(JarPlus().Items().empty());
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

    for (int time = 0; time < 3; ++time) { // the later presses rewrite and run again
        launcher.launches.clear();
        if (time == 2) { // an image from an earlier press: replaced only when the pupil agrees
            workDir.Write("Мои задачи/runtime/release", "");
            ui.confirmAnswers = {false, true};
            Runtime().CreateRuntime();
            EXPECT_TRUE(launcher.launches.empty());
            ASSERT_EQ(ui.confirmQuestions.size(), 1u);
            EXPECT_NE(ui.confirmQuestions[0].find("уже есть папка runtime"), std::string::npos);
        }
        Runtime().CreateRuntime();
        const std::string script = workDir.Read("Мои задачи/create_runtime.sh");
        EXPECT_EQ(script.rfind("#!/bin/bash\n\nJAVA_HOME=/opt/jdk\n", 0), 0u) << script;
        EXPECT_NE(script.find("\njava_modules=java.base,java.desktop\n"), std::string::npos);
        EXPECT_NE(script.find("--module-path \"$JAVA_HOME/lib\":'/opt/my mods' "), std::string::npos);
        EXPECT_EQ(std::filesystem::status(folder + "/create_runtime.sh").permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0755));
        ASSERT_EQ(launcher.launches.size(), 1u);
        // The settings' terminal (xterm, with a font that has Cyrillic letters) runs bash on the script.
        const Words& terminal = launcher.launches[0].argv;
        ASSERT_GE(terminal.size(), 4u);
        EXPECT_EQ(terminal[terminal.size() - 3], "-e");
        EXPECT_EQ(Words(terminal.end() - 2, terminal.end()), (Words{"bash", folder + "/create_runtime.sh"}));
    }
    EXPECT_EQ(CurrentDirectory(), folder);
    EXPECT_EQ(window->MessageLine().GetValue(), "kept");

    EXPECT_TRUE(ui.confirmAnswers.empty());
    EXPECT_TRUE(ui.messages.empty());

    // No modules: jlink is not started for nothing.
    launcher.launches.clear();
    for (const char* modules : {"", " , "}) {
        Runtime().ModulesField().SetValue(modules);
        Runtime().CreateRuntime();
    }
    EXPECT_TRUE(launcher.launches.empty());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].rfind("Введите необходимые модули через запятую", 0), 0u) << ui.messages[0];

    Editor().LoadBytes("");
    Runtime().CreateRuntime();
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(ui.messages.size(), 2u);

    // Without a JDK in the settings the window shows the one the script will use: the jlink on the PATH.
    window->State().JdkDir.clear();
    Runtime().ShowJdkFolder();
    const std::string shown = Runtime().JdkFolderLabel().GetLabel().utf8_string();
    EXPECT_NE(shown.find(" (найден по PATH)"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::exists(shown.substr(0, shown.find(" (")) + "/bin/jlink")) << shown;
}

} // namespace
} // namespace tolvik::testing
