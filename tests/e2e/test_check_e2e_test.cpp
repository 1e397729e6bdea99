// "Проверить на тестах" with the real JDK through the real window: every verdict from one table of tests, line ends
// and blanks a teacher ignores, fractions with a tolerance, a program that reads input.txt and writes output.txt,
// programs that never end (nothing of them left running), Stop, a compile error, a crash marked at the pupil's
// line, and a test added from the input/output panel's texts. The pupil's own input.txt and output.txt are never
// touched. A program's home and temporary files go with its working folder. The real editor ended during a check,
// however it ends, leaves nothing of the check running.
#include "app/input_output_panel.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "gui/started_program.h"
#include "running/compile_errors_view.h"
#include "running/test_check_window.h"
#include "support/processes.h"
#include "support/run_tool.h"

#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

// The sleeping children the program starts (one of them in a session of its own): their arguments hold this word,
// which is looked for among the running processes afterwards.
const char kChildMarker[] = "987654.321";

// One program whose behaviour the test's first word chooses, so that a single compile serves every verdict.
const char kProgram[] = R"(import java.io.*;
import java.util.*;

public class Main {
    public static void main(String[] args) throws Exception {
        Scanner in = new Scanner(System.in);
        String mode = in.next();
        if (mode.equals("square")) {
            long n = in.nextLong();
            System.out.println(n * n);
        } else if (mode.equals("third")) {
            System.out.println(1.0 / 3);
        } else if (mode.equals("crash")) {
            int zero = in.nextInt();
            System.out.println(10 / zero); // the crash
        } else if (mode.equals("loop")) {
            long x = 0;
            while (x >= 0)
                x = x + 1;
        } else if (mode.equals("flood")) {
            String chunk = "x".repeat(1 << 20);
            while (mode.length() > 0)
                System.out.print(chunk);
        } else if (mode.equals("sleep")) {
            new ProcessBuilder("sleep", "987654.321").start();
            new ProcessBuilder("setsid", "sleep", "987654.3212").start();
            Thread.sleep(100000000L);
        } else if (mode.equals("file")) {
            Scanner file = new Scanner(new File("input.txt"));
            file.next();
            long n = file.nextLong();
            try (PrintWriter out = new PrintWriter("output.txt")) {
                out.println(n * n);
            }
            System.out.println("not the answer");
        } else if (mode.equals("exit")) {
            System.exit(3);
        } else if (mode.equals("memory")) {
            List<long[]> kept = new ArrayList<>();
            while (kept.size() >= 0)
                kept.add(new long[1 << 24]);
        } else if (mode.equals("noisy")) {
            String line = "x".repeat(1000);
            for (int i = 0; i < 400; ++i)
                System.err.println(line);
            System.out.println(1 / (mode.length() - 5));
        } else if (mode.equals("comma")) {
            System.out.println(String.format(new Locale("ru", "RU"), "%.2f", 1.5));
        } else if (mode.equals("places")) {
            File temporary = File.createTempFile("left", ".txt");
            new FileWriter(new File(System.getProperty("user.home"), "left-at-home.txt")).close();
            System.out.println(System.getProperty("user.home"));
            System.out.println(System.getenv("HOME"));
            System.out.println(System.getProperty("java.io.tmpdir"));
            System.out.println(System.getenv("TMPDIR"));
            System.out.println(temporary.getPath());
        }
    }
}
)";

// The staged program folder of this build.
std::string StageDir()
{
    return TOLVIK_STAGE_DIR;
}

// The program's folder has a short name, "Задачи": the check window's summary names the folder, and a test reads a
// word of that summary which a longer name would move onto the next line.
class TestCheckTest : public ProgramFolderTest {
protected:
    TestCheckTest()
        : ProgramFolderTest("Задачи")
    {
    }

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The delivered run-time error table, as the program folder holds it.
        UseDeliveredDataFile("runtime_errors.txt");
        // The run guard every test's program is started through, staged beside the editor.
        const std::string guard = programDir / kRunGuardName;
        std::filesystem::copy_file(StageDir() + "/" + kRunGuardName, guard);
        std::filesystem::permissions(guard, std::filesystem::perms::owner_all);
    }
    void StartWith(const std::string& text)
    {
        ProgramFolderTest::StartWith(text);
        AttachWindows();
    }
    void WriteTest(const std::string& name, const std::string& input, const std::string* answer)
    {
        workDir.Write("Задачи/Main.tests/" + name + ".in", input);
        if (answer)
            workDir.Write("Задачи/Main.tests/" + name + ".out", *answer);
    }
    TestCheckWindow& CheckWindow() { return *window->Secondary().testCheck; }
    // Chooses "Запуск → Проверить на тестах" and waits until every test has its verdict.
    void CheckAndWait()
    {
        Click("check-on-tests");
        ASSERT_TRUE(WaitFor([&] { return !CheckWindow().Check().IsRunning(); }, std::chrono::seconds(240)));
    }
    std::vector<std::string> Verdicts()
    {
        std::vector<std::string> verdicts;
        for (size_t row = 0; row < CheckWindow().Check().Rows().size(); ++row)
            verdicts.push_back(CheckWindow().RowTexts(row)[1]);
        return verdicts;
    }
    template <class Control> Control& Named(const char* name)
    {
        auto* found = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &CheckWindow()));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
};

TEST_F(TestCheckTest, EveryVerdictFromOneTableOfTests)
{
    const std::string right25 = "25\n";
    const std::string wrong26 = "26\n";
    const std::string windows49 = "49   \r\n\r\n\r\n";
    const std::string any = "x\n";
    const std::string file36 = "36\n";
    const std::string none;
    const std::string bom16 = "\xEF\xBB\xBF"
                              "16\n";
    const std::string point = "1.50\n";
    const struct {
        std::string name;
        std::string input;
        const std::string* answer;
        std::string verdict;
    } tests[] = {
        {"1", "square 5\n", &right25, "Верно"}, {"2", "square 5\n", &wrong26, "Неверный ответ"},
        {"3", "square 7\r\n", &windows49, "Верно"}, // CR LF, blanks and empty lines at the end
        {"4", "crash 0\n", &any, "Ошибка выполнения"}, {"5", "loop\n", &any, "Превышено время (2 с)"},
        {"6", "flood\n", &any, "Слишком большой вывод"},
        {"7", "file 6\n", &file36, "Верно"}, // output.txt, not standard output
        {"8", "square 3\n", nullptr, "нет ответа"}, {"9", "exit\n", &none, "Ошибка выполнения"},
        {"10", "sleep\n", &any, "Превышено время ожидания (20 с)"}, // the wall-clock limit; its child goes too
        {"11", "memory\n", &any, "Превышена память"},
        {"12", "noisy\n", &any, "Ошибка выполнения"}, // 400 KB of standard error before the exception
        {"13", "square 4\n", &bom16, "Верно"}, // a byte-order mark before the expected answer
        {"14", "comma\n", &point, "Неверный ответ"},
        {"15", "", &any, "Тест не прочитан"}, // a FIFO: the check goes on without waiting for a writer
    };
    std::vector<std::string> expected;
    for (const auto& test : tests) {
        WriteTest(test.name, test.input, test.answer);
        expected.push_back(test.verdict);
    }
    const std::string fifo = workDir / "Задачи/Main.tests/15.in";
    ASSERT_EQ(std::filesystem::remove(fifo), true);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The pupil's own files beside the program stay as they are.
    workDir.Write("Задачи/input.txt", "file 1000\n");
    workDir.Write("Задачи/output.txt", "моё");
    StartWith(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_TRUE(CheckWindow().IsShown());
    EXPECT_EQ(Verdicts(), expected);
    EXPECT_EQ(CheckWindow().Check().Rows()[1].test.name, "2"); // natural order: 2 before 10
    EXPECT_EQ(DifferenceInWords(CheckWindow().Check().Rows()[1].comparison), "Строка 1: ожидалось «26», получено «25»");
    EXPECT_EQ(workDir.Read("Задачи/input.txt"), "file 1000\n");
    EXPECT_EQ(workDir.Read("Задачи/output.txt"), "моё");
    EXPECT_FALSE(SomeProcessHasArgument(kChildMarker)) << "the sleeping program's child was left running";
    EXPECT_FALSE(SomeProcessHasArgument(folder)) << "a java of the check was left running";
    const auto& rows = CheckWindow().Check().Rows();
    EXPECT_NE(rows[9].note.find("ждёт ввода"), std::string::npos) << rows[9].note;
    ASSERT_TRUE(rows[11].exception.has_value()) << "the exception after 400 KB of standard error was lost";
    EXPECT_EQ(rows[11].exception->className, "java.lang.ArithmeticException");
    EXPECT_NE(DifferenceInWords(rows[13].comparison).find("Locale.US"), std::string::npos);
    EXPECT_NE(rows[14].note.find("канал (FIFO)"), std::string::npos) << rows[14].note;

    // The crash is marked at the pupil's line and explained in Russian.
    const std::vector<std::string> lines = SplitLines(kProgram);
    const int crashLine = static_cast<int>(std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("// the crash") != std::string::npos;
    }) - lines.begin());
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{crashLine});
    EXPECT_NE(Message().find("Строка " + std::to_string(crashLine + 1) + ": Деление на ноль"), std::string::npos)
        << Message();
}

TEST_F(TestCheckTest, FractionsPassWithTheToleranceAndTheOptionIsRemembered)
{
    const std::string third = "0.333333\n";
    WriteTest("1", "third\n", &third);
    StartWith(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"Неверный ответ"});

    auto& tolerance = Named<wxCheckBox>("tolerance-check");
    tolerance.SetValue(true);
    wxCommandEvent checked(wxEVT_CHECKBOX, tolerance.GetId());
    checked.SetEventObject(&tolerance);
    tolerance.ProcessWindowEvent(checked);
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"Верно"});
    // Kept in the program folder, which this user may write.
    EXPECT_EQ(SplitLines(programDir.Read("test_check.ini")).at(1), "true");
}

TEST_F(TestCheckTest, StopEndsARunAtOnceAndLeavesNothingRunning)
{
    const std::string any = "x\n";
    // One test more than run at once, so that one has not started when Stop is pressed.
    const unsigned tests = std::max(4u, std::thread::hardware_concurrency() + 1);
    for (unsigned name = 1; name <= tests; ++name)
        WriteTest(std::to_string(name), "sleep\n", &any);
    StartWith(kProgram);
    Click("check-on-tests");
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto& rows = CheckWindow().Check().Rows();
            return !rows.empty() && rows[0].verdict == Verdict::Running && SomeProcessHasArgument(kChildMarker);
        },
        std::chrono::seconds(120)));
    auto& stop = Named<wxButton>("stop-button");
    wxCommandEvent pressed(wxEVT_BUTTON, stop.GetId());
    pressed.SetEventObject(&stop);
    std::vector<std::string> expected;
    for (const auto& row : CheckWindow().Check().Rows())
        expected.push_back(row.verdict == Verdict::Running ? "Остановлено" : "Не запускался");
    stop.ProcessWindowEvent(pressed);
    EXPECT_FALSE(CheckWindow().Check().IsRunning());
    EXPECT_EQ(Verdicts(), expected);
    EXPECT_EQ(expected.front(), "Остановлено");
    EXPECT_EQ(expected.back(), "Не запускался");
    EXPECT_EQ(Named<wxStaticText>("summary-label").GetLabel().utf8_string().rfind("Проверка остановлена", 0), 0u)
        << Named<wxStaticText>("summary-label").GetLabel();
    EXPECT_FALSE(SomeProcessHasArgument(kChildMarker));
    EXPECT_FALSE(SomeProcessHasArgument(folder));
}

TEST_F(TestCheckTest, ACompileErrorRunsNothingAndIsMarkedInTheEditor)
{
    const std::string any = "x\n";
    WriteTest("1", "square 2\n", &any);
    WriteTest("2", "square 3\n", &any);
    StartWith("public class Main {\n    public static void main(String[] a) {\n        int x = 5\n    }\n}\n");
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>(2, "Ошибка компиляции"));
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{2});
    EXPECT_NE(Message().find("Строка 3"), std::string::npos) << Message();
}

// With the warm compile service ready, the check's compile goes through its client: the same verdicts, the same
// marks of a compile error.
TEST_F(TestCheckTest, TheCheckCompilesThroughTheWarmServiceAsThroughTheColdJavac)
{
    std::filesystem::create_directories(programDir / "helpers");
    std::filesystem::create_symlink(
        StageDir() + "/helpers/compile-service.jar", programDir / "helpers/compile-service.jar");
    std::filesystem::create_symlink(StageDir() + "/tolvik-compile", programDir / "tolvik-compile");
    const std::string four = "4\n";
    WriteTest("1", "square 2\n", &four);
    StartWith(kProgram);
    window->Show();
    ASSERT_TRUE(WaitFor([&] { return window->CompileToolNow().UsesService(); }, std::chrono::seconds(120)));
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"Верно"});

    Editor().SetText("public class Main {\n    public static void main(String[] a) {\n        int x = 5\n    }\n}\n");
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"Ошибка компиляции"});
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{2});
    EXPECT_NE(Message().find("Строка 3"), std::string::npos) << Message();
}

TEST_F(TestCheckTest, AddTestTakesThePanelsTabsAndAMissingFolderIsExplained)
{
    StartWith(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_TRUE(Verdicts().empty());
    EXPECT_NE(Named<wxStaticText>("summary-label").GetLabel().utf8_string().find("не найдена"), std::string::npos);

    window->InputOutput().InputText().SetValue("square 12\n");
    window->InputOutput().OutputText().SetValue("144\n");
    CheckWindow().TakePanelTexts();
    CheckWindow().AddNewTest();
    EXPECT_EQ(workDir.Read("Задачи/Main.tests/1.in"), "square 12\n");
    EXPECT_EQ(workDir.Read("Задачи/Main.tests/1.out"), "144\n");
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    EXPECT_EQ(Verdicts(), std::vector<std::string>{"Верно"});
}

TEST_F(TestCheckTest, AProgramsHomeAndTemporaryFilesGoWithItsWorkingFolder)
{
    WriteTest("1", "places\n", nullptr);
    StartWith(kProgram);
    ASSERT_NO_FATAL_FAILURE(CheckAndWait());
    ASSERT_EQ(Verdicts(), std::vector<std::string>{"нет ответа"});
    const std::vector<std::string> said = SplitLines(CheckWindow().Check().Rows()[0].received);
    ASSERT_EQ(said.size(), 5u) << CheckWindow().Check().Rows()[0].received;
    const std::string& home = said[0];
    const std::string& temporary = said[2];
    const std::string folder = DirectoryPart(home);
    EXPECT_NE(folder.find("/test-"), std::string::npos) << home;
    EXPECT_EQ(home, folder + "/home");
    EXPECT_EQ(said[1], home);
    EXPECT_EQ(temporary, folder + "/tmp");
    EXPECT_EQ(said[3], temporary);
    EXPECT_EQ(said[4].rfind(temporary + "/left", 0), 0u) << said[4];
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the working folder was left with what the program wrote";
}

// The shown top-level window of `pid`, waited for; empty when none came.
std::string ShownWindowOf(pid_t pid)
{
    std::string id;
    WaitFor(
        [&] {
            std::istringstream ids(
                ShellOutput("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
            return static_cast<bool>(ids >> id);
        },
        std::chrono::seconds(120));
    return id;
}

// The real editor ended during a check by a logout (SIGTERM, SIGHUP) or by SIGKILL, which nothing in it sees: every
// process of the check ends with it, the sleeping program and its children, the one in a session of its own too.
TEST(TestCheckOfTheRealEditor, NothingOfACheckOutlivesTheEditorHoweverItEnds)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir home;
        TempDir runtime;
        TempDir work;
        // The JDK's tools from the PATH, as a class machine has them.
        home.Write(".config/tolvik-mini/jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        const std::string source = work.Write("Main.java", kProgram);
        work.Write("Main.tests/1.in", "sleep\n");
        work.Write("Main.tests/1.out", "x\n");
        StartedProgram editor(work.Path(), {{"HOME", home.Path()}, {"XDG_RUNTIME_DIR", runtime.Path()}},
            {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}, {source});
        const std::string window = ShownWindowOf(editor.Pid());
        ASSERT_FALSE(window.empty()) << "the editor showed no window";
        // F9 starts the check; a key that reaches the window before GTK gave it the keyboard is lost, and pressed
        // again (which would only start the check anew).
        auto lastPress = std::chrono::steady_clock::now() - std::chrono::hours(1);
        ASSERT_TRUE(WaitFor(
            [&] {
                if (SomeProcessHasArgument(kChildMarker))
                    return true;
                if (std::chrono::steady_clock::now() - lastPress > std::chrono::seconds(30)) {
                    ShellOutput("timeout 10 xdotool windowfocus --sync " + window + " key F9 2>/dev/null");
                    lastPress = std::chrono::steady_clock::now();
                }
                return false;
            },
            std::chrono::seconds(240)))
            << "the check did not start the program";
        ASSERT_TRUE(WaitFor([&] { return SomeProcessHasArgument("987654.3212"); }, std::chrono::seconds(60)));

        const int status = editor.EndWith(signal);

        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(WaitFor([&] { return !SomeProcessHasArgument(kChildMarker); }, std::chrono::seconds(60)))
            << "a process of the check outlived the editor";
        // A killed process leaves the process table a moment after its signal.
        EXPECT_TRUE(WaitFor([&] { return !SomeProcessHasArgument(work.Path()); }, std::chrono::seconds(60)))
            << "a java of the check outlived the editor";
    }
}

} // namespace
} // namespace tolvik::testing
