// The build and run commands through the real window, with the programs they start recorded, not run.
#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "gui/gui_fixture.h"
#include "running/build_commands.h"
#include "running/compile_errors_view.h"
#include "running/freshness.h"
#include "running/javac_diagnostics.h"
#include "running/panel_run.h"
#include "running/process_launcher.h"
#include "running/process_object.h"
#include "running/run_messages.h"
#include "running/scripts.h"
#include "running/stack_traces.h"
#include "running/terminal_forms.h"

#include <filesystem>
#include <fstream>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

// Lines as a script holds them, each ended by LF.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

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

class BuildCommandsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartWith("package a.b;\n\npublic class Main {}\n");
    }
};

TEST_F(BuildCommandsTest, CompileAndRunWritesTheScriptAndOpensATerminal)
{
    Editor().AppendText("// edited\n");
    window->CompileAndRunByScript();
    EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "package a.b;\n\npublic class Main {}\n// edited\n");
    EXPECT_EQ(CurrentDirectory(), folder);
    const std::string script = workDir.Read("Мои задачи/0_compile_run.sh");
    // javac's errors are also copied for the editor (see CompileErrorsView).
    EXPECT_NE(script.find("\n"
                  + Joined(CompileCommandLines(
                      "javac -d ./ -encoding utf8 Main.java", "Main.java", window->CompileErrors().CaptureFile()))),
        std::string::npos);
    // So is the program's standard error, for a run-time error's mark.
    const std::string runCapture = window->CompileErrors().RunCaptureFile();
    ASSERT_FALSE(runCapture.empty());
    EXPECT_NE(
        script.find("\n" + Joined(RunCommandLines("java  a.b.Main", "Main.java", runCapture))), std::string::npos);
    EXPECT_EQ(window->State().CurrentFileName, "Main.java");
    EXPECT_EQ(window->State().PackageName, "a.b");
    EXPECT_EQ(window->State().ClassDirOption, "-d ./");

    // Executable and writable only by its owner, with no program started for that.
    EXPECT_EQ(std::filesystem::status(folder + "/0_compile_run.sh").permissions(),
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec
            | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    ASSERT_EQ(launcher.launches.size(), 1u);
    const LaunchRequest& terminal = launcher.launches[0];
    // The terminal runs bash with the script's path as real words; the message line says what goes on.
    EXPECT_EQ(terminal.argv,
        (std::vector<std::string>{Which("xterm"), "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", "100x30", "-e",
            "bash", folder + "/0_compile_run.sh"}));
    EXPECT_FALSE(terminal.discardOutput);
    EXPECT_TRUE(terminal.watchStart);
    EXPECT_EQ(Message(), kCompileStartedMessage);

    // Running needs the class compiled from the saved text; the text is not saved again.
    launcher.launches.clear();
    window->RunClassByScript();
    ASSERT_EQ(ui.messages, std::vector<std::string>{kCompileFirstMessage});
    EXPECT_TRUE(launcher.launches.empty());
    workDir.Write("Мои задачи/a/b/Main.class", "compiled");
    window->RunClassByScript();
    EXPECT_NE(workDir.Read("Мои задачи/0_file_run.sh")
                  .find("\n" + Joined(RunCommandLines("java  a.b.Main", "Main.java", runCapture))),
        std::string::npos);
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv.back(), folder + "/0_file_run.sh");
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
    EXPECT_EQ(launcher.launches.size(), 1u); // the terminal
}

TEST_F(BuildCommandsTest, RunJarJShellAndJdeps)
{
    window->RunJar(); // no JAR yet: the pupil is told to build it
    EXPECT_EQ(ui.messages, std::vector<std::string>{kBuildJarFirstMessage});
    EXPECT_TRUE(launcher.launches.empty());
    workDir.Write("Мои задачи/Main.jar", "jar");
    window->RunJar();
    // A console program: in the settings' terminal, ending as the script runs end.
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv.front(), Which("xterm"));
    EXPECT_EQ(CommandOf(launcher.launches[0]),
        (std::vector<std::string>{"bash", "-c", Joined(JarRunScript(ScriptSettings{}, folder + "/Main.jar"))}));
    EXPECT_FALSE(launcher.launches[0].discardOutput);
    EXPECT_EQ(Caption(), source); // the title shows the document, never a tool's file
    EXPECT_EQ(Message(), JarRunMessage("Main.jar", true));

    launcher.launches.clear();
    window->StartJShell();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv,
        (std::vector<std::string>{
            Which("xterm"), "-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", "100x30", "-e", "jshell"}));
    EXPECT_EQ(Caption(), source);

    launcher.launches.clear();
    window->ListRequiredModules();
    EXPECT_NE(workDir.Read("Мои задачи/0_jdeps.sh").find("\njdeps a/b/Main.class\n"), std::string::npos);
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv.back(), folder + "/0_jdeps.sh");
}

// The JAR runs the way its program talks: a console program in the settings' terminal, a window program on its
// own; a start that cannot work is refused in Russian, starting nothing.
TEST_F(BuildCommandsTest, RunJarByTheKindOfProgram)
{
    const struct {
        const char* kind;
        std::string text;
        bool inTerminal;
    } cases[] = {
        {"console", "public class Main { public static void main(String[] a) { System.out.println(1); } }\n", true},
        {"Swing", "import javax.swing.*;\npublic class Main { public static void main(String[] a) {} }\n", false},
        {"JavaFX", "public class Main extends javafx.application.Application {}\n", false},
    };
    window->State().JavaOptions = "--module-path '/usr/share/openjfx/lib' -ea";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        launcher.launches.clear();
        Editor().SetText(c.text);
        window->SaveDocument();
        workDir.Write("Мои задачи/Main.jar", "jar"); // built after the save
        Click("run-jar");
        EXPECT_TRUE(ui.errors.empty());
        ASSERT_EQ(launcher.launches.size(), 1u);
        const LaunchRequest& run = launcher.launches[0];
        if (c.inTerminal) {
            EXPECT_EQ(run.argv.front(), Which("xterm"));
            ScriptSettings settings;
            settings.javaOptions = window->State().JavaOptions;
            EXPECT_EQ(CommandOf(run),
                (std::vector<std::string>{"bash", "-c", Joined(JarRunScript(settings, folder + "/Main.jar"))}));
        } else {
            EXPECT_EQ(run.argv,
                (std::vector<std::string>{
                    Which("java"), "--module-path", "/usr/share/openjfx/lib", "-ea", "-jar", folder + "/Main.jar"}));
        }
        EXPECT_EQ(Message(), JarRunMessage("Main.jar", c.inTerminal));
    }

    // No java where the settings say the JDK is: said before any terminal opens.
    launcher.launches.clear();
    window->State().JdkDir = workDir / "нет JDK";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ui.errors.clear();
        Editor().SetText(c.text);
        window->SaveDocument();
        workDir.Write("Мои задачи/Main.jar", "jar");
        Click("run-jar");
        EXPECT_EQ(ui.errors, std::vector<std::string>{MissingProgramMessage(workDir / "нет JDK/bin/java")});
        EXPECT_TRUE(launcher.launches.empty());
    }
}

// The message line says in Russian what each command did; no command line, no folder path.
TEST_F(BuildCommandsTest, MessageLineSaysWhatHappenedNeverTheCommand)
{
    workDir.Write("Мои задачи/a/b/Main.class", "compiled");
    workDir.Write("Мои задачи/Main.jar", "jar");
    const struct {
        const char* command;
        std::function<void()> run;
        std::string message;
    } cases[] = {
        {"compile and run", [this] { Click("compile-and-run"); }, kCompileStartedMessage},
        {"run the class", [this] { Click("run-class"); }, ClassRunMessage("a.b.Main")},
        {"run the JAR", [this] { Click("run-jar"); }, JarRunMessage("Main.jar", true)},
        {"JShell", [this] { window->StartJShell(); }, kJShellStartedMessage},
        {"jdeps", [this] { window->ListRequiredModules(); }, JdepsRunMessage("a/b/Main.class")},
        {"the panel's compile", [this] { window->PanelCompile(); }, kCompileStartedMessage},
        {"the panel's run", [this] { window->PanelRun(); }, ClassRunMessage("a.b.Main")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window->MessageLine().Clear();
        launcher.launches.clear();
        c.run();
        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Message().find(folder), std::string::npos);
        // The class and the JAR stay newer than the source, which the compile saved.
        if (!launcher.launches.empty() && launcher.launches[0].onExit)
            launcher.launches[0].onExit(0);
        workDir.Write("Мои задачи/a/b/Main.class", "compiled");
        workDir.Write("Мои задачи/Main.jar", "jar");
    }
}

// A capture of javac's error stream as the compiles leave it for the editor, for the source `source` of `folder`.
void WriteCapture(
    const std::string& captureFile, const std::string& folder, const std::string& source, const std::string& javacText)
{
    {
        std::ofstream part(captureFile + ".part", std::ios::binary);
        part << std::string("tolvik-javac\0", 13) << folder << '\0' << source << '\0' << javacText;
    }
    std::filesystem::rename(captureFile + ".part", captureFile);
}

// A run's captured standard error marks only the pupil's own line: the deepest frame in this file of this package;
// frames of other files, of the JDK or of another package mark nothing; text without an uncaught exception, a
// capture of another file or broken bytes change nothing or crash nothing.
TEST_F(BuildCommandsTest, RunCaptureMarksOnlyThePupilsLine)
{
    UseDeliveredDataFile("runtime_errors.txt");
    Editor().SetText("package a.b;\n\npublic class Main {\n    int x = 1 / 0;\n}\n");
    window->SaveDocument();
    const std::string capture = window->CompileErrors().RunCaptureFile();
    ASSERT_FALSE(capture.empty());
    const std::string divide = "Exception in thread \"main\" java.lang.ArithmeticException: / by zero\n";
    const struct {
        const char* what;
        std::string source;
        std::string errors;
        std::vector<int> marked;
        std::string message; // how the message line begins; "-": as it was
    } cases[] = {
        {"the pupil's line", "Main.java", divide + "\tat a.b.Main.main(Main.java:4)\n", {3},
            "Строка 4: Деление на ноль."},
        {"another file's frames", "Main.java", divide + "\tat a.b.Helper.go(Helper.java:4)\n", {}, "Деление на ноль."},
        {"the JDK's frames", "Main.java", divide + "\tat java.base/java.lang.Math.floorDiv(Math.java:4)\n", {},
            "Деление на ноль."},
        {"another package's file of that name", "Main.java", divide + "\tat c.Main.main(Main.java:4)\n", {},
            "Деление на ноль."},
        {"broken bytes", "Main.java",
            "Exception in thread \"main\" java.lang.IllegalStateException: \xFF\xFE\n\tat a.b.Main.main(Main.java:4)\n",
            {3}, "Строка 4: "},
        {"no exception", "Main.java", "Exception: not in thread\n\tat a.b.Main.main(Main.java:2)\n", {3}, "-"},
        {"another file's run", "Other.java", divide + "\tat a.b.Other.main(Other.java:2)\n", {3}, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = Message();
        if (c.message != "-") // each case starts from the pupil's line marked
            window->CompileErrors().ShowRunTimeError(source, 4, "отмечено");
        {
            std::ofstream part(capture + ".part", std::ios::binary);
            part << std::string("tolvik-run\0", 11) << folder << '\0' << c.source << '\0' << c.errors;
        }
        std::filesystem::rename(capture + ".part", capture);
        window->CompileErrors().PickUpRunCapture();
        EXPECT_EQ(window->CompileErrors().MarkedLines(), c.marked);
        if (c.message == "-")
            EXPECT_EQ(Message(), before);
        else
            EXPECT_EQ(Message().rfind(c.message, 0), 0u) << Message();
    }
}

// What the message line says of a compile goes when the marks go: a good compile says what it did, the last
// marked line edited or another text loaded leave no message about errors that may be gone.
TEST_F(BuildCommandsTest, CompileMessagesGoWithTheMarks)
{
    const std::string capture = window->CompileErrors().CaptureFile();
    ASSERT_FALSE(capture.empty());
    const std::string error = "Main.java:3: error: class, interface, enum, or record expected\nxyz\n^\n1 error\n";
    const auto compileWith = [&](const std::string& javacText) {
        window->CompileAndRunByScript();
        EXPECT_EQ(Message(), kCompileStartedMessage);
        bool shown = false;
        window->CompileErrors().onCaptureShown = [&] { shown = true; };
        WriteCapture(capture, folder, "Main.java", javacText);
        EXPECT_TRUE(WaitFor([&] { return shown; }));
        window->CompileErrors().onCaptureShown = nullptr;
    };
    Editor().SetText("package a.b;\n\nxyz\n");
    compileWith(error);
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{2});
    EXPECT_EQ(Message().rfind("Строка 3: ", 0), 0u) << Message();

    Editor().SetText("package a.b;\n\npublic class Main {}\n"); // fixed: the marked line is gone
    EXPECT_TRUE(window->CompileErrors().MarkedLines().empty());
    EXPECT_EQ(Message(), "");
    compileWith("");
    EXPECT_EQ(Message(), kCompileRunSucceededMessage);

    // Errors javac found elsewhere (another class of the program, an option): nothing is marked, and nothing is
    // said to have compiled.
    compileWith("Other.java:1: error: ';' expected\nint x\n     ^\n1 error\n");
    EXPECT_TRUE(window->CompileErrors().MarkedLines().empty());
    EXPECT_EQ(Message(), kErrorsElsewhereMessage);
    compileWith("error: invalid flag: -foo\n");
    EXPECT_EQ(Message(), kErrorsElsewhereMessage);

    // Another text opened: its marks and its message are gone.
    Editor().SetText("package a.b;\n\nxyz\n");
    compileWith(error);
    ASSERT_EQ(Message().rfind("Строка 3: ", 0), 0u) << Message();
    window->SaveDocument();
    ui.openAnswers = {workDir.Write("Другая/Other.java", "class Other {}\n")};
    Click("open");
    EXPECT_EQ(EditorText(), "class Other {}\n");
    EXPECT_TRUE(window->CompileErrors().MarkedLines().empty());
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(BuildCommandsTest, PanelCompileAndRunGoOnWhileTheEditorStaysUsable)
{
    const auto panelButtonsEnabled = [this] {
        int enabled = 0;
        for (const char* name : {"panel-compile", "panel-run", "save-input-output", "reload-input-output"})
            enabled += window->ButtonNamed(name)->IsEnabled() ? 1 : 0;
        return enabled;
    };
    window->PanelCompile();
    ASSERT_EQ(launcher.launches.size(), 1u);
    const LaunchRequest& compile = launcher.launches[0];
    // The end is reported later: the pupil can scroll to the error line while the terminal shows it.
    ASSERT_TRUE(compile.onExit);
    // bash keeps the window open when javac fails, so that the errors can be read.
    EXPECT_EQ(CommandOf(compile),
        (std::vector<std::string>{"bash", "-c",
            Joined(CompileCommandLines("javac -d ./ -encoding utf8 '" + source + "'", "'" + source + "'",
                window->CompileErrors().CaptureFile()))
                + "[ \"$javac_status\" -eq 0 ] || { echo; echo \"" + kCompileFailedLine + "\"; read p; }"}));
    EXPECT_EQ(Message(), kCompileStartedMessage);
    EXPECT_EQ(Caption(), source);
    EXPECT_EQ(panelButtonsEnabled(), 0); // until the terminal has closed
    compile.onExit(0);
    EXPECT_EQ(panelButtonsEnabled(), 4);

    // The settings' javac options come before the file, one word each.
    launcher.launches.clear();
    window->State().JavacOptions = "-Xlint:all --module-path /usr/share/openjfx/lib";
    window->PanelCompile();
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_NE(CommandOf(launcher.launches[0])[2].find(
                  "\njavac -d ./ -encoding utf8 -Xlint:all --module-path /usr/share/openjfx/lib '" + source + "' "),
        std::string::npos);
    launcher.launches[0].onExit(0);
    window->State().JavacOptions.clear();

    launcher.launches.clear();
    workDir.Write("Мои задачи/a/b/Main.class", "compiled");
    workDir.Write("output.txt", "old output\n");
    workDir.Write("input.txt", "old input\n");
    window->State().WorkDir = workDir.Path() + "/";
    window->ReloadInputOutputFiles();
    window->InputOutput().InputText().SetValue("2 3");
    window->InputOutput().InputText().MarkDirty(); // as typing does
    window->PanelRun();
    EXPECT_EQ(workDir.Read("input.txt"), "2 3\n"); // the program reads what the tab shows
    ASSERT_EQ(launcher.launches.size(), 1u);
    const LaunchRequest& run = launcher.launches[0];
    // The program reads the input tab on standard input; its standard error and what it prints are copied for the
    // editor; the window stays until Enter.
    PanelRunWords words{"java -cp '" + folder + "' a.b.Main", "Main.java", window->CompileErrors().RunCaptureFile(),
        window->CompileErrors().PrintedCaptureFile(), workDir / "input.txt"};
    EXPECT_EQ(CommandOf(run), (std::vector<std::string>{"bash", "-c", PanelRunScript(words)}));
    EXPECT_EQ(Caption(), source);
    EXPECT_EQ(window->InputOutput().OutputText().GetValue(), "old output\n"); // not yet: the program is still running
    workDir.Write("output.txt", "5\n");
    ASSERT_TRUE(run.onExit);
    run.onExit(0);
    EXPECT_EQ(window->InputOutput().OutputText().GetValue(), "5\n");
    EXPECT_EQ(window->InputOutput().InputText().GetValue(), "2 3"); // what the pupil typed stays
    EXPECT_EQ(panelButtonsEnabled(), 4);
}

TEST_F(BuildCommandsTest, PanelSavesAndReloadsItsFiles)
{
    window->State().WorkDir = workDir.Path() + "/";
    window->InputOutput().InputText().SetValue("2 3");
    window->InputOutput().OutputText().SetValue("");
    window->SaveInputOutputFiles();
    EXPECT_EQ(workDir.Read("input.txt"), "2 3\n");
    EXPECT_EQ(workDir.Read("output.txt"), "");

    workDir.Write("input.txt", "7 8\n");
    std::filesystem::remove(workDir / "output.txt");
    window->InputOutput().OutputText().SetValue("stale");
    window->ReloadInputOutputFiles();
    EXPECT_EQ(window->InputOutput().InputText().GetValue(), "7 8\n");
    EXPECT_EQ(window->InputOutput().OutputText().GetValue(), "");

    workDir.Write("input.txt", "\xcf\xf0\xe8\xe2\xe5\xf2\n"); // Windows-1251
    window->ReloadInputOutputFiles();
    EXPECT_EQ(window->InputOutput().InputText().GetValue().utf8_string(), "Привет\n");

    // Hiding and showing the panel keeps what was typed and not saved yet.
    window->InputOutput().InputText().SetValue("typed");
    window->InputOutput().InputText().MarkDirty();
    Click(kInputOutputItem);
    Click(kInputOutputItem);
    EXPECT_EQ(window->InputOutput().InputText().GetValue(), "typed");
}

// The panel's files belong to the program's folder: after Save as to another folder they are read from there.
TEST_F(BuildCommandsTest, PanelFollowsTheProgramToTheFolderItIsSavedIn)
{
    workDir.Write("другая/input.txt", "1 2\n");
    window->InputOutput().InputText().SetValue("old");
    ui.saveAnswers = {workDir / "другая/Sum.java"};
    Click("save-as"); // Сохранить как
    EXPECT_EQ(window->State().WorkDir, (workDir / "другая") + "/");
    EXPECT_EQ(window->InputOutput().InputText().GetValue(), "1 2\n");
}

TEST_F(BuildCommandsTest, MissingTerminalIsReportedAfterTheScriptIsWritten)
{
    window->State().TerminalName = "no-such-terminal";
    window->ScriptTerminal().SetTerminalProgram("no-such-terminal");
    EXPECT_THROW(window->CompileAndRunByScript(), CommandError);
    EXPECT_TRUE(std::filesystem::exists(folder + "/0_compile_run.sh"));
    EXPECT_TRUE(launcher.launches.empty()); // the terminal could not be started
}

// Sources under hostile names, through the window's commands: each name reaches javac, jdeps and appletviewer
// as one name that cannot be an option, or the command is refused with a Russian message, writing and starting
// nothing.
TEST_F(BuildCommandsTest, HostileFileNamesReachTheToolsOnlyAsNames)
{
    window->State().JdkDir = workDir / "jdk"; // appletviewer is gone from current JDKs: a stand-in
    const std::string appletviewer = workDir.Write("jdk/bin/appletviewer", "#!/bin/sh\n");
    std::filesystem::permissions(appletviewer, std::filesystem::perms::owner_all);
    const struct {
        const char* kind;
        std::string fileName;
        std::string packageLine;
        std::string javacWord; // the end of the javac line in 0_compile_run.sh; empty: refused
        bool runRefused; // the class cannot be given to java: run by script and in the panel refused
        std::string jdepsWord; // the end of the jdeps line; empty: refused
        std::string appletWord;
    } cases[] = {
        {"leading -", "-J-javaagent:agent.jar=.java", "", "", true, "./-J-javaagent:agent.jar=.class",
            "./-J-javaagent:agent.jar=.java"},
        {"leading -, in a package", "-J-javaagent:agent.jar=.java", "package p;\n", "./-J-javaagent:agent.jar=.java",
            false, "p/-J-javaagent:agent.jar=.class", "./-J-javaagent:agent.jar=.java"},
        {"leading @", "@args.java", "", "", true, "./@args.class", "./@args.java"},
        {"leading @, in a package", "@args.java", "package p;\n", "./@args.java", false, "p/@args.class",
            "./@args.java"},
        {"line break", "Main\nClass-Path: evil.jar.java", "", "", true, "", "Main\nClass-Path: evil.jar.java"},
        {"control character", "Ma\x01in.java", "", "", true, "", "Ma\x01in.java"},
        {"blank", "My Main.java", "", "'My Main.java'", false, "'My Main.class'", "My Main.java"},
    };
    const auto refusal = [this](void (MainWindow::*command)()) -> std::string {
        launcher.launches.clear();
        try {
            (window->*command)();
        } catch (const CommandError& error) {
            EXPECT_TRUE(launcher.launches.empty());
            return error.what();
        }
        return "";
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string text = c.packageLine + "class X {}\n";
        window->State().CurrentFile = workDir.Write("Мои задачи/" + c.fileName, text);
        Editor().LoadBytes(text);
        for (const char* script : {"0_compile_run.sh", "0_file_run.sh", "0_jdeps.sh"})
            std::filesystem::remove(folder + "/" + script);

        const std::string compile = refusal(&MainWindow::CompileAndRunByScript);
        if (c.javacWord.empty()) {
            EXPECT_NE(compile.find("Переименуйте файл"), std::string::npos) << compile;
            EXPECT_FALSE(std::filesystem::exists(folder + "/0_compile_run.sh"));
        } else {
            EXPECT_EQ(compile, "");
            const std::string script = workDir.Read("Мои задачи/0_compile_run.sh");
            EXPECT_NE(script.find(" -encoding utf8 " + c.javacWord + " 2>&1 "), std::string::npos) << script;
        }
        if (!c.runRefused) // compiled after the save above, so that only the name decides
            workDir.Write(
                "Мои задачи/" + ClassFilePath(c.packageLine.empty() ? "" : "p", ClassNameFromFile(c.fileName)),
                "compiled");
        const std::string run = refusal(&MainWindow::RunClassByScript);
        EXPECT_EQ(run.empty(), !c.runRefused) << run;
        EXPECT_EQ(std::filesystem::exists(folder + "/0_file_run.sh"), !c.runRefused);
        if (c.runRefused) {
            EXPECT_NE(run.find("Переименуйте файл"), std::string::npos) << run;
            EXPECT_NE(refusal(&MainWindow::PanelRun).find("Переименуйте файл"), std::string::npos);
        }

        const std::string jdeps = refusal(&MainWindow::ListRequiredModules);
        if (c.jdepsWord.empty()) {
            EXPECT_NE(jdeps.find("Переименуйте файл"), std::string::npos) << jdeps;
            EXPECT_FALSE(std::filesystem::exists(folder + "/0_jdeps.sh"));
        } else {
            EXPECT_EQ(jdeps, "");
            const std::string script = workDir.Read("Мои задачи/0_jdeps.sh");
            EXPECT_NE(script.find("/jdk/bin/jdeps " + c.jdepsWord + "\n"), std::string::npos) << script;
        }

        // The file in the folder just entered, as one word whatever blanks it holds.
        EXPECT_EQ(refusal(&MainWindow::RunApplet), "");
        ASSERT_EQ(launcher.launches.size(), 1u);
        EXPECT_EQ(launcher.launches[0].argv, (std::vector<std::string>{appletviewer, c.appletWord}));
    }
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
