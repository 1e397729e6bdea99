// The input/output panel's run script, run by bash without a terminal: the input file on standard input, what the
// program prints and its errors copied for the editor, the status, the end that waits for Enter, and names that
// must reach bash as they are.
#include "foundation/file_queries.h"
#include "running/panel_run.h"
#include "running/shell_quote.h"
#include "running/stack_traces.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

struct RunCase {
    const char* name;
    std::string program; // the shell's stand-in for java
    std::string input; // the input file's text; empty: no input file (standard input stays the script's)
    std::string printed; // what the printed capture must hold; "*": exactly PrintedCaptureBytes()
    int status;
};

TEST(PanelRunScriptTest, TheProgramReadsTheInputFileAndItsOutputIsCopied)
{
    const RunCase cases[] = {
        {"reads two numbers", "read a b; echo \"Сумма: $((a + b))\"", "20 22\n", "Сумма: 42\n", 0},
        {"reads the keyboard without an input file", "read a; echo \"got $a\"", "", "got typed\n", 0},
        {"fails with an exception", "echo before; echo 'Exception in thread \"main\" java.lang.Error' >&2; exit 1", "",
            "before\n", 1},
        {"prints more than the tab holds", "yes 'строка' | head -n 100000", "", "*", 0},
    };
    // Names bash must not read: a quote, a command substitution, a blank and Cyrillic letters.
    testing::TempDir work;
    const std::string folder = work / "Мои 'задачи' $(touch hacked)";
    std::filesystem::create_directories(folder);
    const std::string captures = work / "run $(touch hacked)";
    std::filesystem::create_directories(captures);
    const std::string printedFile = captures + "/printed-1.txt";
    const std::string errorFile = captures + "/run-1.txt";
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(printedFile);
        std::filesystem::remove(errorFile);
        const std::string inputFile
            = c.input.empty() ? "" : work.Write("Мои 'задачи' $(touch hacked)/input.txt", c.input);
        const PanelRunWords words{c.program, "'Main.java'", errorFile, printedFile, inputFile};
        const auto run = testing::RunTool(
            {"bash", "-c", PanelRunScript(words)}, testing::ToolOptions{folder, "typed\n", true, true});
        // The terminal shows everything and the line of the end, and the script waits for Enter at the end.
        EXPECT_NE(run.output.find(c.status == 0 ? kPanelRunEndedLine : kPanelRunFailedLine), std::string::npos)
            << run.output.substr(run.output.size() > 300 ? run.output.size() - 300 : 0);
        EXPECT_EQ(run.output.find(c.status == 0 ? kPanelRunFailedLine : kPanelRunEndedLine), std::string::npos);
        EXPECT_EQ(run.output.find(kPanelInputLine) != std::string::npos, !inputFile.empty());
        EXPECT_EQ(PanelRunScript(words).substr(PanelRunScript(words).size() - 7), "read p\n");
        EXPECT_FALSE(std::filesystem::exists(printedFile + ".part"));
        PrintedCapture printed;
        ASSERT_TRUE(ParsePrintedCapture(ReadFileBytes(printedFile), printed));
        EXPECT_EQ(printed.folder, folder);
        EXPECT_EQ(printed.source, "Main.java");
        if (c.printed == "*") {
            EXPECT_EQ(printed.printed.size(), PrintedCaptureBytes());
            EXPECT_EQ(printed.printed.rfind("строка\nстрока\n", 0), 0u);
            EXPECT_GE(run.output.size(), 100000u * 13) << "the terminal did not get the whole output";
        } else {
            EXPECT_EQ(printed.printed, c.printed);
            EXPECT_NE(run.output.find(c.printed), std::string::npos);
        }
        RunCapture errors;
        ASSERT_TRUE(ParseRunCapture(ReadFileBytes(errorFile), errors));
        EXPECT_EQ(errors.errorText.find("Exception in thread") != std::string::npos, c.status != 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/hacked"));
    EXPECT_FALSE(std::filesystem::exists(work / "hacked"));
}

// Without capture files (no private folder) the program still reads the input file and the terminal waits.
TEST(PanelRunScriptTest, WithoutCapturesTheRunIsTheCommandAlone)
{
    testing::TempDir work;
    const std::string input = work.Write("in put.txt", "5 6\n");
    const auto run = testing::RunTool({"bash", "-c", PanelRunScript({"read a b; echo $((a * b))", "", "", "", input})},
        testing::ToolOptions{work.Path(), "", true, true});
    EXPECT_EQ(run.output.rfind(std::string(kPanelInputLine) + "\n30\n\n" + kPanelRunEndedLine + "\n", 0), 0u)
        << run.output;
}

TEST(PanelRunScriptTest, PrintedCaptureLiesBesideJavacs)
{
    EXPECT_EQ(
        PrintedCaptureFileFor("/run/user/1000/tolvik-mini/javac-42.txt"), "/run/user/1000/tolvik-mini/printed-42.txt");
    EXPECT_EQ(PrintedCaptureFileFor(""), "");
    PrintedCapture capture;
    EXPECT_FALSE(ParsePrintedCapture(std::string("tolvik-run\0/f\0M.java\0text", 26), capture));
}

} // namespace
} // namespace tolvik
