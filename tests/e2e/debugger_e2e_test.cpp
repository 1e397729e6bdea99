// The debugger with the real JDK, a real terminal and the real window: breakpoints in a loop, steps into a method
// of the pupil's and out of it, console input while debugging, and nothing of the run left after Stop; a program
// that never stops looping, one that starts a thread, and a helper that cannot open its port.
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
#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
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

// Runs the debugger through the real launcher and an xterm. `terminal` is filled in by
// WaitForTerminal and names the terminal of the current run, which each test closes by typing
// Enter into it.
class DebuggerTest : public MainWindowTest {
protected:
    GlibStartWatcher watcher{[](const std::string&) {}};
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    std::string terminal;

    // The helper is copied to programDir/helpers. NothingOfTheRunLeft recognises a leftover helper
    // by that exact path among process arguments, so the run must start it from there.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        std::filesystem::create_directories(programDir / "helpers");
        std::filesystem::copy_file(StageDir() + "/helpers/debugger.jar", programDir / "helpers/debugger.jar");
        UseDeliveredDataFile("runtime_errors.txt");
    }
    // Stopping first ends any run a failed test left behind, before its xterm is closed and the
    // working directory restored. A test that destroyed the window sets it to nullptr, so this
    // step is skipped there.
    void TearDown() override
    {
        if (window)
            window->StopDebugging();
        CloseTerminals("xterm");
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }

    // Only valid while a debug pane is shown; callers check DebugPaneShown before calling.
    std::vector<std::string> Rows() { return window->DebugPaneShown()->Variables().RowTexts(); }
    bool HasRow(const std::string& text)
    {
        const auto rows = Rows();
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    }
    // The message line's text as UTF-8, so it can be compared with the Russian messages.
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
    // Used only in failure output: every variable row, then the message line, to show what the
    // stop looked like.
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
        // The order of the conditions matters: HasRow reads the pane, so it runs only once
        // DebugPaneShown is non-null. Requiring CurrentStop keeps a row left from an earlier stop
        // from counting while the program runs.
        return WaitFor([&] { return window->Debugger().CurrentStop() && window->DebugPaneShown() && HasRow(row); },
            std::chrono::seconds(120));
    }
    int MarkedCurrentLine() { return Editor().MarkerNext(0, 1 << SourceEditor::kCurrentLineMarker) + 1; }
    // Waits until the stop after `stopsBefore` is shown or the run has ended; false when neither comes.
    bool WaitForNextStopOrEnd(int stopsBefore)
    {
        // Counting stops rather than comparing lines lets a step that stops again on the same line
        // count as progress. A run that ends between steps also satisfies the wait.
        return WaitFor(
            [&] {
                return !window->Debugger().Active()
                    || (window->Debugger().StopsShown() > stopsBefore && window->Debugger().CurrentStop());
            },
            std::chrono::seconds(60));
    }
    // The run leaves two kinds of process: the pupil's program, started with the token option, and
    // the helper started from the program folder's JAR. Both must vanish within 30 seconds.
    bool NothingOfTheRunLeft()
    {
        return WaitFor(
            [&] {
                return !SomeProcessHasArgument("-Dtolvik.debug.token=")
                    && !SomeProcessHasArgument(programDir / "helpers/debugger.jar");
            },
            std::chrono::seconds(30));
    }
    // Breakpoint lines are 1-based, while the editor's are 0-based, hence line - 1. The ASSERT
    // checks that the toggle marked exactly that line. A fatal failure here only leaves this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartWithBreakpoints(const char* text, const std::vector<int>& breakpointLines)
    {
        // The folder name has Cyrillic letters and a blank, so every path handed to the script and
        // the helper must survive both.
        const std::string source = workDir.Write("Мои задачи/Main.java", text);
        Start({source});
        for (int line : breakpointLines) {
            Editor().GotoLine(line - 1);
            window->ToggleBreakpoint();
            ASSERT_EQ(Editor().MarkerNext(line - 1, 1 << SourceEditor::kBreakpointMarker), line - 1);
        }
        window->StartDebugging();
        ASSERT_TRUE(WaitForTerminal(terminal));
    }
    // Every kLoop test puts a single breakpoint somewhere in kLoop.
    void StartOnLoop(int breakpointLine) { StartWithBreakpoints(kLoop, {breakpointLine}); }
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
    // After turn 3 every element has been raised once.
    EXPECT_TRUE(HasRow("a = {5, 6, 7, 8}")) << RowsText();

    window->StopDebugging();
    EXPECT_FALSE(window->Debugger().Active());
    EXPECT_EQ(Message(), kDebugStoppedMessage);
    EXPECT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kCurrentLineMarker), -1) << "the current line's mark went";
    EXPECT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kBreakpointMarker), 10) << "the breakpoint stays";
    EXPECT_TRUE(NothingOfTheRunLeft());
    EXPECT_FALSE(Editor().GetReadOnly());
    // The script keeps its terminal open until Enter is typed, so the empty line lets it close.
    TypeLine(terminal, ""); // the script's own wait for Enter
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

TEST_F(DebuggerTest, StepIntoThePupilsMethodAndOutAgainThenConsoleInputToTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(11));
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();

    // square(a[0]) is entered with a[0] = 5, so its parameter shows v = 5 and the call list has
    // two frames, innermost first.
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
    // Reading "42" lets the program print "read 42" and end, which ends the debug run.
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
    // Destroy is deferred, and Yield(true) lets the pending events run so the window really
    // closes. Clearing window stops TearDown from calling StopDebugging on it.
    window->Destroy();
    window = nullptr;
    wxTheApp->Yield(true);
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

// "Отладка" right after "Остановить отладку": the stopped run's helper, ending a moment later, does not end the new
// run, which reaches its breakpoint.
TEST_F(DebuggerTest, DebuggingAgainRightAfterStopIsARunOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartOnLoop(11));
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();
    window->StopDebugging();
    // `terminal` still names the stopped run's xterm until WaitForTerminal is called again, so it
    // is saved as `first` before that.
    window->StartDebugging();
    const std::string first = terminal;
    TypeLine(first, ""); // the stopped run's script waits for Enter
    ASSERT_TRUE(WaitUntilClosed(first));
    ASSERT_TRUE(WaitForTerminal(terminal)) << Message();
    ASSERT_TRUE(WaitForStopWith("i = 0")) << RowsText();
    EXPECT_EQ(MarkedCurrentLine(), 11);
    window->StopDebugging();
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
    // The first edit is answered "Нет". AddText must then leave the text unchanged and the run
    // active, and the question must default to No.
    ui.confirmAnswers = {false};
    Editor().GotoLine(5);
    Editor().AddText("x");
    ASSERT_TRUE(WaitFor([&] { return !ui.confirmQuestions.empty(); })) << "no question before the edit";
    EXPECT_EQ(ui.confirmQuestions.back(), kStopDebuggingQuestion);
    EXPECT_EQ(ui.confirmDefaults.back(), SafeAnswer::No);
    EXPECT_EQ(EditorText(), before);
    EXPECT_TRUE(window->Debugger().Active());

    // Answering yes stops debugging, which ends the run and makes the editor writable again.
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

const char kEndless[] = "public class Main {\n" // 1
                        "    public static void main(String[] args) {\n" // 2
                        "        long n = 0;\n" // 3
                        "        while (true) {\n" // 4
                        "            n++;\n" // 5
                        "        }\n" // 6
                        "    }\n" // 7
                        "}\n";

// A program that never ends: once it runs on, "Остановить отладку" ends it and the helper at once.
TEST_F(DebuggerTest, StopEndsAnEndlessLoopThatRunsOnAfterContinue)
{
    ASSERT_NO_FATAL_FAILURE(StartWithBreakpoints(kEndless, {3}));
    ASSERT_TRUE(WaitFor([&] { return window->Debugger().CurrentStop().has_value(); }, std::chrono::seconds(120)))
        << Message();
    EXPECT_EQ(MarkedCurrentLine(), 3);
    window->ContinueDebugging();
    // Waiting for the running message confirms the program is really running, not stopped, before
    // Stop is tried.
    ASSERT_TRUE(WaitFor([&] { return !window->Debugger().CurrentStop() && Message() == kDebugRunningMessage; }))
        << Message();

    window->StopDebugging();
    EXPECT_FALSE(window->Debugger().Active()) << "Stop does not wait for the looping program";
    EXPECT_EQ(Message(), kDebugStoppedMessage);
    EXPECT_EQ(Editor().MarkerNext(0, 1 << SourceEditor::kCurrentLineMarker), -1);
    EXPECT_FALSE(Editor().GetReadOnly());
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

const char kThread[] = "public class Main {\n" // 1
                       "    public static void main(String[] args) throws Exception {\n" // 2
                       "        Thread worker = new Thread(() -> {\n" // 3
                       "            int s = 0;\n" // 4
                       "            for (int k = 0; k < 3; k++)\n" // 5
                       "                s += k;\n" // 6
                       "            System.out.println(\"worker \" + s);\n" // 7
                       "        });\n" // 8
                       "        worker.start();\n" // 9
                       "        int m = 1;\n" // 10
                       "        worker.join();\n" // 11
                       "        System.out.println(\"main \" + m);\n" // 12
                       "    }\n" // 13
                       "}\n";

// A program that starts a thread: stepping from a breakpoint in main and one in the thread's own code always comes to
// a line of the code being stepped, or the run ends; it never hangs.
TEST_F(DebuggerTest, AProgramThatStartsAThreadIsSteppedToItsEnd)
{
    // One breakpoint sits in the worker's code (6) and one in main (9), so stops may come from
    // either thread in either order.
    ASSERT_NO_FATAL_FAILURE(StartWithBreakpoints(kThread, {6, 9}));
    ASSERT_TRUE(WaitForNextStopOrEnd(0)) << Message();
    ASSERT_TRUE(window->Debugger().Active()) << "no breakpoint was reached: " << Message();
    // The 60-step cap turns a stepping loop that never ends into a failure instead of a hang.
    int steps = 0;
    while (window->Debugger().Active()) {
        ASSERT_LT(++steps, 60) << "the stepping never ends";
        const DebugStop stop = *window->Debugger().CurrentStop();
        ASSERT_FALSE(stop.frames.empty());
        const CallFrame& at = stop.frames.front();
        // A frame whose method name contains "lambda" is taken as the worker's code; any other
        // frame must be main.
        const bool inThread = at.method.find("lambda") != std::string::npos;
        if (inThread) {
            EXPECT_GE(at.line, 4) << at.method;
            EXPECT_LE(at.line, 8) << at.method;
        } else {
            EXPECT_EQ(at.method, "Main.main");
            EXPECT_GE(at.line, 3);
            EXPECT_LE(at.line, 13);
        }
        EXPECT_EQ(MarkedCurrentLine(), at.line);
        const int stopsBefore = window->Debugger().StopsShown();
        window->StepOver();
        ASSERT_TRUE(WaitForNextStopOrEnd(stopsBefore)) << "hung after line " << at.line << " of " << at.method;
    }
    EXPECT_EQ(Message(), kDebugEndedMessage);
    EXPECT_TRUE(NothingOfTheRunLeft());
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal));
}

// A port on 127.0.0.1 held by another program, named to the helper through the launcher's options: the helper cannot
// listen, the pupil reads why in Russian and nothing of the run is started.
TEST_F(DebuggerTest, APortThatCannotBeOpenedIsSaidInRussian)
{
    // Binding with port 0 lets the kernel choose a free loopback port. getsockname reads it back,
    // and listen keeps it held so the helper cannot bind it.
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t size = sizeof address;
    ASSERT_EQ(::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // The java launcher reads JDK_JAVA_OPTIONS, so the helper's JVM gets the taken port as a
    // system property.
    const std::string options = "-Dtolvik.debugger.port=" + std::to_string(ntohs(address.sin_port));
    ::setenv("JDK_JAVA_OPTIONS", options.c_str(), 1);

    const std::string source = workDir.Write("Мои задачи/Main.java", kEndless);
    Start({source});
    window->StartDebugging();
    // The result is kept so the environment is restored and the socket closed before the assertion
    // can return from the test.
    const bool said = WaitFor([&] { return !ui.errors.empty(); }, std::chrono::seconds(60));
    ::unsetenv("JDK_JAVA_OPTIONS");
    ::close(taken);
    ASSERT_TRUE(said) << Message();
    EXPECT_EQ(ui.errors.front().rfind("Отладчик не может открыть порт", 0), 0u) << ui.errors.front();
    EXPECT_NE(ui.errors.front().find("запустите отладку снова"), std::string::npos) << ui.errors.front();
    // Neither the debug run nor the pupil's program may have started when the helper cannot
    // listen.
    EXPECT_FALSE(window->Debugger().Active());
    EXPECT_FALSE(window->Debugger().ProgramStarted());
    EXPECT_TRUE(NothingOfTheRunLeft());
}

} // namespace
} // namespace tolvik::testing
