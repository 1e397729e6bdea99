// The warm compile service through the real window with the real JDK: compile-and-run shows the same terminal text
// and the same message line through it as through the cold javac, errors appear while the pupil types and go when
// mended, a service killed between two compiles changes nothing the pupil sees, and the settings switch it off. The
// cause of the first error is found by the service too, after a compile and while typing, and its fix is shown.
#include "app/glib_start_watcher.h"
#include "cause_finding/cause_watch.h"
#include "compiling/compile_service.h"
#include "compiling/typing_check.h"
#include "e2e/terminal_driver.h"
#include "editing/source_editor.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "gui/started_program.h"
#include "gui/x_input.h"
#include "running/compile_errors_view.h"
#include "running/process_launcher.h"
#include "support/processes.h"
#include "tools/settings_window.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

// A "terminal" that shows nothing: it runs the command with its input at its end and keeps everything it prints
// in the file $TOLVIK_TRANSCRIPT, which appears whole when the command has ended.
const char kRecordingTerminal[] = "#!/bin/sh\n"
                                  "[ \"$1\" = -e ] && shift\n"
                                  "\"$@\" >\"$TOLVIK_TRANSCRIPT.part\" 2>&1 </dev/null\n"
                                  "mv -f \"$TOLVIK_TRANSCRIPT.part\" \"$TOLVIK_TRANSCRIPT\"\n";

class CompileServiceTest : public MainWindowTest {
protected:
    GlibStartWatcher watcher{[](const std::string&) {}};
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    TempDir tools;
    std::string transcript;
    int capturesShown = 0;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        // The program folder as the build stages it: the service's JAR and the client beside the editor.
        fs::create_directories(programDir / "helpers");
        fs::create_symlink(StageDir() + "/helpers/compile-service.jar", programDir / "helpers/compile-service.jar");
        fs::create_symlink(StageDir() + "/tolvik-compile", programDir / "tolvik-compile");
        const std::string terminal = tools.Write("record-terminal", kRecordingTerminal);
        fs::permissions(terminal, fs::perms::owner_all);
        programDir.Write("jdk.ini", "\n" + terminal + "\n\nfalse\nfalse\n\n");
        transcript = tools / "transcript.txt";
        setenv("TOLVIK_TRANSCRIPT", transcript.c_str(), 1);
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        unsetenv("TOLVIK_TRANSCRIPT");
        MainWindowTest::TearDown();
    }

    MainWindow& StartReady(const std::string& source)
    {
        Start({source});
        window->Show();
        window->CompileErrors().onCaptureShown = [this] { ++capturesShown; };
        EXPECT_TRUE(WaitFor([&] { return window->CompileService().IsReady(); }, std::chrono::seconds(120)))
            << "the service never became ready: " << window->CompileService().UnavailableReason();
        return *window;
    }

    // Compile-and-run; what the terminal showed and what the message line then said.
    std::pair<std::string, std::string> CompileAndRun()
    {
        fs::remove(transcript);
        const int shownBefore = capturesShown;
        window->CompileAndRunByScript();
        EXPECT_TRUE(WaitFor([&] { return fs::exists(transcript); }, std::chrono::seconds(120)));
        EXPECT_TRUE(WaitFor([&] { return capturesShown > shownBefore; }, std::chrono::seconds(60)));
        return {ReadFileBytes(transcript), window->MessageLine().GetValue().utf8_string()};
    }

    void SwitchService(bool on)
    {
        window->State().FastCompile = on ? "true" : "false";
        window->SettingsSaved();
        if (on) {
            ASSERT_TRUE(WaitFor([&] { return window->CompileService().IsReady(); }, std::chrono::seconds(120)));
        }
    }

    std::string ScriptText() { return ReadFileBytes(DirectoryPart(window->State().CurrentFile) + "/0_compile_run.sh"); }
};

struct Program {
    const char* name;
    const char* file; // under the work folder
    const char* text;
    const char* otherFile; // a second class beside it, or nullptr
    const char* otherText;
};

const Program kPrograms[] = {
    {"good", "good/Main.java",
        "public class Main {\n    public static void main(String[] args) {\n        System.out.println(\"Привет\");\n"
        "    }\n}\n",
        nullptr, nullptr},
    {"broken", "broken/Main.java",
        "public class Main {\n    public static void main(String[] args) {\n        int x = 5\n"
        "        System.out.println(y);\n    }\n}\n",
        nullptr, nullptr},
    {"hostile name", "a$(touch marker)b/$(touch file-marker) 'q'.java",
        "class Hostile {\n    public static void main(String[] args) { System.out.println(\"ok\"); }\n}\n", nullptr,
        nullptr},
    {"second class", "two/Main.java",
        "public class Main {\n    public static void main(String[] args) {\n"
        "        System.out.println(new Helper().greet());\n    }\n}\n",
        "two/Helper.java", "class Helper {\n    String greet() { return 42; }\n}\n"},
};

TEST_F(CompileServiceTest, CompileAndRunShowsTheSameTerminalTextAndMessageAsTheColdJavac)
{
    std::vector<std::string> sources;
    for (const Program& program : kPrograms) {
        sources.push_back(workDir.Write(program.file, program.text));
        if (program.otherFile)
            workDir.Write(program.otherFile, program.otherText);
    }
    StartReady(sources.front());
    std::vector<std::pair<std::string, std::string>> warm;
    for (std::size_t at = 0; at < sources.size(); ++at) {
        if (at > 0) {
            ui.openAnswers.push_back(sources[at]);
            window->OpenDocument();
        }
        ASSERT_EQ(window->State().CurrentFile, sources[at]);
        warm.push_back(CompileAndRun());
        EXPECT_NE(ScriptText().find("tolvik-compile"), std::string::npos) << kPrograms[at].name;
    }
    ASSERT_NO_FATAL_FAILURE(SwitchService(false));
    for (std::size_t at = 0; at < sources.size(); ++at) {
        ui.openAnswers.push_back(sources[at]);
        window->OpenDocument();
        // Class files of the warm compile must not make the cold one look different.
        for (const auto& entry : fs::recursive_directory_iterator(DirectoryPart(sources[at])))
            if (entry.path().extension() == ".class")
                fs::remove(entry.path());
        const auto cold = CompileAndRun();
        EXPECT_EQ(ScriptText().find("tolvik-compile"), std::string::npos);
        EXPECT_EQ(warm[at].first, cold.first) << kPrograms[at].name;
        EXPECT_EQ(warm[at].second, cold.second) << kPrograms[at].name;
    }
    EXPECT_NE(warm[0].first.find("Привет"), std::string::npos);
    EXPECT_NE(warm[1].first.find("';' expected"), std::string::npos);
    EXPECT_NE(warm[3].first.find("Helper.java"), std::string::npos);
    EXPECT_FALSE(fs::exists(workDir / "marker"));
    EXPECT_FALSE(fs::exists(workDir / "file-marker"));
}

TEST_F(CompileServiceTest, ErrorsAppearWhileTypingAndGoWhenMendedWithoutAKey)
{
    const std::string source = workDir.Write("typing/Main.java",
        "public class Main {\n    public static void main(String[] args) {\n        int x = 5;\n"
        "        System.out.println(x);\n    }\n}\n");
    StartReady(source);
    ASSERT_TRUE(ShowAndFocus(*window));
    Editor().SetFocus();
    // "int x" becomes "int x2" by a key: the next line's x is now unknown.
    const int afterName = Editor().PositionFromLine(2) + static_cast<int>(std::string("        int x").size());
    Editor().GotoPos(afterName);
    TypeText("2");
    ASSERT_TRUE(WaitFor([&] { return !window->CompileErrors().MarkedLines().empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{3});
    EXPECT_NE(window->MessageLine().GetValue().utf8_string().find("4"), std::string::npos);
    // Nothing moved: the caret stays where the key left it, the keyboard with the editor, the view where it was.
    EXPECT_EQ(Editor().GetCurrentPos(), afterName + 1);
    EXPECT_EQ(wxWindow::FindFocus(), &Editor());
    EXPECT_EQ(Editor().GetFirstVisibleLine(), 0);

    // Mended on its own line: the mark on the next line goes without another key, and the check says nothing.
    PressKeys("BackSpace");
    ASSERT_TRUE(WaitFor([&] { return window->CompileErrors().MarkedLines().empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(window->MessageLine().GetValue().utf8_string(), "");
    EXPECT_EQ(Editor().GetCurrentPos(), afterName);
}

TEST_F(CompileServiceTest, AServiceKilledBetweenTwoCompilesChangesNothingThePupilSees)
{
    const std::string source = workDir.Write("killed/Main.java", kPrograms[0].text);
    StartReady(source);
    const auto first = CompileAndRun();
    const pid_t killed = window->CompileService().ProcessId();
    ASSERT_GT(killed, 0);
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    // Compiled at once, before the editor has learnt of the death: the client runs javac itself.
    fs::remove(DirectoryPart(source) + "/Main.class");
    EXPECT_EQ(CompileAndRun(), first);
    // And the service is started again.
    ASSERT_TRUE(
        WaitFor([&] { return window->CompileService().IsReady() && window->CompileService().ProcessId() != killed; },
            std::chrono::seconds(120)));
    EXPECT_EQ(CompileAndRun(), first);
}

TEST_F(CompileServiceTest, SwitchedOffInTheSettingsTheColdJavacCompiles)
{
    const std::string source = workDir.Write("off/Main.java", kPrograms[0].text);
    StartReady(source);
    AttachWindows();
    SettingsWindow& settings = *window->Secondary().settings;
    settings.ShowCurrentSettings();
    EXPECT_TRUE(settings.FastCompileSwitch().GetValue());
    settings.FastCompileSwitch().SetValue(false);
    settings.SaveSettings();
    EXPECT_EQ(window->CompileService().ProcessId(), -1);
    EXPECT_EQ(window->CompileService().State(), ServiceState::Off);
    EXPECT_EQ(programDir.Read("fast_compile.ini"), "false\n");
    const std::string jdkIni = programDir.Read("jdk.ini"); // its six lines as they always were
    EXPECT_EQ(std::count(jdkIni.begin(), jdkIni.end(), '\n'), 6);
    const auto cold = CompileAndRun();
    EXPECT_EQ(ScriptText().find("tolvik-compile"), std::string::npos);
    EXPECT_NE(cold.first.find("Привет"), std::string::npos);
    // Switched on again, it starts again.
    settings.ShowCurrentSettings();
    settings.FastCompileSwitch().SetValue(true);
    settings.SaveSettings();
    EXPECT_EQ(programDir.Read("fast_compile.ini"), "true\n");
    EXPECT_TRUE(WaitFor([&] { return window->CompileService().IsReady(); }, std::chrono::seconds(120)));
}

// A name split by a blank: the cause's sentence, not the table's guess, and the fix selected without a change.
const char kSplitName[] = "public class Main {\n    public static void main(String[] args) {\n        int sum ma = 0;\n"
                          "        System.out.println(summa);\n    }\n}\n";
const char kSplitNameCause[] = "В имени не может быть пробела: «sum ma» → «summa»";

TEST_F(CompileServiceTest, CompileAndRunShowsTheCauseFoundByTheService)
{
    const std::string source = workDir.Write("split/Main.java", kSplitName);
    StartReady(source);
    int causesShown = 0;
    window->CauseSearches().onCauseShown = [&] { ++causesShown; };
    window->CauseSearches().SetTimeBudget(60'000);
    CompileAndRun();
    ASSERT_TRUE(WaitFor([&] { return causesShown > 0; }, std::chrono::seconds(60)))
        << window->MessageLine().GetValue().utf8_string();
    const std::string line = window->MessageLine().GetValue().utf8_string();
    EXPECT_EQ(line.rfind("Строка 3: ", 0), 0u) << line;
    EXPECT_NE(line.find(kSplitNameCause), std::string::npos) << line;
    EXPECT_EQ(window->CompileErrors().MarkedLines(), std::vector<int>{2});
}

TEST_F(CompileServiceTest, TheCauseOfATypedErrorIsShownAndItsFixSelectedWithoutChangingTheText)
{
    const std::string source = workDir.Write("typedcause/Main.java",
        "public class Main {\n    public static void main(String[] args) {\n        int summa = 0;\n"
        "        System.out.println(summa);\n    }\n}\n");
    StartReady(source);
    int causesShown = 0;
    window->CauseSearches().onCauseShown = [&] { ++causesShown; };
    window->CauseSearches().SetTimeBudget(60'000);
    ASSERT_TRUE(ShowAndFocus(*window));
    Editor().SetFocus();
    const int afterSum = Editor().PositionFromLine(2) + static_cast<int>(std::string("        int sum").size());
    Editor().GotoPos(afterSum);
    TypeText(" ");
    ASSERT_TRUE(WaitFor([&] { return causesShown > 0; }, std::chrono::seconds(60)))
        << window->MessageLine().GetValue().utf8_string();
    EXPECT_NE(window->MessageLine().GetValue().utf8_string().find(kSplitNameCause), std::string::npos)
        << window->MessageLine().GetValue().utf8_string();
    // Nothing moved by itself.
    EXPECT_EQ(Editor().GetCurrentPos(), afterSum + 1);
    EXPECT_EQ(wxWindow::FindFocus(), &Editor());
    EXPECT_EQ(Editor().GetFirstVisibleLine(), 0);

    // Its key selects the blank to remove; the text stays as the pupil typed it.
    const std::string typed = Editor().Bytes();
    PressKeys("ctrl+shift+F8");
    ASSERT_TRUE(
        WaitFor([&] { return Editor().GetSelectionStart() != Editor().GetSelectionEnd(); }, std::chrono::seconds(30)));
    EXPECT_EQ(Editor().GetSelectionStart(), afterSum);
    EXPECT_EQ(Editor().GetSelectedText().utf8_string(), " ");
    EXPECT_EQ(Editor().Bytes(), typed);

    // Typed on, the fix shown is no longer for this text.
    Editor().GotoPos(Editor().GetLength());
    TypeText(" ");
    EXPECT_TRUE(WaitFor([&] { return !window->CauseSearches().HasFix(); }, std::chrono::seconds(30)));
}

// The real editor ended by a logout (SIGTERM, SIGHUP) or by SIGKILL, which nothing in it sees: its service ends
// with it, since its standard input closes.
TEST(CompileServiceOfTheRealEditor, TheServiceEndsWithTheEditorHoweverItEnds)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        TempDir home;
        TempDir runtime;
        TempDir work;
        home.Write(".config/tolvik-mini/jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        const std::string source = work.Write("Main.java", kPrograms[0].text);
        StartedProgram editor(work.Path(), {{"HOME", home.Path()}, {"XDG_RUNTIME_DIR", runtime.Path()}},
            {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}, {source});
        // The service is named by its socket, in the editor's runtime folder.
        const std::string socket = runtime / ("tolvik-mini/compile-" + std::to_string(editor.Pid()) + ".sock");
        ASSERT_TRUE(WaitFor([&] { return SomeProcessHasArgument(socket); }, std::chrono::seconds(120)))
            << "the editor started no service";
        const int status = editor.EndWith(signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(WaitFor([&] { return !SomeProcessHasArgument(socket); }, std::chrono::seconds(60)))
            << "the service outlived the editor";
    }
}

} // namespace
} // namespace tolvik::testing
