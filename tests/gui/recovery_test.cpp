// Unsaved text kept against a crash, through the real window: kept while the pupil types, gone once saved or dropped,
// a folder that refuses it only warned about; and the real program killed with SIGKILL, started again and asked in
// Russian whether to restore it, with two editors running at once.
#include "editing/recovery.h"
#include "editing/recovery_keeper.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "gui/gui_fixture.h"
#include "gui/started_program.h"
#include "gui/x_input.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <csignal>
#include <filesystem>
#include <sstream>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kStartTimeout = std::chrono::seconds(60);

// The text of the recovery file `path`, when it exists and is complete.
std::optional<std::string> KeptText(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    try {
        if (const auto record = DecodeRecovery(ReadFileBytes(path)))
            return record->text;
    } catch (const CommandError&) {
    }
    return std::nullopt;
}

// The files in `folder`.
std::vector<std::string> RecoveryFilesIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files.push_back(entry.path());
    return files;
}

class RecoveryWindowTest : public ProgramFolderTest {
protected:
    TempDir stateHome;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        recoveryFolder = stateHome / "tolvik-mini/recovery/";
    }
    std::string OwnFile() { return window->Recovery().Store()->OwnFile(); }
    // Types `text` at the end of the shown window's text and waits until its recovery file holds it.
    void TypeAndWaitUntilKept(const std::string& text)
    {
        ASSERT_TRUE(ShowAndFocus(*window));
        PressKeys("ctrl+End");
        TypeText(text);
        ASSERT_TRUE(WaitFor([&] { return KeptText(OwnFile()).value_or("").find(text) != std::string::npos; }))
            << "the typed text was not kept";
    }
};

TEST_F(RecoveryWindowTest, TypedTextIsKeptUntilSaved)
{
    StartWith("class Main {\n}\n");
    TypeAndWaitUntilKept("int kept;");
    EXPECT_EQ(ReadFileBytes(source), "class Main {\n}\n") << "keeping the text wrote the pupil's file";
    const std::string kept = OwnFile();
    PressKeys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return !FileExists(kept); })) << "Save left the recovery file";
    EXPECT_NE(ReadFileBytes(source).find("int kept;"), std::string::npos);
}

TEST_F(RecoveryWindowTest, LeavingTheEditorKeepsTheTextAtOnce)
{
    StartWith("class Main {\n}\n");
    ASSERT_TRUE(ShowAndFocus(*window));
    PressKeys("ctrl+End");
    TypeText("int left;");
    ASSERT_TRUE(WaitFor([&] { return EditorText().find("int left;") != std::string::npos; }));
    window->MessageLine().SetFocus();
    ASSERT_TRUE(WaitFor([&] { return !Editor().HasFocus(); }));
    window->Recovery().Store()->WaitUntilDone();
    EXPECT_NE(KeptText(OwnFile()).value_or("").find("int left;"), std::string::npos)
        << "the text was not kept when the editor lost the focus";
}

TEST_F(RecoveryWindowTest, DroppingTheChangesRemovesTheKeptText)
{
    StartWith("class Main {\n}\n");
    TypeAndWaitUntilKept("int dropped;");
    ui.saveChangesAnswers = {SaveAnswer::Discard}; // "Нет"
    window->NewDocument();
    EXPECT_TRUE(WaitFor([&] { return !FileExists(OwnFile()); })) << "the dropped text's recovery file stayed";
    EXPECT_EQ(ReadFileBytes(source), "class Main {\n}\n");
}

TEST_F(RecoveryWindowTest, ANormalExitRemovesTheKeptText)
{
    StartWith("class Main {\n}\n");
    TypeAndWaitUntilKept("int closed;");
    const std::string kept = OwnFile();
    ui.saveChangesAnswers = {SaveAnswer::Discard}; // "Нет" when closing
    window->Close();
    wxTheApp->Yield(true);
    window = nullptr;
    EXPECT_FALSE(FileExists(kept));
    EXPECT_TRUE(RecoveryFilesIn(recoveryFolder).empty()) << "the editor left files in the recovery folder";
}

TEST_F(RecoveryWindowTest, AFolderThatRefusesTheCopyIsWarnedAboutOnceAndTypingGoesOn)
{
    recoveryFolder = stateHome.Write("tolvik-mini", "a file where the folder should be") + "/recovery/";
    StartWith("class Main {\n}\n");
    ASSERT_TRUE(ShowAndFocus(*window));
    PressKeys("ctrl+End");
    TypeText("int a;");
    ASSERT_TRUE(WaitFor([&] { return Message().find("Не удалось сохранить копию") != std::string::npos; }))
        << "no warning on the message line: " << Message();
    EXPECT_NE(Message().find(recoveryFolder), std::string::npos) << Message();
    window->MessageLine().Clear();
    TypeText("int b;");
    ASSERT_TRUE(WaitFor([&] { return EditorText().find("int b;") != std::string::npos; }));
    window->Recovery().KeepNow(true); // the next write fails too, and its report is in the queue
    wxTheApp->Yield(true);
    EXPECT_EQ(Message(), "") << "the same failure was warned about again";
    EXPECT_NE(EditorText().find("int a;int b;"), std::string::npos);
}

// The shown top-level windows of `pid` with their titles.
std::vector<std::pair<std::string, std::string>> ShownWindows(pid_t pid)
{
    const std::string listing = ShellOutput("for w in $(xdotool search --onlyvisible --pid " + std::to_string(pid)
        + " 2>/dev/null); do t=$(xdotool getwindowname \"$w\" 2>/dev/null) && printf '%s\\t%s\\n' \"$w\" \"$t\"; done");
    std::vector<std::pair<std::string, std::string>> windows;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            windows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return windows;
}

// The id of the first shown window of `pid` titled `title`, waited for; empty when none came.
std::string WaitForWindow(pid_t pid, const std::string& title, std::chrono::seconds timeout = kStartTimeout)
{
    std::string id;
    WaitFor(
        [&] {
            for (const auto& [window, shown] : ShownWindows(pid))
                if (shown == title)
                    id = window;
            return !id.empty();
        },
        timeout);
    return id;
}

void KeysTo(const std::string& window, const std::string& keys)
{
    ShellOutput("xdotool windowfocus --sync " + window + " key " + keys + " 2>/dev/null");
}

void TypeTo(const std::string& window, const std::string& text)
{
    ShellOutput("xdotool windowfocus --sync " + window + " type --delay 20 '" + text + "' 2>/dev/null");
}

// Types `text` at the end of the editor of `pid`, whose window `window` shows the saved document `title`. Keys that
// reach a window GTK has not yet given the keyboard to are lost, and the title then shows no change: typed again.
bool TypeAtEnd(pid_t pid, const std::string& window, const std::string& title, const std::string& text)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Twice: the first key after the focus moved can be the one lost.
        KeysTo(window, "ctrl+End");
        KeysTo(window, "ctrl+End");
        TypeTo(window, text);
        if (!WaitForWindow(pid, "*" + title, std::chrono::seconds(10)).empty())
            return true;
    }
    return false;
}

// The recovery files in `folder`.
std::vector<std::string> RecoveryFiles(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".recovery")
            files.push_back(entry.path());
    return files;
}

// The real program as the pupil starts it, with a home of the test's own.
class RecoveredProgramTest : public ::testing::Test {
protected:
    TempDir home;
    TempDir folder;
    std::string source = folder.Write("Main.java", "class Main {\n}\n");
    std::string recovery = home / ".local/state/tolvik-mini/recovery";

    std::unique_ptr<StartedProgram> Start(std::vector<std::string> args)
    {
        return std::make_unique<StartedProgram>(folder.Path(),
            std::map<std::string, std::string>{{"HOME", home.Path()}},
            std::vector<std::string>{"XDG_STATE_HOME", "XDG_CONFIG_HOME"}, std::move(args));
    }
    // The text of the single recovery file, once it holds `text`.
    bool Kept(const std::string& text)
    {
        return WaitFor([&] {
            const auto files = RecoveryFiles(recovery);
            return files.size() == 1 && KeptText(files[0]).value_or("").find(text) != std::string::npos;
        });
    }
    // Starts the program on Main.java, types `text` at its end, waits until it is kept, types `late` and kills the
    // program at once.
    void TypeAndKill(const std::string& text, const std::string& late)
    {
        auto program = Start({source});
        const std::string window = WaitForWindow(program->Pid(), source);
        ASSERT_FALSE(window.empty()) << "the editor showed no window";
        ASSERT_TRUE(TypeAtEnd(program->Pid(), window, source, text));
        ASSERT_TRUE(Kept(text)) << "the typed text was not kept";
        TypeTo(window, late);
        program->EndWith(SIGKILL);
        ASSERT_EQ(ReadFileBytes(source), "class Main {\n}\n") << "the pupil's file was written without Save";
    }
};

TEST_F(RecoveredProgramTest, KilledEditorsTextIsRestoredWithYesAndSaved)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndKill("int kept;", "int late;"));
    auto program = Start({source});
    // The question comes before the main window, in a message box of the program's title.
    const std::string question = WaitForWindow(program->Pid(), "Tolvik-mini");
    ASSERT_FALSE(question.empty()) << "no question about the kept text";
    KeysTo(question, "Return"); // "Да", preselected: Enter keeps the text
    const std::string window = WaitForWindow(program->Pid(), "*" + source);
    ASSERT_FALSE(window.empty()) << "the kept text was not loaded as unsaved changes";
    for (int attempt = 0; attempt < 3 && WaitForWindow(program->Pid(), source, std::chrono::seconds(1)).empty();
         ++attempt) {
        KeysTo(window, "ctrl+s");
        WaitForWindow(program->Pid(), source, std::chrono::seconds(10));
    }
    ASSERT_NE(ReadFileBytes(source), "class Main {\n}\n") << "Save did not write the restored text";
    const std::string saved = ReadFileBytes(source);
    // What was typed within the last moments before the kill may be missing, nothing before it.
    const std::string full = "class Main {\n}\nint kept;int late;\n";
    EXPECT_EQ(full.rfind(saved.substr(0, saved.size() - 1), 0), 0u) << saved;
    EXPECT_NE(saved.find("int kept;"), std::string::npos) << saved;
    EXPECT_TRUE(WaitFor([&] { return RecoveryFiles(recovery).empty(); })) << "Save left the recovery file";
}

TEST_F(RecoveredProgramTest, NoRemovesTheKilledEditorsText)
{
    ASSERT_NO_FATAL_FAILURE(TypeAndKill("int dropped;", ""));
    auto program = Start({source});
    const std::string question = WaitForWindow(program->Pid(), "Tolvik-mini");
    ASSERT_FALSE(question.empty()) << "no question about the kept text";
    KeysTo(question, "Left Return"); // from the preselected "Да" to "Нет"
    ASSERT_FALSE(WaitForWindow(program->Pid(), source).empty()) << "the file was not opened as saved";
    EXPECT_TRUE(RecoveryFiles(recovery).empty());
    EXPECT_EQ(ReadFileBytes(source), "class Main {\n}\n");
}

TEST_F(RecoveredProgramTest, TwoRunningEditorsNeverOfferEachOthersText)
{
    auto first = Start({source});
    const std::string firstWindow = WaitForWindow(first->Pid(), source);
    ASSERT_FALSE(firstWindow.empty());
    ASSERT_TRUE(TypeAtEnd(first->Pid(), firstWindow, source, "int first;"));
    ASSERT_TRUE(Kept("int first;"));

    for (const std::vector<std::string>& args : {std::vector<std::string>{source}, std::vector<std::string>{}}) {
        auto second = Start(args);
        // A question would come before the main window, in a box titled "Tolvik-mini".
        const std::string title = args.empty() ? "Без имени" : source;
        std::string firstShown;
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto shown = ShownWindows(second->Pid());
                firstShown = shown.empty() ? "" : shown.front().second;
                return !firstShown.empty();
            },
            kStartTimeout));
        EXPECT_EQ(firstShown, title) << "the second editor asked about the first one's text";
        const std::string secondWindow = WaitForWindow(second->Pid(), title);
        ASSERT_TRUE(TypeAtEnd(second->Pid(), secondWindow, title, "int second;"));
        ASSERT_TRUE(WaitFor([&] { return RecoveryFiles(recovery).size() == 2; })) << "the editors share a file";
        second->EndWith(SIGKILL);
        // The one that ended leaves its file; the first one's stays its own.
        for (const std::string& file : RecoveryFiles(recovery))
            EXPECT_TRUE(KeptText(file)) << file;
        for (const std::string& file : RecoveryFiles(recovery))
            if (KeptText(file).value_or("").find("int second;") != std::string::npos)
                fs::remove(file);
    }
}

TEST_F(RecoveredProgramTest, ALogoutsSignalKeepsTheLatestText)
{
    auto program = Start({source});
    const std::string window = WaitForWindow(program->Pid(), source);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(TypeAtEnd(program->Pid(), window, source, "x"));
    program->EndWith(SIGTERM);
    const auto files = RecoveryFiles(recovery);
    ASSERT_EQ(files.size(), 1u) << "SIGTERM left no recovery file";
    std::string kept = KeptText(files[0]).value_or("");
    const auto typed = kept.find('x');
    ASSERT_NE(typed, std::string::npos) << "the key typed before the signal was not kept: " << kept;
    EXPECT_EQ(kept.erase(typed, 1), "class Main {\n}\n");
}

} // namespace
} // namespace tolvik::testing
