// An uncaught exception read from a Java program's standard error, the pupil's line found in its frames, and the
// delivered run-time error table's explanations of what JDK 17 really prints.
#include "foundation/file_queries.h"
#include "running/stack_traces.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

// This is read from the source tree's data folder, the same table that is delivered with the
// program.
const std::string kTableFile = std::string(TOLVIK_SOURCE_DIR) + "/data/runtime_errors.txt";

// Each case holds one standard error text and what the reader must find in it. line is the pupil's
// line, or 0 when no frame belongs to the pupil's file.
struct TraceCase {
    const char* what;
    std::string errors;
    std::string packageName;
    std::string className;
    std::string message;
    int line;
};

TEST(StackTraces, FindsTheExceptionAndThePupilsLine)
{
    const TraceCase cases[] = {
        {"a plain crash",
            "Exception in thread \"main\" java.lang.ArithmeticException: / by zero\n\tat Main.main(Main.java:8)\n", "",
            "java.lang.ArithmeticException", "/ by zero", 8},
        {"the deepest frame of the pupil's file, under JDK frames",
            "Exception in thread \"main\" java.util.InputMismatchException\n"
            "\tat java.base/java.util.Scanner.throwFor(Scanner.java:939)\n"
            "\tat java.base/java.util.Scanner.nextInt(Scanner.java:2212)\n"
            "\tat Main.read(Main.java:12)\n\tat Main.main(Main.java:5)\n",
            "", "java.util.InputMismatchException", "", 12},
        {"frames of another file only",
            "Exception in thread \"main\" java.lang.IllegalStateException: x\n\tat Helper.go(Helper.java:3)\n", "",
            "java.lang.IllegalStateException", "x", 0},
        {"JDK frames only",
            "Exception in thread \"main\" java.lang.NullPointerException\n"
            "\tat java.base/java.util.Objects.requireNonNull(Objects.java:208)\n",
            "", "java.lang.NullPointerException", "", 0},
        {"a root cause under Caused by, with its own frame",
            "Exception in thread \"main\" java.lang.RuntimeException: wrap\n\tat Main.main(Main.java:22)\n"
            "Caused by: java.lang.NumberFormatException: For input string: \"x\"\n"
            "\tat java.base/java.lang.Integer.parseInt(Integer.java:668)\n\tat Main.parse(Main.java:30)\n"
            "\t... 1 more\n",
            "", "java.lang.NumberFormatException", "For input string: \"x\"", 30},
        {"a root cause with JDK frames only takes the wrapper's line",
            "Exception in thread \"main\" java.lang.RuntimeException: wrap\n\tat Main.main(Main.java:22)\n"
            "Caused by: java.lang.IllegalStateException: inner\n\tat java.base/X.y(X.java:1)\n",
            "", "java.lang.IllegalStateException", "inner", 22},
        {"a package program", "Exception in thread \"main\" java.lang.Error\n\tat a.b.Main.main(Main.java:4)\n", "a.b",
            "java.lang.Error", "", 4},
        {"a class of another package in a file of the same name",
            "Exception in thread \"main\" java.lang.Error\n\tat other.Main.main(Main.java:4)\n", "a.b",
            "java.lang.Error", "", 0},
        {"an inner class and a lambda of the pupil's file",
            "Exception in thread \"main\" java.lang.Error\n\tat Main$Node.get(Main.java:41)\n"
            "\tat Main.lambda$main$0(Main.java:9)\n",
            "", "java.lang.Error", "", 41},
        {"CR LF line ends", "Exception in thread \"main\" java.lang.Error: e\r\n\tat Main.main(Main.java:3)\r\n", "",
            "java.lang.Error", "e", 3},
        {"what the program printed before the trace",
            "отладка\nException in thread \"main\" java.lang.Error\n\tat Main.main(Main.java:2)\n", "",
            "java.lang.Error", "", 2},
        {"a frame without a line number", "Exception in thread \"main\" java.lang.Error\n\tat Main.main(Main.java)\n",
            "", "java.lang.Error", "", 0},
        {"a line number too large to be one",
            "Exception in thread \"main\" java.lang.Error\n\tat Main.main(Main.java:99999999999999)\n", "",
            "java.lang.Error", "", 0},
    };
    // The class and message come from the header; the message is empty when no ": " follows the
    // class. The line comes from the first frame listed, the deepest call, whose file is Main.java
    // and whose class lies in the given package, inner classes and lambdas included. Under Caused
    // by, the root cause's class and message win, with its own frame when it has one and otherwise
    // the wrapper's line, 22 here. A missing line number or one too large gives 0.
    for (const auto& c : cases) {
        const auto exception = ReadUncaughtException(c.errors, "Main.java", c.packageName);
        ASSERT_TRUE(exception.has_value()) << c.what;
        EXPECT_EQ(exception->className, c.className) << c.what;
        EXPECT_EQ(exception->message, c.message) << c.what;
        EXPECT_EQ(exception->line, c.line) << c.what;
    }
}

TEST(StackTraces, NoExceptionWithoutTheHeader)
{
    // Without a complete header line there is no exception: a bare frame, a warning, or a header
    // whose quote is never closed all give nullopt.
    for (const std::string& errors : {std::string(), std::string("warning: something\n"),
             std::string("\tat Main.main(Main.java:3)\n"), std::string("Exception in thread \"main\n")}) {
        EXPECT_FALSE(ReadUncaughtException(errors, "Main.java", "").has_value()) << errors;
    }
}

TEST(StackTraces, HugeAndBrokenErrorStreamsCostLittleAndCrashNothing)
{
    std::string errors = "Exception in thread \"main\" java.lang.StackOverflowError\n";
    for (int i = 0; i < 100000; ++i)
        errors += "\tat Main.f(Main.java:3)\n";
    auto exception = ReadUncaughtException(errors, "Main.java", "");
    ASSERT_TRUE(exception);
    EXPECT_EQ(exception->line, 3);

    // A message of a megabyte on one line, with bytes that are not UTF-8.
    errors = "Exception in thread \"main\" java.lang.RuntimeException: " + std::string(1 << 20, '\xff')
        + "\n\tat Main.main(Main.java:7)\n";
    exception = ReadUncaughtException(errors, "Main.java", "");
    ASSERT_TRUE(exception);
    // Even with an entry that repeats the captured text, the line stays under 4096 bytes and holds
    // no 0xff byte, so the megabyte message is bounded and its invalid bytes do not pass through.
    const std::string line
        = RunTimeErrorLine(*exception, ErrorExplanations::Parse("java.lang.RuntimeException: {1} => {1}"));
    EXPECT_LT(line.size(), 4096u);
    EXPECT_EQ(line.find('\xff'), std::string::npos);
}

TEST(StackTraces, TheDeliveredTableExplainsWhatJdk17Prints)
{
    const ErrorExplanations table = ErrorExplanations::Parse(ReadFileBytes(kTableFile));
    const struct {
        std::string header;
        std::string mustSay;
    } cases[] = {
        {"java.lang.ArithmeticException: / by zero", "Деление на ноль"},
        {"java.lang.ArrayIndexOutOfBoundsException: Index 5 out of bounds for length 3", "номер элемента 5"},
        {"java.lang.ArrayIndexOutOfBoundsException: Index 5 out of bounds for length 3", "в массиве 3 элемента "},
        {"java.lang.ArrayIndexOutOfBoundsException: Index 1 out of bounds for length 1", "в массиве 1 элемент "},
        {"java.lang.ArrayIndexOutOfBoundsException: Index 11 out of bounds for length 11", "в массиве 11 элементов "},
        {"java.lang.StringIndexOutOfBoundsException: String index out of range: 7", "номером 7"},
        {"java.lang.StringIndexOutOfBoundsException: begin 2, end 9, length 3", "substring"},
        {"java.lang.NullPointerException: Cannot invoke \"String.length()\" because \"<local3>\" is null", "null"},
        {"java.lang.NumberFormatException: For input string: \"12x\"", "«12x»"},
        {"java.util.InputMismatchException", "ждала число"},
        {"java.util.NoSuchElementException", "закончились"},
        {"java.util.NoSuchElementException: No line found", "nextLine"},
        {"java.io.FileNotFoundException: input.txt (No such file or directory)", "input.txt"},
        {"java.lang.StackOverflowError", "рекурси"},
        {"java.lang.OutOfMemoryError: Java heap space", "памяти"},
        {"java.lang.ClassCastException: class java.lang.String cannot be cast to class java.lang.Integer "
         "(java.lang.String and java.lang.Integer are in module java.base of loader 'bootstrap')",
            "java.lang.String"},
        {"java.lang.NegativeArraySizeException: -2", "-2"},
        {"java.util.ConcurrentModificationException", "перебора"},
    };
    for (const auto& c : cases) {
        // Each header gets the thread prefix and one Main.java:4 frame. rfind from position 0
        // matches only at the front, so the line must begin with "Строка 4: ". The trailing spaces
        // after элемент, элемента and элементов keep a shorter form from matching inside a longer
        // one, so the table must choose the Russian plural by number: 1, 3 and 11 each need a
        // different word.
        const auto exception = ReadUncaughtException(
            "Exception in thread \"main\" " + c.header + "\n\tat Main.main(Main.java:4)\n", "Main.java", "");
        ASSERT_TRUE(exception) << c.header;
        const std::string line = RunTimeErrorLine(*exception, table);
        EXPECT_EQ(line.rfind("Строка 4: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.mustSay), std::string::npos) << c.header << "\n" << line;
        EXPECT_EQ(line.find("Exception"), std::string::npos) << "English left in: " << line;
    }
}

TEST(StackTraces, AnExceptionOutsideTheTableIsStillExplainedInRussian)
{
    const UncaughtException exception{"java.lang.UnsupportedOperationException", "", 0};
    const std::string line = RunTimeErrorLine(exception, ErrorExplanations());
    EXPECT_EQ(line.rfind("Программа остановилась из-за исключения java.lang.UnsupportedOperationException", 0), 0u);
}

// The run lines under bash with a stand-in for java: the terminal gets every byte the program writes to either stream,
// the status is the program's, and the capture holds the header and the end of standard error, bounded however much
// the program writes; a capture that cannot be written changes nothing the pupil sees. Standard output never reaches
// the capture, so a trace printed there is never marked.
TEST(RunCapture, LinesCopyStandardErrorWithoutChangingTheTerminal)
{
    testing::TempDir work;
    testing::TempDir captures;
    const std::string trace = "Exception in thread \"main\" java.lang.ArithmeticException: / by zero\n"
                              "\tat Main.main(Main.java:4)\n";
    // In captured, "*" stands for a capture filled to kRunCaptureBytes whose end is checked.
    const struct {
        const char* name;
        std::string program; // bash, in place of java
        std::string captureFile;
        int status;
        std::string captured; // the capture's text; "-": no capture
    } cases[] = {
        {"a crash", "echo out; printf '%s' '" + trace + "' >&2; exit 1", captures / "run-1.txt", 1, trace},
        {"fine", "echo out", captures / "run-1.txt", 0, ""},
        {"a trace on standard output", "printf '%s' '" + trace + "'", captures / "run-1.txt", 0, ""},
        {"much error", "for i in $(seq 100000); do echo \"line $i of standard error\"; done >&2; exit 3",
            captures / "run-1.txt", 3, "*"},
        {"folder gone", "echo out; echo err >&2; exit 2", captures / "missing/run-1.txt", 2, "-"},
        {"no capture", "echo out; echo err >&2; exit 2", "", 2, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder name, with its space and Cyrillic letters, must come back unchanged in
        // capture.folder.
        work.Write("Мои задачи/program.sh", c.program + "\n");
        const std::string folder = work / "Мои задачи";
        // The program run on its own gives the byte count that the wrapped run has to match, apart
        // from the status line.
        const auto alone = testing::RunTool({"bash", "program.sh"}, testing::ToolOptions{folder, "", true, true});
        std::string script;
        // The source is passed in already quoted as 'Main.java' and must come back in the capture
        // as plain Main.java.
        for (const auto& line : RunCommandLines("bash program.sh", "'Main.java'", c.captureFile))
            script += line + "\n";
        // ${java_status-$?} prints java_status when the run lines set it, and otherwise $?, the
        // status of the last command.
        script += "echo \"status ${java_status-$?}\"\n";
        // Every case shares run-1.txt, so a capture left by the case before would otherwise
        // satisfy this one. A case with no capture removes a path in the folder that no case
        // writes.
        std::filesystem::remove(c.captureFile.empty() ? folder + "/none" : c.captureFile);
        const auto run = testing::RunTool({"bash", "-c", script}, testing::ToolOptions{folder, "", true, true});
        // The streams may interleave a little differently through tee; every byte is there.
        EXPECT_EQ(run.output.size(), alone.output.size() + 9);
        EXPECT_EQ(run.output.substr(run.output.size() - 9), "status " + std::to_string(c.status) + "\n");
        if (c.captured == "-") {
            EXPECT_FALSE(!c.captureFile.empty() && std::filesystem::exists(c.captureFile));
            continue;
        }
        // No .part file may remain next to the capture once the run lines have finished.
        EXPECT_FALSE(std::filesystem::exists(c.captureFile + ".part"));
        RunCapture capture;
        ASSERT_TRUE(ParseRunCapture(ReadFileBytes(c.captureFile), capture));
        EXPECT_EQ(capture.folder, folder);
        EXPECT_EQ(capture.source, "Main.java");
        if (c.captured == "*") {
            // There is far more error text than fits: the capture is filled to exactly
            // kRunCaptureBytes and keeps the last line, so the end of standard error is the part
            // that stays.
            EXPECT_EQ(capture.errorText.size(), kRunCaptureBytes);
            const std::string last = "line 100000 of standard error\n";
            EXPECT_EQ(capture.errorText.substr(capture.errorText.size() - last.size()), last);
        } else {
            EXPECT_EQ(capture.errorText, c.captured);
        }
    }
    // RunCaptureFileFor keeps the folder and the number of a javac- file and names it run-
    // instead. An empty name gives an empty name.
    EXPECT_EQ(RunCaptureFileFor("/run/user/1000/tolvik-mini/javac-42.txt"), "/run/user/1000/tolvik-mini/run-42.txt");
    EXPECT_EQ(RunCaptureFileFor(""), "");
}

} // namespace
} // namespace tolvik
