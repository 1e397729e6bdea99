// Every classroom terminal: the script compile-and-run and the input/output panel's compile, through the main
// window, with the real JDK, in each terminal the set-up installs.
#include "app/glib_start_watcher.h"
#include "app/paths.h"
#include "e2e/terminal_driver.h"

#include <atomic>
#include <filesystem>
#include <thread>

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
    {"xterm", "xterm", false}, {"urxvt", "urxvt", false}, {"lxterminal", "lxterminal", false},
    {"mate-terminal", "mate-terminal", false}, {"xfce4-terminal", "xfce4-terminal", false},
    {"terminator", "terminator", false}, {"gnome-terminal", "gnome-terminal", true},
    {"konsole", "konsole", false}, // too large for every test run: skipped unless installed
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
        if (FindExecutable(GetParam().program, EnvironmentValue("PATH")).empty())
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
    // when they are the automatically chosen one.
    const std::string& WindowClass()
    {
        return windowClass_ = std::string("^(") + GetParam().windowClass + "|x-terminal-emulator)$";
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
    ASSERT_TRUE(WaitForTerminal(terminal, WindowClass()));
    ASSERT_TRUE(WaitFor([&] { return workDir.Read(folder + "/ran.txt") == "ok"; }, std::chrono::seconds(120)));
    TypeLine(terminal, ""); // the script's final wait
    EXPECT_TRUE(WaitUntilClosed(terminal, WindowClass()));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_P(TerminalsTest, PanelCompileWaitsForJavac)
{
    const std::string source = workDir.Write("p/Main.java", "public class Main { }\n");
    Start({source});
    window->PanelCompile(); // returns only when the terminal, and javac in it, has ended
    EXPECT_TRUE(std::filesystem::exists(workDir / "p/Main.class"));
}

TEST_P(TerminalsTest, PanelCompileOfABrokenProgramStaysOpenUntilEnter)
{
    const std::string source = workDir.Write("b/Main.java", "public class Main { broken }\n");
    Start({source});
    std::atomic<bool> compileReturned{false};
    std::atomic<bool> enterSent{false};
    const std::string windowClass = WindowClass();
    // The compile blocks this thread until its terminal closes, so Enter comes from another one: once javac has
    // ended (the window must still be open then), and again while the window stays, in case a terminal that was
    // still starting dropped the key.
    std::thread pupil([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!compileReturned && std::chrono::steady_clock::now() < deadline) {
            const std::string terminal = TerminalWindow(windowClass);
            const bool javacRunning = !ShellOutput("pgrep -x javac").empty();
            if (!terminal.empty() && !javacRunning) {
                enterSent = true;
                TypeLine(terminal, "");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    window->PanelCompile();
    const bool waitedForEnter = enterSent;
    compileReturned = true;
    pupil.join();
    EXPECT_TRUE(waitedForEnter) << "the terminal closed by itself after the failed compile";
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
        std::chrono::seconds(120)));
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

TEST_F(MainWindowTest, TerminalWithoutItsSessionBusReportsItsOwnError)
{
    if (FindExecutable("gnome-terminal", EnvironmentValue("PATH")).empty())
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
