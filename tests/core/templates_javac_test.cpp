// Every built-in Java text that is a whole program compiles with the real javac; the console programs among
// them also run. Skipped when no javac is on the PATH.
#include "editing/documents.h"
#include "foundation/file_queries.h"
#include "foundation/program_lookup.h"
#include "foundation/safe_save.h"
#include "running/process_launcher.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "templates/file_templates.h"
#include "templates/project_examples.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::TempDir;

const char* const kJavaFxModules[] = {"--module-path", "/usr/share/openjfx/lib", "--add-modules", "javafx.controls"};

struct JavaProgram {
    std::string className;
    std::string text;
};

using RunResult = testing::ToolResult;

// Runs `argv` in `folder` with `input`, in a UTF-8 locale so that Cyrillic file names and texts pass through the
// JDK unchanged.
RunResult RunTool(const std::vector<std::string>& argv, const std::string& folder, const std::string& input = "")
{
    return testing::RunTool(argv, {folder, input, true, true});
}

std::string TextOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool UsesJavaFx(const std::string& text)
{
    return text.find("import javafx.") != std::string::npos;
}

// The console class as delivered with the program, from the source tree.
std::string DeliveredConsoleClass()
{
    const auto root = std::filesystem::path(TOLVIK_SOURCE_DIR);
    return ReadFileBytes((root / "data" / "class" / "Консоль.java").string());
}

// Writes every program to `folder` under its class's name and compiles them all in one javac run.
RunResult Compile(const std::vector<JavaProgram>& programs, const std::string& folder, bool javaFx)
{
    std::vector<std::string> argv = {"javac", "-encoding", "UTF-8", "-d", "classes"};
    if (javaFx)
        argv.insert(argv.end(), std::begin(kJavaFxModules), std::end(kJavaFxModules));
    for (const JavaProgram& program : programs) {
        WriteFileSafely(folder + "/" + program.className + ".java", program.text);
        argv.push_back(program.className + ".java");
    }
    return RunTool(argv, folder);
}

class TemplatesJavacTest : public ::testing::Test {
protected:
    TempDir folder;

    void SetUp() override
    {
        if (!IsInstalled("javac"))
            GTEST_SKIP() << "javac is not on the PATH: the Java texts cannot be compiled here";
    }
};

TEST_F(TemplatesJavacTest, EveryWholeProgramCompiles)
{
    std::vector<JavaProgram> plain;
    std::vector<JavaProgram> javaFx;
    const auto add = [&](const std::string& className, const std::string& text) {
        (UsesJavaFx(text) ? javaFx : plain).push_back({className, text});
    };
    for (const FileTemplate& entry : FileTemplates())
        add(entry.className, TextOf(entry.lines));
    for (const ProjectExample& example : ProjectExamples())
        add(example.className, TextOf(example.lines));
    add("First", TextOf(std::vector<std::string>(std::begin(kFirstJavaTemplate), std::end(kFirstJavaTemplate))));
    add("Консоль", DeliveredConsoleClass());
    ASSERT_EQ(javaFx.size(), 2u);
    EXPECT_EQ(javaFx[0].className, "HelloWorldApplicationFX");
    EXPECT_EQ(javaFx[1].className, "TextExample");

    const struct {
        const char* subfolder;
        const std::vector<JavaProgram>& programs;
        bool javaFx;
    } batches[] = {{"plain", plain, false}, {"javafx", javaFx, true}};
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.subfolder);
        const std::string where = folder / batch.subfolder;
        std::filesystem::create_directories(where);
        const RunResult result = Compile(batch.programs, where, batch.javaFx);
        EXPECT_EQ(result.status, 0) << result.output;
        for (const JavaProgram& program : batch.programs)
            EXPECT_TRUE(FileExists(where + "/classes/" + program.className + ".class")) << program.className;
        // The applet's deprecation is the only warning allowed.
        std::istringstream output(result.output);
        for (std::string line; std::getline(output, line);) {
            if (line.find("warning:") != std::string::npos) {
                EXPECT_EQ(line.rfind("BasicAppletExample.java:", 0), 0u) << line;
            }
        }
    }
}

TEST_F(TemplatesJavacTest, ConsoleTemplatesRun)
{
    const auto& io = FindFileTemplate(NewFileTemplate::InputOutput);
    const auto& sum = FindFileTemplate(NewFileTemplate::Sum);
    const RunResult compiled
        = Compile({{io.className, TextOf(io.lines)}, {sum.className, TextOf(sum.lines)}}, folder.Path(), false);
    ASSERT_EQ(compiled.status, 0) << compiled.output;

    folder.Write("input.txt", "2 3\n");
    const RunResult fromFiles = RunTool({"java", "-cp", "classes", "Main"}, folder.Path());
    EXPECT_EQ(fromFiles.status, 0) << fromFiles.output;
    EXPECT_EQ(folder.Read("output.txt"), "5\n");

    const RunResult fromConsole = RunTool({"java", "-cp", "classes", "Sum"}, folder.Path(), "2 3\n");
    EXPECT_EQ(fromConsole.status, 0) << fromConsole.output;
    EXPECT_EQ(fromConsole.output, "5\n");
}

TEST_F(TemplatesJavacTest, ConsoleClassServesAProgramInTheSameFolder)
{
    const std::string pupil
        = "public class Задача {\n"
          "    public static void main(String[] args) {\n"
          "        int a = Консоль.читатьЦелое(\"a: \");\n"
          "        double x = Консоль.читатьДробное(\"x: \");\n"
          "        String слово = Консоль.читатьСлово(\"слово: \");\n"
          "        String строка = Консоль.читатьСтроку(\"строка: \");\n"
          "        Консоль.вывести(\"[\", a + 1, \"|\", x * 2, \"|\", слово, \"|\", строка, \"]\");\n"
          "        Консоль.пауза();\n"
          "    }\n"
          "}\n";
    const RunResult compiled = Compile({{"Консоль", DeliveredConsoleClass()}, {"Задача", pupil}}, folder.Path(), false);
    ASSERT_EQ(compiled.status, 0) << compiled.output;

    // A word where a number belongs is explained and asked again; a decimal comma is accepted.
    const RunResult run
        = RunTool({"java", "-cp", "classes", "Задача"}, folder.Path(), "семь\n41\n1,25 кот\nвсё остальное\n\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("«семь» — не целое число"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[42|2.5|кот|всё остальное]"), std::string::npos) << run.output;

    // Input that ends too early is reported in words, not as a bare Scanner exception.
    const RunResult early = RunTool({"java", "-cp", "classes", "Задача"}, folder.Path(), "1\n");
    EXPECT_NE(early.status, 0);
    EXPECT_NE(early.output.find("Ввод закончился"), std::string::npos) << early.output;
}

} // namespace
} // namespace tolvik
