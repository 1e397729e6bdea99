// The generated compile, run and jdeps scripts, line for line, and what the compile script does in bash.
#include "foundation/command_error.h"
#include "running/javac_diagnostics.h"
#include "running/scripts.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

// JDK folder shared by the cases; ToolWord joins it to "/bin/" and the tool name, so javac appears
// as "/usr/lib/jvm/jdk-17/bin/javac" in the expected lines.
const std::string kJdk = "/usr/lib/jvm/jdk-17";

// Builds settings by position: JDK folder, the "/bin/" part, java options, then the javac and java
// version flags as text. The tests set javacOptions, captureFile, runCaptureFile and sourceFile by
// name afterwards where they need them.
ScriptSettings Settings(const std::string& jdkDir, const std::string& javaOptions = "",
    const std::string& javacVersion = "", const std::string& javaVersion = "")
{
    // With an empty JDK folder the "/bin/" part is not used: ToolWord then yields the bare tool
    // name, and bash looks javac, java and jdeps up on the PATH.
    return {jdkDir, "/bin/", javaOptions, javacVersion, javaVersion};
}

// The settings' javac options reach javac, before the file name, written as typed (the pupil's own options).
TEST(Scripts, JavacOptionsOfTheSettingsReachJavac)
{
    ScriptSettings settings = Settings("");
    settings.javacOptions = "--module-path /usr/share/openjfx/lib --add-modules javafx.controls";
    // The options follow "-encoding utf8" and come before the file name, unquoted, so bash splits
    // them into separate words. The two blanks after "javac" are where the empty class-folder
    // option would stand.
    const auto lines = CompileRunScript(settings, "Hello.java", "Hello", "");
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
            "javac  -encoding utf8 --module-path /usr/share/openjfx/lib --add-modules javafx.controls Hello.java"),
        lines.end());
}

// The version flags count only when they are exactly "true". The second row passes "false" and
// "True" and gets neither version block, while the lone blank echo before the dashes stays in
// either case.
TEST(Scripts, CompileRun)
{
    const struct {
        const char* name;
        ScriptSettings settings;
        std::string fileName;
        std::string className;
        std::string classDirOption;
        // Every expected line in order. With both version blocks the script has 33 lines; without
        // them it has 27, with the javac line at index 8 and the java line at index 17, as
        // HostileNames relies on.
        std::vector<std::string> lines;
    } cases[] = {
        {"no package, both versions", Settings(kJdk, "", "true", "true"), "first.java", "first", "",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \"------------------------Версия javac-----------------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/javac -version ",
                "echo \" \"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"------------------Компиляция java программы----------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/javac  -encoding utf8 first.java",
                "javac_status=$?",
                "echo \" \" ",
                "echo \"-------------------Конец компиляции java программы---------------\"",
                "echo \"---------------------Версия java --------------------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/java -version ",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "if [ \"$javac_status\" -eq 0 ]; then",
                "/usr/lib/jvm/jdk-17/bin/java  first",
                "else",
                "echo \"Программа не запущена: при компиляции найдены ошибки\"",
                "fi",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
        {"package a.b, options, version flags not exactly true", Settings(kJdk, "-Xmx64m -ea", "false", "True"),
            "first.java", "a.b.first", "-d ./",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \" \"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"------------------Компиляция java программы----------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/javac -d ./ -encoding utf8 first.java",
                "javac_status=$?",
                "echo \" \" ",
                "echo \"-------------------Конец компиляции java программы---------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "if [ \"$javac_status\" -eq 0 ]; then",
                "/usr/lib/jvm/jdk-17/bin/java -Xmx64m -ea a.b.first",
                "else",
                "echo \"Программа не запущена: при компиляции найдены ошибки\"",
                "fi",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
        {"hostile names are quoted", Settings("/opt/my jdk"), "$(touch x).java", "$(id).$(touch x)", "",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \" \"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"------------------Компиляция java программы----------------------\"",
                "echo \" \" ",
                "'/opt/my jdk/bin/javac'  -encoding utf8 '$(touch x).java'",
                "javac_status=$?",
                "echo \" \" ",
                "echo \"-------------------Конец компиляции java программы---------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "if [ \"$javac_status\" -eq 0 ]; then",
                "'/opt/my jdk/bin/java'  '$(id).$(touch x)'",
                "else",
                "echo \"Программа не запущена: при компиляции найдены ошибки\"",
                "fi",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
        {"tools on the PATH", Settings("", "", "true", "true"), "Привет.java", "Привет", "",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \"------------------------Версия javac-----------------------------\"",
                "echo \" \" ",
                "javac -version ",
                "echo \" \"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"------------------Компиляция java программы----------------------\"",
                "echo \" \" ",
                "javac  -encoding utf8 Привет.java",
                "javac_status=$?",
                "echo \" \" ",
                "echo \"-------------------Конец компиляции java программы---------------\"",
                "echo \"---------------------Версия java --------------------------------\"",
                "echo \" \" ",
                "java -version ",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "if [ \"$javac_status\" -eq 0 ]; then",
                "java  Привет",
                "else",
                "echo \"Программа не запущена: при компиляции найдены ошибки\"",
                "fi",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the row's name to any failure in this iteration, since the loop alone
        // would not say which row broke.
        SCOPED_TRACE(c.name);
        // Vector equality checks the count and order of lines, so an extra, missing or reordered
        // line fails as a changed one does. In the third row the JDK path and both names are
        // single-quoted whole, so bash neither splits at the blank nor runs the $( ) text. The
        // Cyrillic names of the fourth row pass unquoted.
        EXPECT_EQ(CompileRunScript(c.settings, c.fileName, c.className, c.classDirOption), c.lines);
    }
}

// The run-only script has no compile step, no status variable and no if: java starts at once,
// after an optional java version block. The script has 18 lines with that block and 15 without it.
TEST(Scripts, FileRun)
{
    const struct {
        const char* name;
        ScriptSettings settings;
        std::string className;
        std::vector<std::string> lines;
    } cases[] = {
        {"with version", Settings(kJdk, "-ea", "", "true"), "a.b.first",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \"---------------------Версия java --------------------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/java -version ",
                "echo \" \" ",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/java -ea a.b.first",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
        // The javac flag has no say here.
        {"tools on the PATH, no version", Settings("", "", "true", "True"), "my class",
            {
                "#!/bin/bash",
                "",
                "echo \" \" ",
                "echo \" \" ",
                "echo \" \" ",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                "java  'my class'",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the "my class" row the class name holds a blank and therefore arrives single-quoted
        // as one word.
        EXPECT_EQ(FileRunScript(c.settings, c.className), c.lines);
    }
}

// Only the tool line varies between rows; the other eight lines of the jdeps script are fixed, so
// the table lists that line alone.
TEST(Scripts, Jdeps)
{
    const struct {
        ScriptSettings settings;
        std::string packageName;
        std::string className;
        std::string toolLine;
    } cases[] = {
        {Settings(kJdk), "", "Hello", "/usr/lib/jvm/jdk-17/bin/jdeps Hello.class"},
        {Settings(kJdk), "a.b", "Hello", "/usr/lib/jvm/jdk-17/bin/jdeps a/b/Hello.class"},
        // No JDK folder means the jdeps on the PATH, not one under /bin/.
        {Settings(""), "a.b", "Hello", "jdeps a/b/Hello.class"},
        {Settings(""), "$(id)", "it's", "jdeps '$(id)/it'\\''s.class'"},
    };
    for (const auto& c : cases) {
        // The tool line serves as the trace label because the rows carry no name.
        SCOPED_TRACE(c.toolLine);
        const std::vector<std::string> expected = {
            "#!/bin/bash",
            "echo \" \"",
            "echo \"------------------------jdeps-----------------------------\"",
            "echo \" \"",
            c.toolLine,
            "echo \" \"",
            "echo \"----------------------------------------------------------\"",
            "echo \"Нажмите Enter, чтобы закрыть окно.\"",
            "read p",
        };
        // ClassFilePath first turns the package into folders. In the last row "$(id)" and "it's"
        // become "$(id)/it's.class", which is quoted as '$(id)/it'\''s.class': the quote closes,
        // an escaped ' follows, and quoting reopens.
        EXPECT_EQ(JdepsScript(c.settings, ClassFilePath(c.packageName, c.className)), expected);
    }
}

TEST(Scripts, JarRun)
{
    const struct {
        const char* name;
        ScriptSettings settings;
        std::string jarPath;
        std::vector<std::string> versionLines; // after the two opening blank lines
        std::string runLine;
    } cases[] = {
        {"JDK, options, version", Settings(kJdk, "-ea", "", "true"), "/home/u/Мои задачи/Main.jar",
            {"echo \"---------------------Версия java --------------------------------\"", "echo \" \" ",
                "/usr/lib/jvm/jdk-17/bin/java -version "},
            "/usr/lib/jvm/jdk-17/bin/java -ea -jar '/home/u/Мои задачи/Main.jar'"},
        {"tools on the PATH", Settings(""), "/home/u/w/Main.jar", {}, "java  -jar /home/u/w/Main.jar"},
        {"hostile folder", Settings("/opt/my jdk"), "/tmp/$(touch x)/it's.jar", {},
            "'/opt/my jdk/bin/java'  -jar '/tmp/$(touch x)/it'\\''s.jar'"},
        {"a name java would read as an option", Settings(""), "-J-javaagent:a.jar=.jar", {},
            "java  -jar ./-J-javaagent:a.jar=.jar"},
    };
    // A jar path beginning with "-" gets "./" in front, so java reads it as the file after -jar.
    // An absolute path without blanks or shell characters stays unquoted, and one with a blank or
    // Cyrillic folder and blank is quoted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The four lines every JAR script opens with. An empty versionLines adds nothing, so rows
        // without the java flag go straight on to the blank echo before the dashes.
        std::vector<std::string> expected = {"#!/bin/bash", "", "echo \" \" ", "echo \" \" "};
        expected.insert(expected.end(), c.versionLines.begin(), c.versionLines.end());
        expected.insert(expected.end(),
            {
                "echo \" \" ",
                "echo \"-----------------------------------------------------------------\"",
                "echo \"-----------------Запуск java программы---------------------------\"",
                "echo \" \" ",
                c.runLine,
                "[ $? -eq 0 ] || { echo; echo \"Программа завершилась с ошибкой: прочитайте сообщение выше.\"; }",
                "echo \" \" ",
                "echo \"---------------Конец работы java программы-----------------------\"",
                "echo \"-----------------------------------------------------------------\"",
                "echo \" \" ",
                "echo \"Нажмите Enter, чтобы закрыть окно.\"",
                "read p",
            });
        // After the run line the script tests $? and prints its error notice only when java's
        // status is nonzero.
        EXPECT_EQ(JarRunScript(c.settings, c.jarPath), expected);
    }
}

// The JAR run as the editor hands it to the terminal (bash -c), against a stand-in java that records its
// arguments: the path arrives as one word, a failure is said, and the last word is how to close the window.
TEST(Scripts, JarRunInBashSaysHowItEnded)
{
    // Status 0 and status 3 cover both sides of the "[ $? -eq 0 ] ||" line.
    for (const int javaStatus : {0, 3}) {
        SCOPED_TRACE(javaStatus);
        // A fresh folder for each status, so the java.args left by the first pass cannot satisfy
        // the second.
        const testing::TempDir dir;
        // The script writes each argument followed by a NUL byte, so a blank or quote inside a
        // path can still be told from a word break. It writes next to itself through dirname "$0",
        // so the record lands in jdk/bin whatever the working folder is.
        const std::string java = dir.Write("jdk/bin/java",
            "#!/bin/bash\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/java.args\"\necho program output\nexit "
                + std::to_string(javaStatus) + "\n");
        // owner_all replaces the permissions and gives the owner the execute right that bash needs
        // to start this file as java.
        std::filesystem::permissions(java, std::filesystem::perms::owner_all);
        // The folder name holds a blank, "$HOME" and single quotes, and all of them must reach
        // java untouched. Unquoted, bash would split the path and expand $HOME.
        const std::string jar = dir.Write("Задачи $HOME 'x'/Main.jar", "jar");
        std::string script;
        for (const auto& line : JarRunScript(Settings(dir / "jdk"), jar))
            script += line + "\n";
        // The whole script goes to bash -c as one string, the way the editor hands it over.
        const auto result = testing::RunTool({"bash", "-c", script}, {dir.Path(), "\n", true, true});
        // The script's status is that of its final commands, not java's, so the test expects 0
        // even when java exits with 3.
        EXPECT_EQ(result.status, 0) << result.output;
        // Exactly two arguments, each ending in NUL: "-jar" and the whole path as one word.
        EXPECT_EQ(dir.Read("jdk/bin/java.args"), "-jar" + std::string(1, '\0') + jar + std::string(1, '\0'));
        EXPECT_NE(result.output.find("program output\n"), std::string::npos) << result.output;
        // The error notice must appear exactly when java's status is nonzero.
        EXPECT_EQ(result.output.find("Программа завершилась с ошибкой") != std::string::npos, javaStatus != 0)
            << result.output;
        const std::string last = "Нажмите Enter, чтобы закрыть окно.\n";
        // Guards the substr below: with shorter output, size() minus last.size() would wrap around
        // and substr would throw instead of failing plainly.
        ASSERT_GE(result.output.size(), last.size());
        EXPECT_EQ(result.output.substr(result.output.size() - last.size()), last);
    }
}

// The package's dots become folder separators and ".class" is appended. An empty package gives a
// bare file name with no leading slash.
TEST(Scripts, ClassFilePath)
{
    EXPECT_EQ(ClassFilePath("", "Hello"), "Hello.class");
    EXPECT_EQ(ClassFilePath("a", "Hello"), "a/Hello.class");
    EXPECT_EQ(ClassFilePath("a.b.c", "Hello"), "a/b/c/Hello.class");
}

TEST(Scripts, ToolWord)
{
    EXPECT_EQ(ToolWord(Settings(""), "javac"), "javac");
    EXPECT_EQ(ToolWord(Settings(kJdk), "jdeps"), "/usr/lib/jvm/jdk-17/bin/jdeps");
    // A JDK folder holding a quote makes the whole tool path one quoted word, with the inner '
    // written as '\''.
    EXPECT_EQ(ToolWord(Settings("/opt/it's"), "java"), "'/opt/it'\\''s/bin/java'");
}

// The compile script run by bash against a stand-in JDK whose tools record their arguments.
TEST(Scripts, CompileRunStartsJavaOnlyAfterCleanCompile)
{
    // If bash ever ran this text as a command substitution, it would create a file named marker in
    // the working folder; the checks below look for that file.
    const std::string hostile = "$(touch marker)";
    // Status 0 takes the branch that starts java; status 1 takes the branch that prints the
    // refusal instead.
    for (const int javacStatus : {0, 1}) {
        SCOPED_TRACE(javacStatus);
        const testing::TempDir dir;
        // Both tools write their NUL-separated arguments to <tool>.args in the working folder,
        // which is why the shell command below first changes into dir. Only javac's exit status
        // varies.
        for (const char* tool : {"javac", "java"}) {
            const std::string file = dir.Write(std::string("jdk/bin/") + tool,
                "#!/bin/bash\nprintf '%s\\0' \"$@\" > " + std::string(tool) + ".args\nexit "
                    + std::to_string(tool == std::string("javac") ? javacStatus : 0) + "\n");
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        std::string script;
        // Java options "-ea" and no class folder, so javac should see three arguments and java
        // two.
        for (const auto& line : CompileRunScript(Settings(dir / "jdk", "-ea"), hostile + ".java", hostile, ""))
            script += line + "\n";
        dir.Write("0_compile_run.sh", script);

        // </dev/null makes the closing read p hit end of input at once instead of waiting for
        // Enter.
        const std::string output
            = testing::ShellOutput("cd \"" + dir.Path() + "\" && LC_ALL=C bash 0_compile_run.sh </dev/null");

        // The length is given because the literal holds NUL bytes and would otherwise end at the
        // first one. "-encoding" plus NUL is 10, "utf8" plus NUL is 5, and the 20-character file
        // name plus NUL is 21, for 36 in all.
        EXPECT_EQ(dir.Read("javac.args"), std::string("-encoding\0utf8\0$(touch marker).java\0", 36));
        EXPECT_FALSE(std::filesystem::exists(dir / "marker"));
        const bool refused = output.find("Программа не запущена") != std::string::npos;
        if (javacStatus == 0) {
            // "-ea" and its NUL make 4, and the 15-character class name and its NUL make 16, for
            // 20 in all.
            EXPECT_EQ(dir.Read("java.args"), std::string("-ea\0$(touch marker)\0", 20));
            EXPECT_FALSE(refused);
        } else {
            // The folder is new for each status, so an absent java.args proves java was never
            // started after a failed compile.
            EXPECT_FALSE(std::filesystem::exists(dir / "java.args"));
            EXPECT_TRUE(refused);
        }
    }
}

// With the editor's capture file, the compile line and its status line give way to the capturing lines and
// nothing else changes; in bash, javac's errors reach the terminal and the capture, and a failed compile still
// runs nothing.
TEST(Scripts, CompileRunCopiesJavacErrorsForTheEditor)
{
    const testing::TempDir dir;
    ScriptSettings settings = Settings(dir / "jdk");
    // The plain script, without a capture file, is the reference from which the expected captured
    // script is built.
    const auto plain = CompileRunScript(settings, "A.java", "A", "");
    settings.captureFile = dir / "capture/javac-7.txt";
    const auto captured = CompileRunScript(settings, "A.java", "A", "");
    // The compile line is the tool word, two blanks for the empty class-folder option, then
    // "-encoding utf8 A.java". Finding it gives the split point.
    const auto compile = std::find(plain.begin(), plain.end(), ToolWord(settings, "javac") + "  -encoding utf8 A.java");
    ASSERT_NE(compile, plain.end());
    // Everything up to, but not including, the compile line.
    std::vector<std::string> expected(plain.begin(), compile);
    // CompileCommandLines receives the plain compile line, the file name and the capture path, and
    // yields the lines that replace it.
    for (const auto& line : CompileCommandLines(*compile, "A.java", settings.captureFile))
        expected.push_back(line);
    // compile + 2 skips both the compile line and the "javac_status=$?" line after it. The
    // captured lines must therefore set the status themselves for the later if to work unchanged.
    expected.insert(expected.end(), compile + 2, plain.end());
    EXPECT_EQ(captured, expected);

    // This javac prints one error on standard error and fails, so the test can see the text land
    // both in the terminal and in the capture.
    const std::string javac = dir.Write("jdk/bin/javac", "#!/bin/bash\necho 'A.java:1: error: oops' >&2\nexit 1\n");
    std::filesystem::permissions(javac, std::filesystem::perms::owner_all);
    // The capture folder is made here, and the script writes capture/javac-7.txt into it.
    std::filesystem::create_directory(dir / "capture");
    std::string script;
    for (const auto& line : captured)
        script += line + "\n";
    dir.Write("0_compile_run.sh", script);
    // 2>&1 folds standard error into output, so the javac error shows there only if the script
    // lets it reach the terminal.
    const std::string output
        = testing::ShellOutput("cd \"" + dir.Path() + "\" && LC_ALL=C bash 0_compile_run.sh </dev/null 2>&1");
    EXPECT_NE(output.find("A.java:1: error: oops\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Программа не запущена"), std::string::npos);
    // The capture starts with a header: "tolvik-javac" and its NUL (13 bytes), dir.Path() (the
    // folder the script was run from), then NUL, "A.java" and NUL (8 bytes). After the header
    // comes javac's error text as printed.
    EXPECT_EQ(dir.Read("capture/javac-7.txt"),
        std::string("tolvik-javac\0", 13) + dir.Path() + std::string("\0A.java\0", 8) + "A.java:1: error: oops\n");
}

// With the run capture, both run scripts copy the program's standard error for the editor under a header that names
// the source, whatever its name holds; the program still gets its arguments as words and the terminal its output.
TEST(Scripts, RunsCopyStandardErrorForTheEditor)
{
    const std::string hostile = "$(touch marker)";
    const testing::TempDir dir;
    // This java records its arguments, prints "out" on standard output and an exception line on
    // standard error, then fails with 1.
    const std::string java = dir.Write("jdk/bin/java",
        "#!/bin/bash\nprintf '%s\\0' \"$@\" > java.args\necho out; echo 'Exception in thread \"main\" x' >&2; exit "
        "1\n");
    std::filesystem::permissions(java, std::filesystem::perms::owner_all);
    // javac succeeds, so the compile-run script goes on to start java.
    const std::string javac = dir.Write("jdk/bin/javac", "#!/bin/bash\nexit 0\n");
    std::filesystem::permissions(javac, std::filesystem::perms::owner_all);
    std::filesystem::create_directory(dir / "capture");
    ScriptSettings settings = Settings(dir / "jdk");
    settings.runCaptureFile = dir / "capture/run-7.txt";
    // sourceFile is the name the capture header reports. It carries the same $( ) text, to check
    // that the header keeps it literal.
    settings.sourceFile = hostile + ".java";
    // The compile-run script and the run-only script both go through the same checks.
    const std::vector<std::vector<std::string>> scripts
        = {CompileRunScript(settings, hostile + ".java", hostile, ""), FileRunScript(settings, hostile)};
    for (const auto& lines : scripts) {
        // The capture is removed before each script so the second pass cannot succeed on the first
        // one's file. java.args needs no removal, since ">" truncates it.
        std::filesystem::remove(dir / "capture/run-7.txt");
        std::string script;
        for (const auto& line : lines)
            script += line + "\n";
        dir.Write("run.sh", script);
        const std::string output
            = testing::ShellOutput("cd \"" + dir.Path() + "\" && LC_ALL=C bash run.sh </dev/null 2>&1");
        EXPECT_NE(output.find("out\n"), std::string::npos) << output;
        EXPECT_NE(output.find("Exception in thread \"main\" x\n"), std::string::npos) << output;
        // Only the class name, 15 bytes plus NUL, because no java options are set.
        EXPECT_EQ(dir.Read("java.args"), std::string("$(touch marker)\0", 16));
        EXPECT_FALSE(std::filesystem::exists(dir / "marker"));
        // The header is "tolvik-run" plus NUL (11 bytes), then the run folder and the source name,
        // each ending in NUL. Standard error follows alone: "out" went only to the terminal.
        EXPECT_EQ(dir.Read("capture/run-7.txt"),
            std::string("tolvik-run\0", 11) + dir.Path() + std::string(1, '\0') + hostile + ".java"
                + std::string(1, '\0') + "Exception in thread \"main\" x\n");
    }
}

// What a writer refused with: its Russian message, or empty when it wrote its lines.
template <typename Writer> std::string Refusal(Writer write)
{
    // Any exception other than CommandError is not caught here and reaches the test.
    try {
        write();
    } catch (const CommandError& error) {
        return error.what();
    }
    return "";
}

// Hostile names of the pupil's files: each reaches javac, java or jdeps as a name, never as an option, or is
// refused before any line is composed, with a message that says to rename the file.
TEST(Scripts, HostileNames)
{
    // An empty javacWord means CompileRunScript must refuse, and an empty javaWord means
    // FileRunScript must refuse. A file name starting with "-" or "@" gets "./" in front, while a
    // class name starting with either is refused. Inside a package such names start with the
    // package and pass. Line breaks, carriage returns and control bytes are refused in any part,
    // the package included.
    const struct {
        const char* kind;
        std::string fileName;
        std::string className; // qualified
        std::string javacWord; // the last word of the javac line; empty: refused
        std::string javaWord; // the last word of the run line; empty: refused
    } cases[] = {
        {"leading -, in a package", "-J-javaagent:agent.jar=.java",
            "p.-J-javaagent:agent.jar=", "./-J-javaagent:agent.jar=.java", "p.-J-javaagent:agent.jar="},
        {"leading -, no package", "-version.java", "-version", "", ""},
        {"leading - from the package line", "Main.java", "-javaagent:agent.jar=.Main", "", ""},
        {"leading @, in a package", "@args.java", "p.@args", "./@args.java", "p.@args"},
        {"leading @, no package", "@args.java", "@args", "", ""},
        {"line break", "Main\nClass-Path: evil.jar.java", "Main\nClass-Path: evil.jar", "", ""},
        {"carriage return", "Main\r.java", "Main\r", "", ""},
        {"control character", "Ma\x01in.java", "Ma\x01in", "", ""},
        {"control character in the package", "Main.java", "a\x1b.Main", "", ""},
        {"blank", "My Main.java", "My Main", "'My Main.java'", "'My Main'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> compileRun;
        // The lambda stores the lines by reference, so after a refusal compileRun stays empty.
        const std::string compileRefusal
            = Refusal([&] { compileRun = CompileRunScript(Settings(""), c.fileName, c.className, ""); });
        std::vector<std::string> fileRun;
        const std::string runRefusal = Refusal([&] { fileRun = FileRunScript(Settings(""), c.className); });
        // A refused class name also refuses the compile script, as the third row shows with an
        // ordinary file name.
        if (c.javacWord.empty()) {
            EXPECT_NE(compileRefusal.find("Переименуйте файл"), std::string::npos) << compileRefusal;
        } else {
            EXPECT_EQ(compileRefusal, "");
            // ASSERT stops the row before the indexing below could read past a shorter vector. 27
            // lines is the script without version blocks, with javac at index 8 and java at index
            // 17.
            ASSERT_EQ(compileRun.size(), 27u);
            EXPECT_EQ(compileRun[8], "javac  -encoding utf8 " + c.javacWord);
            EXPECT_EQ(compileRun[17], "java  " + c.javaWord);
        }
        if (c.javaWord.empty()) {
            EXPECT_NE(runRefusal.find("Переименуйте файл"), std::string::npos) << runRefusal;
        } else {
            EXPECT_EQ(runRefusal, "");
            // The run-only script without its version block has 15 lines, with java at index 8.
            ASSERT_EQ(fileRun.size(), 15u);
            EXPECT_EQ(fileRun[8], "java  " + c.javaWord);
        }
    }

    // jdeps gets a class-file path. "./" goes before a path whose first character is "-" or "@",
    // even when that part is a folder, as in "-p/Main.class". "p/-x.class" already starts with a
    // letter and stays as it is. A line break or control byte is refused.
    const std::pair<std::string, std::string> classFiles[] = {
        {"-J-javaagent:agent.jar=.class", "jdeps ./-J-javaagent:agent.jar=.class"},
        {"-p/Main.class", "jdeps ./-p/Main.class"},
        {"@args.class", "jdeps ./@args.class"},
        {"p/-x.class", "jdeps p/-x.class"},
        {"My Main.class", "jdeps 'My Main.class'"},
        {"Main\nClass-Path: evil.jar.class", ""},
        {"Ma\x7fin.class", ""},
    };
    for (const auto& [classFile, toolLine] : classFiles) {
        SCOPED_TRACE(classFile);
        std::vector<std::string> lines;
        const std::string refusal = Refusal([&] { lines = JdepsScript(Settings(""), classFile); });
        if (toolLine.empty()) {
            EXPECT_NE(refusal.find("Переименуйте файл"), std::string::npos) << refusal;
        } else {
            // The refusal text is printed if a path expected to pass was refused. A passing script
            // has 9 lines, with the tool line at index 4.
            ASSERT_EQ(lines.size(), 9u) << refusal;
            EXPECT_EQ(lines[4], toolLine);
        }
    }
}

// The compile script run by bash against stand-in javac and java that record their arguments: names that start
// with "-" or "@" or hold blanks arrive as one argument each, and none of them starts with "-" or "@".
TEST(Scripts, ToolsGetHostileNamesAsNames)
{
    const struct {
        std::string fileName;
        std::string className;
        std::string javacFile;
    } cases[] = {
        {"-J-javaagent:agent.jar=.java", "p.-J-javaagent:agent.jar=", "./-J-javaagent:agent.jar=.java"},
        {"@args.java", "p.@args", "./@args.java"},
        {"My Main.java", "p.My Main", "My Main.java"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const testing::TempDir dir;
        for (const char* tool : {"javac", "java"}) {
            // No exit line: each tool ends with printf's status, so javac succeeds and java runs.
            const std::string file = dir.Write(std::string("jdk/bin/") + tool,
                "#!/bin/bash\nprintf '%s\\0' \"$@\" > " + std::string(tool) + ".args\n");
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        }
        std::string script;
        // The class-folder option "-d ./" puts two more arguments ahead of "-encoding".
        for (const auto& line : CompileRunScript(Settings(dir / "jdk"), c.fileName, c.className, "-d ./"))
            script += line + "\n";
        dir.Write("0_compile_run.sh", script);
        // Standard output is discarded; only the recorded arguments are checked.
        testing::RunShell("cd \"" + dir.Path() + "\" && bash 0_compile_run.sh </dev/null >/dev/null");
        const std::string nul(1, '\0');
        // "My Main.java" starts with a letter and gets no "./"; its blank stays inside one
        // argument.
        EXPECT_EQ(
            dir.Read("javac.args"), "-d" + nul + "./" + nul + "-encoding" + nul + "utf8" + nul + c.javacFile + nul);
        // java receives the qualified class name alone. The name is unchanged even with its "-",
        // "@" or blank, since it begins with "p.".
        EXPECT_EQ(dir.Read("java.args"), c.className + nul);
    }
}

} // namespace
} // namespace tolvik
