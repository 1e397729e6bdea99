// The debugger with the real JDK, a real terminal and the real window: breakpoints in a loop, steps into a method
// of the pupil's and out of it, console input while debugging, and nothing of the run left after Stop.
#include "app/glib_start_watcher.h"
#include "debugging/calls_list.h"
#include "debugging/debug_messages.h"
#include "debugging/debug_pane.h"
#include "debugging/debug_session.h"
#include "debugging/variables_panel.h"
#include "e2e/terminal_driver.h"
#include "foundation/paths.h"
#include "running/process_launcher.h"
#include "support/processes.h"

#include <algorithm>
#include <filesystem>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

const char kLoop[] = "public class Main {\n" // 1
                     "    static int square(int v) {\n" // 2
                     "        int r = v * v;\n" // 3
                     "        return r;\n" // 4
                     "    }\n" // 5
                     "    public static void main(String[] args) {\n" // 6
                     "        int[] a = {4, 5, 6, 7};\n" // 7
                     "        int total = 0;\n" // 8
                     "        for (int i = 0; i < 4; i++) {\n" // 9
                     "            a[i] = a[i] + 1;\n" // 10
                     "            total += square(a[i]);\n" // 11
                     "        }\n" // 12
                     "        System.out.println(\"total \" + total);\n" // 13
                     "        int n = new java.util.Scanner(System.in).nextInt();\n" // 14
                     "        System.out.println(\"read \" + n);\n" // 15
                     "    }\n" // 16
                     "}\n";

class DebuggerTest : public MainWindowTest {
protected:
    GlibStartWatcher watcher{[](const std::string&) {}};
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    std::string terminal;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        std::filesystem::create_directories(programDir / "helpers");
        std::filesystem::copy_file(StageDir() + "/helpers/debugger.jar", programDir / "helpers/debugger.jar");
        UseDeliveredDataFile("runtime_errors.txt");
    }
    void TearDown() override
    {
        if (window)
            window->StopDebugging();
        CloseTerminals("xterm");
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }

    std::vector<std::string> Rows() { return window->DebugPaneShown()->Variables().RowTexts(); }
    bool HasRow(const std::string& text)
    {
        const auto rows = Rows();
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    }
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
    std::string RowsText()
    {
        std::string text;
        for (const auto& row : Rows())
            text += row + "\n";
        return text + "message line: " + Message();
    }
    // Waits for a stop whose variables show `row`.
    bool WaitForStopWith(const std::string& row)
    {
        return WaitFor([&] { return window->Debugger().CurrentStop() && window->DebugPaneShown() && HasRow(row); },
            std::chrono::seconds(120));
    }
    int MarkedCurrentLine() { return Editor().MarkerNext(0, 1 << SourceEditor::kCurrentLineMarker) + 1; }
    bool NothingOfTheRunLeft()
    {
        return WaitFor(
            [&] {
                return !SomeProcessHasArgument("-Dtolvik.debug.token=")
                    && !SomeProcessHasArgument(programDir / "helpers/debugger.jar");
            },
            std::chrono::seconds(30));
    }
    void StartOnLoop(int breakpointLine)
    {
        const std::string source = workDir.Write("Мои задачи/Main.java", kLoop);
        Start({source});
        Editor().GotoLine(breakpointLine - 1);
        window->ToggleBreakpoint();
        ASSERT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kBreakpointMarker), breakpointLine - 1);
        window->StartDebugging();
        ASSERT_TRUE(WaitForTerminal(terminal));
    }
};

TEST_F(DebuggerTest, ABreakpointInALoopStopsAtEachTurnAndStopLeavesNoProcess)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(11));
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();
    EXPECT_TRUE(HasRow("a = {5, 5, 6, 7}")) << RowsText();
    EXPECT_TRUE(HasRow("[0] = 5")) << RowsText();
    EXPECT_EQ(MarkedCurrentLine(), 11);
    EXPECT_NE(Message().find("строке 11"), std::string::npos) << Message();
    EXPECT_EQ(window->DebugPaneShown()->Calls().CallTexts(), std::vector<std::string>{"Main.main, строка 11"});

    for (int turn = 1; turn <= 3; ++turn) {
        window->ContinueDebugging();
        ASSERT_TRUE(WaitForStopWith("i = " + std::to_string(turn))) << RowsText();
        EXPECT_TRUE(HasRow("[" + std::to_string(turn) + "] = " + std::to_string(5 + turn))) << RowsText();
        EXPECT_TRUE(window->DebugPaneShown()->Variables().IsMarkedChanged("i = " + std::to_string(turn)));
        EXPECT_EQ(MarkedCurrentLine(), 11);
    }
    EXPECT_TRUE(HasRow("a = {5, 6, 7, 8}")) << RowsText();

    window->StopDebugging();
    EXPECT_FALSE(window->Debugger().Active());
    EXPECT_EQ(Message(), kDebugStoppedMessage);
    EXPECT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kCurrentLineMarker), -1) << "the current line's mark went";
    EXPECT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kBreakpointMarker), 10) << "the breakpoint stays";
    EXPECT_TRUE(NothingOfTheRunLeft());
    EXPECT_FALSE(Editor().GetReadOnly());
    TypeLine(terminal, ""); // the script's own wait for Enter
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

TEST_F(DebuggerTest, StepIntoThePupilsMethodAndOutAgainThenConsoleInputToTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(11));
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();

    window->StepInto();
    ASSERT_TRUE(WaitForStopWith("v = 5")) << RowsText();
    EXPECT_EQ(window->Debugger().CurrentStop()->frames.front().method, "Main.square");
    EXPECT_EQ(MarkedCurrentLine(), 3);
    EXPECT_EQ(window->DebugPaneShown()->Calls().CallTexts(),
        (std::vector<std::string>{"Main.square, строка 3", "Main.main, строка 11"}));

    window->StepOver();
    ASSERT_TRUE(WaitForStopWith("r = 25")) << RowsText();
    EXPECT_EQ(MarkedCurrentLine(), 4);

    window->StepOut();
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto& stop = window->Debugger().CurrentStop();
            return stop && stop->frames.front().method == "Main.main";
        },
        std::chrono::seconds(60)))
        << RowsText();
    EXPECT_EQ(MarkedCurrentLine(), 11);

    // No breakpoint after the loop's: the breakpoint goes, and the program runs on to its read of the console.
    Editor().GotoLine(10);
    window->ToggleBreakpoint();
    window->ContinueDebugging();
    ASSERT_TRUE(WaitFor([&] { return window->Debugger().WaitingForInput(); }, std::chrono::seconds(60))) << RowsText();
    EXPECT_EQ(Message(), kWaitingForInputMessage);
    TypeLine(terminal, "42");
    ASSERT_TRUE(WaitFor([&] { return !window->Debugger().Active(); }, std::chrono::seconds(60))) << Message();
    EXPECT_EQ(Message(), kDebugEndedMessage);
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

// Stepping into a method of the JDK steps over it; console input typed while the program stands still is no
// debugger command: the program reads it once it runs on.
TEST_F(DebuggerTest, ConsoleInputTypedWhileStoppedIsReadWhenTheProgramRunsOn)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(13));
    ASSERT_TRUE(WaitForStopWith("total = 174")) << RowsText();
    // Into println: the JDK's own methods are stepped over, to the pupil's next line.
    window->StepInto();
    ASSERT_TRUE(WaitFor(
        [&] { return window->Debugger().CurrentStop() && MarkedCurrentLine() == 14; }, std::chrono::seconds(60)))
        << RowsText();
    EXPECT_EQ(window->Debugger().CurrentStop()->frames.front().method, "Main.main");
    TypeLine(terminal, "42");
    window->ContinueDebugging();
    ASSERT_TRUE(WaitFor([&] { return !window->Debugger().Active(); }, std::chrono::seconds(60))) << Message();
    EXPECT_EQ(Message(), kDebugEndedMessage);
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

TEST_F(DebuggerTest, ClosingTheEditorEndsTheProgramAndTheHelper)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(11));
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();
    window->Destroy();
    window = nullptr;
    wxTheApp->Yield(true);
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

const char kDivision[] = "public class Main {\n" // 1
                         "    static int divide(int a, int b) {\n" // 2
                         "        return a / b;\n" // 3
                         "    }\n" // 4
                         "    public static void main(String[] args) {\n" // 5
                         "        int zero = 0;\n" // 6
                         "        System.out.println(divide(7, zero));\n" // 7
                         "    }\n" // 8
                         "}\n";

// An uncaught exception stops at the pupil's line with the variables and the table's explanation; an edit while
// stopped asks first, and "Нет" keeps both the text and the run.
TEST_F(DebuggerTest, AnUncaughtExceptionStopsAtThePupilsLineAndAnEditAsksFirst)
{
    const std::string source = workDir.Write("Мои задачи/Main.java", kDivision);
    Start({source});
    window->StartDebugging();
    ASSERT_TRUE(WaitForTerminal(terminal));
    ASSERT_TRUE(WaitForStopWith("b = 0")) << RowsText();
    EXPECT_EQ(window->Debugger().CurrentStop()->reason, "exception");
    EXPECT_EQ(MarkedCurrentLine(), 3);
    EXPECT_EQ(Message().rfind("Строка 3: ", 0), 0u) << Message();
    EXPECT_NE(Message().find("нол"), std::string::npos) << Message(); // the table's words on division by zero

    const std::string before = EditorText();
    ui.confirmAnswers = {false};
    Editor().GotoLine(5);
    Editor().AddText("x");
    ASSERT_TRUE(WaitFor([&] { return !ui.confirmQuestions.empty(); })) << "no question before the edit";
    EXPECT_EQ(ui.confirmQuestions.back(), kStopDebuggingQuestion);
    EXPECT_EQ(ui.confirmDefaults.back(), SafeAnswer::No);
    EXPECT_EQ(EditorText(), before);
    EXPECT_TRUE(window->Debugger().Active());

    ui.confirmAnswers = {true};
    Editor().AddText("x");
    ASSERT_TRUE(WaitFor([&] { return !window->Debugger().Active(); })) << Message();
    EXPECT_FALSE(Editor().GetReadOnly());
    Editor().AddText("// checked\n");
    EXPECT_NE(EditorText(), before) << "the text can be edited once debugging has stopped";
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

} // namespace
} // namespace tolvik::testing
