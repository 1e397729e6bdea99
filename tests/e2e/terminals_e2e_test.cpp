// Every classroom terminal: the script compile-and-run and the input/output panel's compile, through the main
// window, with the real JDK, in each terminal the set-up installs.
#include "app/glib_start_watcher.h"
#include "app/input_output_panel.h"
#include "e2e/terminal_driver.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"

#include <atomic>
#include <filesystem>
#include <thread>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

struct Terminal {
    const char* program;
    const char* windowClass;
    bool needsSessionBus;
};

std::ostream& operator<<(std::ostream& out, const Terminal& terminal)
{
    return out << terminal.program;
}

const Terminal kTerminals[] = {
    {"xterm", "xterm", false},
    {"urxvt", "urxvt", false},
    {"lxterminal", "lxterminal", false},
    {"mate-terminal", "mate-terminal", false},
    {"xfce4-terminal", "xfce4-terminal", false},
    // One terminator hands a new window to any terminator already on the session bus, on whatever display that one
    // is: a bus of the test's own keeps it from handing the window to a stray instance.
    {"terminator", "terminator", true},
    {"gnome-terminal", "gnome-terminal", true},
    // A KDE program: without a session bus it would start one of its own that outlives the test.
    {"konsole", "konsole", true},
};

// A D-Bus session of the test's own, for the terminals that need one.
class SessionBus {
public:
    SessionBus()
    {
        const std::string answer = ShellOutput("dbus-daemon --session --fork --print-address=1 --print-pid=1");
        const auto lineEnd = answer.find('\n');
        address_ = answer.substr(0, lineEnd);
        pid_ = std::atoi(answer.substr(lineEnd + 1).c_str());
        old_ = EnvironmentValue("DBUS_SESSION_BUS_ADDRESS");
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~SessionBus()
    {
        if (pid_ > 0)
            kill(pid_, SIGTERM);
        setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

private:
    std::string address_, old_;
    int pid_ = 0;
};

class TerminalsTest : public MainWindowTest, public ::testing::WithParamInterface<Terminal> {
protected:
    GlibStartWatcher watcher{[this](const std::string& text) { ui.ShowError(text); }};
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    std::unique_ptr<TerminalOnPath> terminalOnPath;
    std::unique_ptr<SessionBus> bus;

    void SetUp() override
    {
        if (!IsInstalled(GetParam().program))
            GTEST_SKIP() << GetParam().program << " is not installed";
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        programDir.Write("jdk.ini", std::string("\n") + GetParam().program + "\n\nfalse\nfalse\n\n");
        terminalOnPath = std::make_unique<TerminalOnPath>(GetParam().program);
        if (GetParam().needsSessionBus)
            bus = std::make_unique<SessionBus>();
    }
    void TearDown() override
    {
        CloseTerminals(GetParam().windowClass);
        bus.reset();
        terminalOnPath.reset();
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    // GTK terminals take their window class from the name they were started by, which is x-terminal-emulator
    // when they are the automatically chosen one; Qt's konsole always names its class "konsole".
    const std::string& WindowClass()
    {
        return windowClass_ = std::string("^(") + GetParam().windowClass + "|x-terminal-emulator)$";
    }
    // The input/output panel's buttons are disabled from the start of its terminal until the terminal has ended.
    bool PanelFree() { return window->ButtonNamed("panel-compile")->IsEnabled(); }
    ::testing::AssertionResult PanelFreeWithin(std::chrono::seconds timeout)
    {
        if (WaitFor([&] { return PanelFree(); }, timeout))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the panel's terminal had not ended after " << timeout.count() << " s";
    }

private:
    std::string windowClass_;
};

TEST_P(TerminalsTest, ScriptCompileAndRunInAFolderWithBlankDollarAndCyrillicLetters)
{
    const std::string folder = "Задачи $HOME 1";
    const std::string source = workDir.Write(folder + "/Main.java",
        "public class Main { public static void main(String[] a) throws Exception {\n"
        "  try (java.io.PrintWriter out = new java.io.PrintWriter(\"ran.txt\")) { out.print(\"ok\"); } } }\n");
    Start({source});
    window->CompileAndRunByScript();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal, WindowClass())) << "no window of class " << WindowClass() << " appeared";
    ASSERT_TRUE(WaitFor([&] { return workDir.Read(folder + "/ran.txt") == "ok"; }, std::chrono::seconds(120)))
        << "the program did not run within 120 s";
    TypeLine(terminal, ""); // the script's final wait
    EXPECT_TRUE(WaitUntilClosed(terminal, WindowClass())) << "the terminal stayed open after Enter";
    EXPECT_TRUE(ui.errors.empty());
}

TEST_P(TerminalsTest, PanelCompileWaitsForJavac)
{
    const std::string source = workDir.Write("p/Main.java", "public class Main { }\n");
    Start({source});
    window->PanelCompile();
    EXPECT_FALSE(PanelFree());
    // The panel is free again only when the terminal, and javac in it, has ended.
    ASSERT_TRUE(PanelFreeWithin(std::chrono::seconds(120)));
    EXPECT_TRUE(std::filesystem::exists(workDir / "p/Main.class"));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_P(TerminalsTest, PanelCompileOfABrokenProgramStaysOpenUntilEnter)
{
    const std::string source = workDir.Write("b/Main.java", "public class Main { broken }\n");
    Start({source});
    window->PanelCompile();
    // Once javac has ended the window must still be open, waiting for Enter.
    std::string terminal;
    ASSERT_TRUE(WaitFor(
        [&] {
            return PanelFree()
                || (!(terminal = TerminalWindow(WindowClass())).empty() && ShellOutput("pgrep -x javac").empty());
        },
        std::chrono::seconds(120)))
        << "javac did not end within 120 s";
    ASSERT_FALSE(PanelFree()) << "the terminal closed by itself after the failed compile";
    // Enter again while the window stays, in case a terminal that was still starting dropped the key.
    ASSERT_TRUE(WaitFor(
        [&] {
            if (PanelFree())
                return true;
            TypeLine(terminal, "");
            return false;
        },
        std::chrono::seconds(120)))
        << "the terminal stayed open after Enter";
    EXPECT_FALSE(std::filesystem::exists(workDir / "b/Main.class"));
}

TEST_P(TerminalsTest, JarBuildRunsJarInTheTerminal)
{
    const std::string source = workDir.Write("Мой jar/Main.java",
        "public class Main { public static void main(String[] a) { System.out.print(\"jar ok\"); } }\n");
    ASSERT_EQ(ShellOutput("cd '" + workDir / "Мой jar" + "' && javac -encoding utf8 Main.java && echo compiled"),
        "compiled\n");
    Start({source});
    AttachWindows();
    window->BuildJar();
    const std::string jar = workDir / "Мой jar/Main.jar";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(jar) && TerminalWindow(WindowClass()).empty(); },
        std::chrono::seconds(120)))
        << "no JAR, or its terminal still open, after 120 s";
    EXPECT_EQ(ShellOutput("cd '" + workDir.Path() + "' && java -jar '" + jar + "'"), "jar ok");
    EXPECT_TRUE(ui.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Classroom, TerminalsTest, ::testing::ValuesIn(kTerminals), [](const ::testing::TestParamInfo<Terminal>& info) {
        std::string name = info.param.program;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

// The input/output panel's run in a real terminal: the program reads the "input" tab on standard input, what it
// prints comes back into the "output" tab once it has ended, and its terminal stays open until Enter, so that the
// pupil can read it there too.
class PanelRunTest : public TerminalsTest { };

TEST_P(PanelRunTest, ProgramReadsTheInputTabAndItsOutputIsShown)
{
    const std::string source = workDir.Write("Сумма $HOME/Main.java",
        "import java.util.Scanner;\n"
        "public class Main { public static void main(String[] a) {\n"
        "  Scanner in = new Scanner(System.in);\n"
        "  int x = in.nextInt(), y = in.nextInt();\n"
        "  System.out.println(\"Sum: \" + (x + y)); } }\n");
    Start({source});
    window->PanelCompile();
    ASSERT_TRUE(PanelFreeWithin(std::chrono::seconds(120)));
    ASSERT_TRUE(std::filesystem::exists(workDir / "Сумма $HOME/Main.class"));
    wxTextCtrl& input = window->InputOutput().InputText();
    input.ChangeValue("20 22");
    input.MarkDirty(); // as typing does
    window->PanelRun();
    wxTextCtrl& output = window->InputOutput().OutputText();
    ASSERT_TRUE(WaitFor([&] { return output.GetValue() == "Sum: 42\n"; }, std::chrono::seconds(120)))
        << "the output tab shows «" << output.GetValue() << "», the message line «" << window->MessageLine().GetValue()
        << "», messages: " << ::testing::PrintToString(ui.messages);
    EXPECT_TRUE(PanelFree()) << "the panel stays busy after the program has ended";
    // The program has ended; its terminal is still there until Enter.
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal, WindowClass())) << "the terminal closed by itself after the run";
    EXPECT_EQ(workDir.Read("Сумма $HOME/input.txt"), "20 22\n");
    EXPECT_FALSE(std::filesystem::exists(workDir / "Сумма $HOME/output.txt"));
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal, WindowClass())) << "the terminal stayed open after Enter";
    EXPECT_EQ(output.GetValue(), "Sum: 42\n");
    EXPECT_TRUE(ui.errors.empty());
}

const Terminal kPanelRunTerminals[] = {kTerminals[0], kTerminals[2]}; // xterm, lxterminal

INSTANTIATE_TEST_SUITE_P(TwoTerminals, PanelRunTest, ::testing::ValuesIn(kPanelRunTerminals),
    [](const ::testing::TestParamInfo<Terminal>& info) { return std::string(info.param.program); });

// Debian's wrapper scripts, what x-terminal-emulator points to on those desktops, with an instance of their
// terminal already open: the wrapped terminal would hand the command to it and return while javac still runs.
class WrapperWithAnOpenInstanceTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        if (IsSkipped())
            return;
        const std::string wrapped = GetParam().windowClass;
        ShellOutput(wrapped + " >/dev/null 2>&1 &");
        std::string open;
        ASSERT_TRUE(WaitForTerminal(open, WindowClass())) << "the open instance of " << wrapped << " did not appear";
    }
};

const Terminal kWrappers[] = {
    {"xfce4-terminal.wrapper", "xfce4-terminal", true},
    {"mate-terminal.wrapper", "mate-terminal", true},
    {"gnome-terminal.wrapper", "gnome-terminal", true},
};

TEST_P(WrapperWithAnOpenInstanceTest, PanelCompileWaitsForJavac)
{
    const std::string source = workDir.Write("p/Main.java", "public class Main { }\n");
    Start({source});
    window->PanelCompile();
    ASSERT_TRUE(PanelFreeWithin(std::chrono::seconds(120)));
    EXPECT_TRUE(std::filesystem::exists(workDir / "p/Main.class")) << "the terminal ended before javac";
    EXPECT_TRUE(ui.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Debian, WrapperWithAnOpenInstanceTest, ::testing::ValuesIn(kWrappers),
    [](const ::testing::TestParamInfo<Terminal>& info) {
        std::string name = info.param.windowClass;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(MainWindowTest, TerminalWithoutItsSessionBusReportsItsOwnError)
{
    if (!IsInstalled("gnome-terminal"))
        GTEST_SKIP() << "gnome-terminal is not installed";
    GlibStartWatcher watcher{[this](const std::string& text) { ui.ShowError(text); }};
    PosixLauncher realLauncher{&watcher};
    launcher.real = &realLauncher;
    const std::string oldBus = EnvironmentValue("DBUS_SESSION_BUS_ADDRESS");
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + workDir / "no-bus").c_str(), 1);
    const std::string startDirectory = CurrentDirectory();
    programDir.Write("jdk.ini", "\ngnome-terminal\n\nfalse\nfalse\n\n");
    Start({workDir.Write("Main.java", "class Main {}\n")});
    window->CompileAndRunByScript();
    EXPECT_TRUE(WaitFor([&] { return !ui.errors.empty(); }, std::chrono::seconds(60)));
    setenv("DBUS_SESSION_BUS_ADDRESS", oldBus.c_str(), 1);
    ChangeDirectory(startDirectory);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("org.gnome.Terminal"), std::string::npos) << ui.errors[0];
}

} // namespace
} // namespace tolvik::testing
