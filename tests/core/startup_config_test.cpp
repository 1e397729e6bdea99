// The application state at start (command line, executable folder, jdk.ini or jdk folder) and jdk.ini writing.
#include "settings/config.h"
#include "settings/config_places.h"
#include "settings/startup.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

// The six jdk.ini values as plain strings in file line order, so one EXPECT_EQ compares a whole
// start state and a failure prints every value at once.
struct Settings {
    std::string jdkDir, terminal, javaOptions, showJavac, showJava, javacOptions;
};

// The two show flags stay the words that were read, so a file line "TRUE" is compared as the word
// "TRUE", not as a boolean.
Settings SettingsOf(const AppState& s)
{
    return {s.JdkDir, s.TerminalName, s.JavaOptions, s.ShowJavacVersion, s.ShowJavaVersion, s.JavacOptions};
}

bool operator==(const Settings& a, const Settings& b)
{
    return a.jdkDir == b.jdkDir && a.terminal == b.terminal && a.javaOptions == b.javaOptions
        && a.showJavac == b.showJavac && a.showJava == b.showJava && a.javacOptions == b.javacOptions;
}

// The "|" separators make blanks visible in a failure: the "blanks kept" case prints as "[
// /opt/jdk |||false|false|]".
std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << "[" << s.jdkDir << "|" << s.terminal << "|" << s.javaOptions << "|" << s.showJavac << "|"
               << s.showJava << "|" << s.javacOptions << "]";
}

// Each case gets a fresh program folder. As the cases expect, lines past the sixth are ignored,
// missing lines read as "" for texts and "false" for both flags, the CR of a CR LF end is dropped,
// blanks around values stay, and an existing jdk.ini wins over a jdk folder beside it.
TEST(Startup, SettingsFromJdkIniOrJdkFolder)
{
    const struct {
        const char* name;
        const char* jdkIni; // nullptr: no jdk.ini
        bool jdkFolder;
        Settings expected;
    } cases[] = {
        {"six lines", "/opt/jdk\nxterm\n-Xmx1g\ntrue\nfalse\n-g\n", false,
            {"/opt/jdk", "xterm", "-Xmx1g", "true", "false", "-g"}},
        {"CR LF ends", "/opt/jdk\r\nxterm\r\n\r\ntrue\r\ntrue\r\n\r\n", false,
            {"/opt/jdk", "xterm", "", "true", "true", ""}},
        {"seven lines", "a\nb\nc\nfalse\nfalse\nf\nseventh\n", false, {"a", "b", "c", "false", "false", "f"}},
        {"TRUE kept as written", "\n\n\nTRUE\nyes\n\n", false, {"", "", "", "TRUE", "yes", ""}},
        {"blanks kept", " /opt/jdk \n", false, {" /opt/jdk ", "", "", "false", "false", ""}},
        {"three lines", "/j\nkonsole\n-ea\n", false, {"/j", "konsole", "-ea", "false", "false", ""}},
        {"empty file", "", false, {"", "", "", "false", "false", ""}},
        {"jdk.ini wins over the folder", "\nxterm\n\nfalse\nfalse\n\n", true, {"", "xterm", "", "false", "false", ""}},
        {"jdk folder", nullptr, true, {"@jdk", "", "", "false", "false", ""}},
        {"nothing", nullptr, false, {"", "", "", "false", "false", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir program;
        if (c.jdkIni)
            program.Write("jdk.ini", c.jdkIni);
        if (c.jdkFolder)
            std::filesystem::create_directory(program / "jdk");
        // The three parts are the executable path, the arguments and the current folder; the
        // executable is never created here, yet the jdk.ini beside it is found.
        const AppState state = PrepareAppState({program / "tolvik-mini-exp", {}, "/tmp"});
        Settings expected = c.expected;
        // "@jdk" marks the case whose expected path is the temporary jdk folder, known only at run
        // time.
        if (expected.jdkDir == "@jdk")
            expected.jdkDir = program / "jdk";
        EXPECT_EQ(SettingsOf(state), expected);
        EXPECT_EQ(state.AppDir, program.Path() + "/");
    }
}

// As the cases expect, a relative argument is resolved against the current folder and normalised,
// so "./src/../Main.java" in "/home/u" gives "/home/u/Main.java". WorkDir is the file's folder
// with "/" appended ("//" for "/Main.java"), or the current folder plus "/" with no argument;
// later arguments are ignored.
TEST(Startup, CurrentFileAndItsFolder)
{
    const struct {
        std::vector<std::string> args;
        std::string cwd, currentFile, workDir;
    } cases[] = {
        {{"/home/u/work/Main.java"}, "/tmp", "/home/u/work/Main.java", "/home/u/work/"},
        {{"Main.java"}, "/home/u/work", "/home/u/work/Main.java", "/home/u/work/"},
        {{"./src/../Main.java"}, "/home/u", "/home/u/Main.java", "/home/u/"},
        {{"/Main.java"}, "/tmp", "/Main.java", "//"},
        {{}, "/home/u/work", "", "/home/u/work/"},
        {{"A.java", "ignored"}, "/w", "/w/A.java", "/w/"},
    };
    for (const auto& c : cases) {
        const AppState state = PrepareAppState({"/opt/tolvik/tolvik-mini-exp", c.args, c.cwd});
        EXPECT_EQ(state.CurrentFile, c.currentFile);
        EXPECT_EQ(state.WorkDir, c.workDir);
        EXPECT_EQ(state.AppDir, "/opt/tolvik/");
    }
    const AppState state = PrepareAppState({"/opt/tolvik/tolvik-mini-exp", {}, "/"});
    EXPECT_EQ(state.KeywordFile, "key_java.ini");
    // The project's version, which the Debian package carries too.
    EXPECT_EQ(state.VersionText, std::string("Версия: ") + TOLVIK_VERSION);
    EXPECT_FALSE(state.ProgramFolderShared);
    // Only the executable's folder differs: under /usr/lib/tolvik-mini the program folder counts
    // as shared, under /opt/tolvik it does not.
    EXPECT_TRUE(PrepareAppState({"/usr/lib/tolvik-mini/tolvik-mini-exp", {}, "/"}).ProgramFolderShared);
    EXPECT_EQ(state.BinSubdir, "/bin/");
    EXPECT_EQ(state.CompileRunScript, "0_compile_run.sh");
    // IsOn accepts exactly "true": another letter case or a trailing blank reads as off.
    EXPECT_TRUE(IsOn("true"));
    EXPECT_FALSE(IsOn("TRUE"));
    EXPECT_FALSE(IsOn("true "));
    EXPECT_TRUE(IsOn(SwitchWord(true)));
    EXPECT_FALSE(IsOn(SwitchWord(false)));
}

// Every line, the last empty one too, ends with LF; a default config gives empty texts and "false"
// for both flags.
TEST(Config, JdkIniIsSixLinesEachEndedByLf)
{
    EXPECT_EQ(ComposeJdkIni({"/opt/jdk", "xterm", "-ea", true, false, ""}), "/opt/jdk\nxterm\n-ea\ntrue\nfalse\n\n");
    EXPECT_EQ(ComposeJdkIni({}), "\n\n\nfalse\nfalse\n\n");

    // What is written reads back to the same values.
    TempDir program;
    program.Write("jdk.ini", ComposeJdkIni({"/j d k", "mate-terminal", "-Dx=1", false, true, "-Xlint"}));
    const AppState state = PrepareAppState({program / "exe", {}, "/"});
    EXPECT_EQ(SettingsOf(state), (Settings{"/j d k", "mate-terminal", "-Dx=1", "false", "true", "-Xlint"}));
}

// The state is prepared before the class_key files exist, so the later results show that both
// lists are read when called; with no files the class selector has no value at all.
TEST(Config, WordListsAtStart)
{
    TempDir program;
    AppState state = PrepareAppState({program / "exe", {}, "/"});
    EXPECT_TRUE(StartupCompletionWords(state).empty());
    EXPECT_FALSE(ClassSelectorItems(state).has_value());

    program.Write("class_key/key_java.ini", "for\nfor\n\nSystem.out.println();\r\n");
    program.Write("class_key/main.ini", "\nString \nMath\n");
    // Lines come back as written: the duplicate, the empty line and the trailing blank stay, and
    // only the CR of a CR LF end is dropped.
    EXPECT_EQ(StartupCompletionWords(state), (std::vector<std::string>{"for", "for", "", "System.out.println();"}));
    EXPECT_EQ(ClassSelectorItems(state), (std::vector<std::string>{"", "String ", "Math"}));
    EXPECT_EQ(ConfigFileToRead(state, ClassKeyName(state, "String .ini")), program.Path() + "/class_key/String .ini");
}

} // namespace
} // namespace tolvik
