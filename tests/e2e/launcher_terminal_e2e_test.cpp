// The launcher beside a finished program, started as a double-click starts it (no terminal on any standard
// stream): a console program gets a terminal window in which the pupil answers it and which stays until Enter; a
// window program starts in place, without one.
#include "e2e/terminal_driver.h"
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "packaging/launcher_settings.h"
#include "running/shell_quote.h"

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

// Reads a line, writes it to answer.txt beside itself and prints a greeting.
const char kProgram[] = "import java.nio.file.*;\n"
                        "public class Main {\n"
                        "    public static void main(String[] args) throws Exception {\n"
                        "        System.out.println(\"Введите слово:\");\n"
                        "        String word = new java.util.Scanner(System.in).nextLine();\n"
                        "        Files.writeString(Path.of(\"answer.txt\"), word);\n"
                        "    }\n"
                        "}\n";

class LauncherTerminalE2eTest : public ::testing::Test {
protected:
    TempDir folder;

    void SetUp() override
    {
        folder.Write("Main.java", kProgram);
        ASSERT_EQ(
            ShellOutput("cd " + ShellQuote(folder.Path()) + " && javac -encoding utf8 Main.java 2>&1; echo $?"), "0\n");
        fs::copy_file(StageDir() + "/Запуск0", folder / "Запуск");
        fs::permissions(folder / "Запуск", fs::perms::owner_all);
    }
    void TearDown() override { CloseTerminals("xterm"); }
    void WriteSettings(ProgramKind kind)
    {
        folder.Write(
            "init.ini", JoinLines(LauncherSettingsLines(LauncherSettingsKind::Plain, "", "Main", "", kind, "xterm")));
    }
};

TEST_F(LauncherTerminalE2eTest, DoubleClickedConsoleProgramRunsInATerminalThatWaitsForEnter)
{
    WriteSettings(ProgramKind::Console);
    ASSERT_TRUE(TerminalWindow().empty()) << "a terminal is open before the test";
    // As a file manager starts it: from another folder, no terminal on stdin, stdout or stderr.
    ShellOutput("cd / && " + ShellQuote(folder / "Запуск") + " </dev/null >/dev/null 2>&1 &");
    std::string id;
    ASSERT_TRUE(WaitForTerminal(id)) << "the launcher opened no terminal";
    TypeLine(id, "ok");
    // The program creates answer.txt before it writes into it: wait for the answer, not for the file.
    const auto answer = [&] { return fs::exists(folder / "answer.txt") ? folder.Read("answer.txt") : std::string(); };
    EXPECT_TRUE(WaitFor([&] { return answer() == "ok"; }, std::chrono::seconds(60))) << answer();
    // The program has ended; the window stays until Enter, so its last words can be read.
    EXPECT_FALSE(TerminalWindow().empty());
    TypeLine(id, "");
    EXPECT_TRUE(WaitUntilClosed(id));
}

TEST_F(LauncherTerminalE2eTest, WindowProgramStartsInPlaceWithoutATerminal)
{
    WriteSettings(ProgramKind::Window);
    // Its output is the launcher's own: nothing else was opened for it.
    const std::string output = ShellOutput("cd / && echo direct | " + ShellQuote(folder / "Запуск")
        + " 2>&1 | cat; cat " + ShellQuote(folder / "answer.txt"));
    EXPECT_EQ(output, "Введите слово:\ndirect");
    EXPECT_TRUE(TerminalWindow().empty());
}

} // namespace
} // namespace tolvik::testing
