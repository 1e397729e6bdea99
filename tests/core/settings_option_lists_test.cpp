// The option pick lists of the settings window, built in and shipped in the program folder: an empty choice
// first, the useful items, and none that stops every program, checked with the real JDK when there is one.
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "running/process_launcher.h"
#include "foundation/program_lookup.h"
#include "settings/config.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/option_lists.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace tolvik {
namespace {

using Words = std::vector<std::string>;

// The lines of a file delivered in the program folder, read as the settings window reads it.
Words Shipped(const char* fileName)
{
    const auto data = std::filesystem::path(TOLVIK_SOURCE_DIR) / "data";
    const auto lines = ReadLinesIfPresent((data / fileName).string());
    EXPECT_TRUE(lines.has_value()) << fileName << " is not in data/";
    return lines.value_or(Words{});
}

// The words of an option line, as bash splits them in the generated scripts.
Words WordsOf(const std::string& line)
{
    std::istringstream in(line);
    Words words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

struct OptionList {
    std::string name;
    Words items;
    bool forJavac;
};

std::vector<OptionList> EveryList()
{
    return {
        {"built-in java", BuiltInJavaOptions(), false},
        {"built-in javac", BuiltInJavacOptions(), true},
        {kJavaOptionsFile, Shipped(kJavaOptionsFile), false},
        {kJavacOptionsFile, Shipped(kJavacOptionsFile), true},
    };
}

TEST(SettingsOptionLists, EmptyChoiceFirstAndNoWordThatEndsTheTool)
{
    // Each of these makes java or javac print something and end without running or compiling the program.
    const std::set<std::string> stoppers
        = {"--version", "-version", "--help", "-help", "-h", "-?", "--help-extra", "-X", "--full-version",
            "-fullversion", "--dry-run", "--list-modules", "--describe-module", "--validate-modules"};
    for (const OptionList& list : EveryList()) {
        SCOPED_TRACE(list.name);
        ASSERT_FALSE(list.items.empty());
        EXPECT_EQ(list.items.front(), ""); // choosing it empties the field
        EXPECT_EQ(std::set<std::string>(list.items.begin(), list.items.end()).size(), list.items.size());
        for (const std::string& item : list.items) {
            for (const std::string& word : WordsOf(item))
                EXPECT_EQ(stoppers.count(word), 0u) << item;
            // javac takes a preview feature only together with the release it belongs to.
            if (list.forJavac && item.find("--enable-preview") != std::string::npos) {
                EXPECT_NE(item.find("--release"), std::string::npos) << item;
            }
        }
    }
}

TEST(SettingsOptionLists, ShippedListsOfferTheUsefulOptions)
{
    const std::string javaFx = "--module-path /usr/share/openjfx/lib --add-modules javafx.controls,javafx.fxml";
    const Words java = Shipped(kJavaOptionsFile);
    const Words javac = Shipped(kJavacOptionsFile);
    for (const std::string& item : {std::string("-Dfile.encoding=UTF-8"), javaFx})
        EXPECT_NE(std::find(java.begin(), java.end(), item), java.end()) << item;
    for (const std::string& item : {std::string("-Xlint:all"), javaFx})
        EXPECT_NE(std::find(javac.begin(), javac.end(), item), javac.end()) << item;
}

class SettingsOptionListsWithJdkTest : public ::testing::Test {
protected:
    testing::TempDir folder;

    void SetUp() override
    {
        if (!IsInstalled("javac") || !IsInstalled("java"))
            GTEST_SKIP() << "no JDK on the PATH: the options cannot be tried here";
        WriteFileSafely(folder / "Привет.java",
            "public class Привет {\n"
            "    public static void main(String[] args) {\n"
            "        assert args.length == 0;\n"
            "        System.out.println(\"программа работает\");\n"
            "    }\n"
            "}\n");
    }

    static bool Available(const std::string& item)
    {
        // The JavaFX items need the openjfx package; without it they are meant for another machine.
        return item.find("/usr/share/openjfx/lib") == std::string::npos
            || std::filesystem::is_directory("/usr/share/openjfx/lib");
    }
};

TEST_F(SettingsOptionListsWithJdkTest, EveryItemLetsAProgramCompileAndRun)
{
    const auto run = [&](Words argv) { return testing::RunTool(argv, {folder.Path(), "", true, true}); };
    const testing::ToolResult plain = run({"javac", "-encoding", "utf8", "-d", "plain", "Привет.java"});
    ASSERT_EQ(plain.status, 0) << plain.output;
    for (const OptionList& list : EveryList()) {
        for (const std::string& item : list.items) {
            if (!Available(item))
                continue;
            SCOPED_TRACE(list.name + ": " + item);
            if (list.forJavac) {
                // As the compile line of the scripts has it: the encoding, then the chosen options.
                Words argv = {"javac", "-encoding", "utf8"};
                for (const std::string& word : WordsOf(item))
                    argv.push_back(word);
                std::filesystem::remove_all(folder / "out");
                argv.insert(argv.end(), {"-d", "out", "Привет.java"});
                const testing::ToolResult result = run(argv);
                EXPECT_EQ(result.status, 0) << result.output;
                EXPECT_TRUE(FileExists(folder / "out/Привет.class"));
            } else {
                Words argv = {"java"};
                for (const std::string& word : WordsOf(item))
                    argv.push_back(word);
                argv.insert(argv.end(), {"-cp", "plain", "Привет"});
                const testing::ToolResult result = run(argv);
                EXPECT_EQ(result.status, 0) << result.output;
                EXPECT_NE(result.output.find("программа работает"), std::string::npos) << result.output;
            }
        }
    }
}

} // namespace
} // namespace tolvik
