// The build and run commands through the real window, with the programs they start recorded, not run.
#include "app/command_error.h"
#include "app/file_io.h"
#include "app/paths.h"
#include "gui/gui_fixture.h"
#include "running/build_commands.h"
#include "running/process_launcher.h"
#include "running/terminal_forms.h"

#include <filesystem>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

std::string Which(const std::string& program)
{
    return FindExecutable(program, EnvironmentValue("PATH"));
}

// The command a terminal start runs: the words after the terminal's own launch options.
std::vector<std::string> CommandOf(const LaunchRequest& request)
{
    const TerminalForm form = TerminalFormFor(TerminalProgramName(request.argv.front()));
    const size_t skip = 1 + form.keepAlive.size() + 1;
    EXPECT_GE(request.argv.size(), skip);
    EXPECT_EQ(request.argv[skip - 1], form.executeOption);
    return std::vector<std::string>(request.argv.begin() + static_cast<long>(skip), request.argv.end());
}

class BuildCommandsTest : public MainWindowTest {
protected:
    std::string startDirectory = CurrentDirectory();
    std::string folder;
    std::string source;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        folder = workDir / "Мои задачи";
        source = workDir.Write("Мои задачи/Main.java", "package a.b;\n\npublic class Main {}\n");
        Start({source});
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
};

TEST_F(BuildCommandsTest, CompileAndRunWritesTheScriptAndOpensATerminal)
{
    Editor().AppendText("// edited\n");
    window->CompileAndRunByScript();
    EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "package a.b;\n\npublic class Main {}\n// edited\n");
    EXPECT_EQ(CurrentDirectory(), folder);
    const std::string script = workDir.Read("Мои задачи/0_compile_run.sh");
    EXPECT_NE(script.find("\njavac -d ./ -encoding utf8 Main.java\n"), std::string::npos);
    EXPECT_NE(script.find("\njava  a.b.Main\n"), std::string::npos);
    EXPECT_EQ(window->State().CurrentFileName, "Main.java");
    EXPECT_EQ(window->State().PackageName, "a.b");
    EXPECT_EQ(window->State().ClassDirOption, "-d ./");

    ASSERT_EQ(launcher.launches.size(), 2u);
    const LaunchRequest& chmod = launcher.launches[0];
    EXPECT_EQ(chmod.argv, (std::vector<std::string>{Which("chmod"), "755", "0_compile_run.sh"}));
    EXPECT_TRUE(chmod.wait);
    const LaunchRequest& terminal = launcher.launches[1];
    // The terminal runs bash with the script's path as real words; the message line shows the folder quoted.
    EXPECT_EQ(terminal.argv, (std::vector<std::string>{Which("xterm"), "-e", "bash", folder + "/0_compile_run.sh"}));
    EXPECT_FALSE(terminal.wait);
    EXPECT_FALSE(terminal.discardOutput);
    EXPECT_TRUE(terminal.watchStart);
    EXPECT_EQ(Message(), "\"" + folder + "\"/0_compile_run.sh");

    launcher.launches.clear();
    window->RunClassByScript();
    EXPECT_NE(workDir.Read("Мои задачи/0_file_run.sh").find("\njava  a.b.Main\n"), std::string::npos);
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[1].argv.back(), folder + "/0_file_run.sh");
}

TEST_F(BuildCommandsTest, NothingHappensWithoutTextOrFile)
{
    Editor().LoadBytes("");
    window->CompileAndRunByScript();
    window->PanelCompile();
    window->ListRequiredModules();
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_FALSE(std::filesystem::exists(folder + "/0_compile_run.sh"));
    EXPECT_TRUE(ui.messages.empty());

    window->State().CurrentFile.clear();
    Editor().LoadBytes("class A {}\n");
    ui.saveAnswers.assign(6, std::nullopt);
    for (auto command : {&MainWindow::CompileAndRunByScript, &MainWindow::RunClassByScript, &MainWindow::PanelCompile,
             &MainWindow::PanelRun, &MainWindow::ListRequiredModules, &MainWindow::RunJar}) {
        (window->*command)();
    }
    // Without a file each command asks for one first (Save as); cancelled, nothing is started.
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(ui.saveRequests.size(), 6u);
    EXPECT_TRUE(ui.messages.empty());

    // Given a name, the command goes on with the file just saved.
    ui.saveAnswers = {folder + "/Named.java"};
    window->CompileAndRunByScript();
    EXPECT_EQ(window->State().CurrentFile, folder + "/Named.java");
    EXPECT_EQ(ReadFileBytes(folder + "/Named.java"), "class A {}\n");
    EXPECT_TRUE(std::filesystem::exists(folder + "/0_compile_run.sh"));
    EXPECT_EQ(launcher.launches.size(), 2u); // chmod, then the terminal
}

TEST_F(BuildCommandsTest, RunJarJShellAndJdeps)
{
    window->RunJar();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv, (std::vector<std::string>{Which("java"), "-jar", folder + "/Main.jar"}));
    EXPECT_TRUE(launcher.launches[0].discardOutput);
    EXPECT_EQ(Caption(), source); // the title shows the document, never a tool's file
    EXPECT_EQ(Message(), "java -jar " + folder + "/Main.jar");

    launcher.launches.clear();
    window->StartJShell();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv, (std::vector<std::string>{Which("xterm"), "-e", "jshell"}));
    EXPECT_EQ(Caption(), source);

    launcher.launches.clear();
    window->ListRequiredModules();
    EXPECT_NE(workDir.Read("Мои задачи/0_jdeps.sh").find("\njdeps a/b/Main.class\n"), std::string::npos);
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[1].argv.back(), folder + "/0_jdeps.sh");
}

TEST_F(BuildCommandsTest, PanelCompileWaitsAndRunDoesNot)
{
    window->PanelCompile();
    ASSERT_EQ(launcher.launches.size(), 1u);
    const LaunchRequest& compile = launcher.launches[0];
    EXPECT_TRUE(compile.wait);
    // bash keeps the window open when javac fails, so that the errors can be read.
    EXPECT_EQ(CommandOf(compile),
        (std::vector<std::string>{"bash", "-c",
            "javac -d ./ -encoding utf8 '" + source + "' || { echo; echo \"" + kCompileFailedLine + "\"; read p; }"}));
    EXPECT_EQ(Message(), "javac -d ./ -encoding utf8 " + source);
    EXPECT_EQ(Caption(), source);

    launcher.launches.clear();
    workDir.Write("output.txt", "old output\n");
    window->State().WorkDir = workDir.Path() + "/";
    window->PanelRun();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_FALSE(launcher.launches[0].wait);
    EXPECT_EQ(CommandOf(launcher.launches[0]), (std::vector<std::string>{"java", "-cp", folder, "a.b.Main"}));
    EXPECT_EQ(Caption(), source);
    EXPECT_EQ(window->OutputText().GetValue(), "old output\n"); // reloaded right after the start
}

TEST_F(BuildCommandsTest, PanelSavesAndReloadsItsFiles)
{
    window->State().WorkDir = workDir.Path() + "/";
    window->InputText().SetValue("2 3");
    window->OutputText().SetValue("");
    window->SaveInputOutputFiles();
    EXPECT_EQ(workDir.Read("input.txt"), "2 3\n");
    EXPECT_EQ(workDir.Read("output.txt"), "");

    workDir.Write("input.txt", "7 8\n");
    std::filesystem::remove(workDir / "output.txt");
    window->OutputText().SetValue("stale");
    window->ReloadInputOutputFiles();
    EXPECT_EQ(window->InputText().GetValue(), "7 8\n");
    EXPECT_EQ(window->OutputText().GetValue(), "");

    workDir.Write("input.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\n"); // Windows-1251
    window->ReloadInputOutputFiles();
    EXPECT_EQ(window->InputText().GetValue().utf8_string(), "Привет\n");
}

TEST_F(BuildCommandsTest, MissingTerminalIsReportedAfterTheScriptIsWritten)
{
    window->State().TerminalName = "no-such-terminal";
    window->ScriptTerminal().SetTerminalProgram("no-such-terminal");
    EXPECT_THROW(window->CompileAndRunByScript(), CommandError);
    EXPECT_TRUE(std::filesystem::exists(folder + "/0_compile_run.sh"));
    ASSERT_EQ(launcher.launches.size(), 1u); // chmod only
}

TEST_F(BuildCommandsTest, StopLinesAreOneUndoStep)
{
    Editor().LoadBytes("class A {\n  void main() {\n    int x;\n  }\n}\n");
    Editor().GotoLine(2);
    window->InsertStopOnCloseLines();
    EXPECT_EQ(EditorText(),
        "import java.util.Scanner;\nclass A {\n  void main() {\n    int x;\n"
        "    //остановка закрытия окна\n    Scanner s = new Scanner(System.in);\n    s.nextLine();\n"
        "  }\n}\n\n");
    Editor().Undo();
    EXPECT_EQ(EditorText(), "class A {\n  void main() {\n    int x;\n  }\n}\n");
}

} // namespace
} // namespace tolvik::testing
