// Compile and run with the real JDK in a real terminal: the pupil's whole road, through the main window.
#include "app/glib_start_watcher.h"
#include "e2e/marker_agent.h"
#include "e2e/terminal_driver.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "running/compile_errors_view.h"
#include "running/process_launcher.h"
#include "running/run_messages.h"

#include <filesystem>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

class CompileRunTest : public MainWindowTest {
protected:
    // Reports the end of programs started without waiting, as the program's own launcher does.
    GlibStartWatcher watcher{[](const std::string&) {}};
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    TerminalOnPath terminalOnPath{"xterm"};

    void SetUp() override
    {
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
    }
    void TearDown() override
    {
        // A terminal left open by a failed check would confuse the next test.
        CloseTerminals("xterm");
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    bool WaitForFile(const std::string& path, const std::string& content)
    {
        return WaitFor(
            [&] {
                return std::filesystem::exists(path) && workDir.Read(path.substr(workDir.Path().size() + 1)) == content;
            },
            std::chrono::seconds(120));
    }
};

const char kGreeter[] = "import java.io.*;\nimport java.util.Scanner;\n\n"
                        "public class Main {\n"
                        "    public static void main(String[] args) throws IOException {\n"
                        "        String name = new Scanner(System.in).nextLine();\n"
                        "        try (PrintWriter out = new PrintWriter(\"result.txt\", \"UTF-8\")) {\n"
                        "            out.print(\"Привет, \" + name);\n"
                        "        }\n"
                        "    }\n"
                        "}\n";

TEST_F(CompileRunTest, ConsoleProgramInAFolderWithBlankAndCyrillicLetters)
{
    const std::string source = workDir.Write("Мои задачи/Main.java", kGreeter);
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, "world"); // the program's console input
    ASSERT_TRUE(WaitForFile(workDir / "Мои задачи/result.txt", "Привет, world"));
    TypeLine(terminal, ""); // Enter closes the window
    EXPECT_TRUE(WaitUntilClosed(terminal));
    EXPECT_TRUE(std::filesystem::exists(workDir / "Мои задачи/Main.class"));
}

TEST_F(CompileRunTest, PackageProgramCompilesIntoItsFolders)
{
    const std::string source = workDir.Write("src/Main.java", std::string("package a.b;\n") + kGreeter);
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, "pkg");
    ASSERT_TRUE(WaitForFile(workDir / "src/result.txt", "Привет, pkg"));
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
    EXPECT_TRUE(std::filesystem::exists(workDir / "src/a/b/Main.class"));
}

TEST_F(CompileRunTest, FailedCompileDoesNotRunTheOldClass)
{
    const std::string source = workDir.Write("w/Main.java",
        "public class Main { public static void main(String[] a) throws Exception {"
        " new java.io.FileWriter(\"ran.txt\").close(); } }\n");
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(workDir / "w/ran.txt"); }, std::chrono::seconds(120)));
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));

    std::filesystem::remove(workDir / "w/ran.txt");
    Editor().SetText("public class Main { broken }\n");
    window->CompileAndRunByScript();
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, ""); // read by the script's final wait, as the program must not run
    ASSERT_TRUE(WaitUntilClosed(terminal));
    EXPECT_FALSE(std::filesystem::exists(workDir / "w/ran.txt"));
}

TEST_F(CompileRunTest, HostileNamesRunNothing)
{
    const std::string folder = "a$(touch folder-marker)b";
    const std::string source = workDir.Write(folder + "/$(touch file-marker).java", "class X {}\n");
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
    EXPECT_TRUE(std::filesystem::exists(workDir / (folder + "/0_compile_run.sh"))); // it did run
    for (const char* marker : {"folder-marker", "file-marker"}) {
        EXPECT_FALSE(std::filesystem::exists(workDir / marker));
        EXPECT_FALSE(std::filesystem::exists(workDir / (folder + "/" + marker)));
    }
}

// A source named like javac's option for its own JVM, beside a real agent: javac compiles it as a file, and the
// agent never runs.
TEST_F(CompileRunTest, SourceNamedLikeAnAgentOptionIsCompiledAsAFile)
{
    const std::string marker = workDir / "agent-ran";
    const std::string source = workDir.Write(
        "w/-J-javaagent:agent.jar=.java", "package p;\n\nclass Hello { public static void main(String[] a) {} }\n");
    ASSERT_NO_FATAL_FAILURE(BuildMarkerAgent(workDir / "w/agent.jar", marker));
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, ""); // read by the script's final wait (java finds no such class and ends)
    ASSERT_TRUE(WaitUntilClosed(terminal));
    EXPECT_TRUE(std::filesystem::exists(workDir / "w/p/Hello.class"));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// javac's errors come back into the editor: marked at their line and column, the first explained in Russian in
// the message line; F8 takes the caret there; the fixed program's compile clears them.
TEST_F(CompileRunTest, CompileErrorsAreMarkedInTheEditorAndClearedWhenFixed)
{
    UseDeliveredDataFile("javac_errors.txt");
    const std::string broken = "public class Main {\n"
                               "    public static void main(String[] args) {\n"
                               "        int сумма = 2\n"
                               "        System.out.println(сумма + числo);\n"
                               "    }\n"
                               "}\n";
    const std::string source = workDir.Write("Мои задачи/Main.java", broken);
    Start({source});
    auto& errors = window->CompileErrors();
    ASSERT_FALSE(errors.CaptureFile().empty());
    const auto message = [&] { return window->MessageLine().GetValue().utf8_string(); };

    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    // javac stops at the syntax error: the missing ";" at the end of line 3.
    ASSERT_TRUE(WaitFor([&] { return errors.MarkedLines() == std::vector<int>{2}; }, std::chrono::seconds(120)));
    EXPECT_EQ(message().rfind("Строка 3: Здесь не хватает точки с запятой «;».", 0), 0u) << message();
    const int lineEnd = Editor().GetLineEndPosition(2);
    EXPECT_NE(Editor().IndicatorValueAt(SourceEditor::kErrorIndicator, lineEnd - 1), 0); // the "2"
    EXPECT_EQ(Editor().GetCurrentPos(), 0); // nothing moved the caret
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));

    // One error fixed, the other one now found: at its column, with the name javac gives.
    Editor().GotoLine(2);
    Editor().LineEnd();
    Editor().AddText(";");
    EXPECT_TRUE(errors.MarkedLines().empty()); // the edited line lost its mark
    window->CompileAndRunByScript();
    ASSERT_TRUE(WaitForTerminal(terminal));
    ASSERT_TRUE(WaitFor([&] { return errors.MarkedLines() == std::vector<int>{3}; }, std::chrono::seconds(120)));
    EXPECT_EQ(message().rfind("Строка 4: Переменная «числo» не найдена.", 0), 0u) << message();
    const int nameStart
        = Editor().PositionFromLine(3) + static_cast<int>(std::string("        System.out.println(сумма + ").size());
    EXPECT_NE(Editor().IndicatorValueAt(SourceEditor::kErrorIndicator, nameStart), 0);
    EXPECT_EQ(Editor().IndicatorValueAt(SourceEditor::kErrorIndicator, nameStart - 1), 0);
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
    window->MessageLine().Clear();
    Click("next-error"); // F8
    EXPECT_EQ(Editor().GetCurrentPos(), nameStart);
    EXPECT_EQ(message().rfind("Строка 4: Переменная «числo»", 0), 0u) << message();

    // Fixed: the compile succeeds, the program runs, and the marks and the message go.
    Editor().SetText(broken.substr(0, broken.find("int сумма = 2")) + "int сумма = 2;\n"
        + "        System.out.println(сумма);\n    }\n}\n");
    EXPECT_TRUE(errors.MarkedLines().empty());
    EXPECT_EQ(message(), ""); // the explanation went with the marks
    bool shown = false;
    errors.onCaptureShown = [&] { shown = true; };
    window->CompileAndRunByScript();
    ASSERT_TRUE(WaitForTerminal(terminal));
    ASSERT_TRUE(WaitFor([&] { return shown; }, std::chrono::seconds(120)));
    EXPECT_TRUE(errors.MarkedLines().empty());
    EXPECT_EQ(message(), kCompileRunSucceededMessage);
    for (int position = 0; position < Editor().GetLength(); ++position)
        ASSERT_EQ(Editor().IndicatorValueAt(SourceEditor::kErrorIndicator, position), 0) << position;
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
}

TEST_F(CompileRunTest, PanelCompileAndRunWithInputAndOutputFiles)
{
    const std::string source = workDir.Write("Main.java",
        "import java.io.*;\nimport java.util.Scanner;\n"
        "public class Main { public static void main(String[] a) throws IOException {\n"
        "  Scanner in = new Scanner(new File(\"input.txt\"));\n"
        "  int x = in.nextInt(), y = in.nextInt();\n"
        "  try (PrintWriter out = new PrintWriter(\"output.txt\")) { out.println(x + y); } } }\n");
    workDir.Write("input.txt", "2 3\n");
    Start({source});
    const auto panelBusy = [&] { return !window->ButtonNamed("panel-run")->IsEnabled(); };
    window->PanelCompile(); // goes on in its terminal; the panel is busy until it has closed
    ASSERT_TRUE(WaitFor([&] { return !panelBusy(); }, std::chrono::seconds(120)));
    EXPECT_TRUE(std::filesystem::exists(workDir / "Main.class"));
    EXPECT_TRUE(WaitFor([&] {
        return window->MessageLine().GetValue().utf8_string() == kPanelCompileSucceededMessage;
    })) << window->MessageLine().GetValue().utf8_string();
    // The pupil types the input into the panel's tab: the run reads that, not the old file.
    window->InputOutput().InputText().SetValue("20 22");
    window->InputOutput().InputText().MarkDirty();
    window->PanelRun();
    ASSERT_TRUE(
        WaitFor([&] { return window->InputOutput().OutputText().GetValue() == "42\n"; }, std::chrono::seconds(120)))
        << window->InputOutput().OutputText().GetValue();
    EXPECT_EQ(
        window->InputOutput().Tabs().GetPageText(static_cast<size_t>(window->InputOutput().Tabs().GetSelection())),
        "output");
}

// A program that ends on an uncaught exception, run by script: the terminal still shows what it prints, and the
// editor marks the pupil's line and explains the exception in Russian from the run-time table.
TEST_F(CompileRunTest, RunTimeErrorOfAScriptRunIsMarkedAtThePupilsLine)
{
    UseDeliveredDataFile("runtime_errors.txt");
    const std::string source = workDir.Write("Мои задачи/Main.java",
        "public class Main {\n"
        "    public static void main(String[] args) {\n"
        "        System.out.println(\"до деления\");\n"
        "        int zero = args.length;\n"
        "        System.out.println(10 / zero);\n"
        "    }\n"
        "}\n");
    Start({source});
    auto& errors = window->CompileErrors();
    ASSERT_FALSE(errors.RunCaptureFile().empty());
    const auto message = [&] { return window->MessageLine().GetValue().utf8_string(); };
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    ASSERT_TRUE(WaitFor([&] { return errors.MarkedLines() == std::vector<int>{4}; }, std::chrono::seconds(120)))
        << message();
    EXPECT_EQ(message().rfind("Строка 5: Деление на ноль.", 0), 0u) << message();
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
    // The capture is the editor's own, in its private folder, never beside the program.
    EXPECT_EQ(errors.RunCaptureFile().rfind(DirectoryPart(errors.CaptureFile()), 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(workDir / "Мои задачи/run-capture.txt"));
}

// The panel's run of a program that fails on its input file: the line is marked as after a run by script.
TEST_F(CompileRunTest, RunTimeErrorOfAPanelRunIsMarkedAtThePupilsLine)
{
    UseDeliveredDataFile("runtime_errors.txt");
    const std::string source = workDir.Write("Main.java",
        "import java.io.*;\nimport java.util.Scanner;\n"
        "public class Main {\n"
        "    public static void main(String[] args) throws IOException {\n"
        "        Scanner in = new Scanner(new File(\"input.txt\"));\n"
        "        int[] counts = new int[3];\n"
        "        counts[in.nextInt()]++;\n"
        "    }\n"
        "}\n");
    workDir.Write("input.txt", "7\n");
    Start({source});
    auto& errors = window->CompileErrors();
    const auto panelBusy = [&] { return !window->ButtonNamed("panel-run")->IsEnabled(); };
    window->PanelCompile();
    ASSERT_TRUE(WaitFor([&] { return !panelBusy(); }, std::chrono::seconds(120)));
    window->PanelRun();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal)); // it stays open after a failure until Enter
    const auto message = [&] { return window->MessageLine().GetValue().utf8_string(); };
    ASSERT_TRUE(WaitFor([&] { return errors.MarkedLines() == std::vector<int>{6}; }, std::chrono::seconds(120)))
        << message();
    EXPECT_EQ(message().rfind("Строка 7: Выход за границы массива", 0), 0u) << message();
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
}

} // namespace
} // namespace tolvik::testing
