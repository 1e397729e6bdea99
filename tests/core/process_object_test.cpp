// Process objects: what a command line or program becomes, terminal wrapping and choice, the errors of a start.
#include "app/command_error.h"
#include "running/process_object.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

class NoLauncher : public ProcessLauncher {
public:
    void Launch(const LaunchRequest&, const std::function<void()>&) override { FAIL() << "nothing should start"; }
};

// A PATH folder with stand-ins for the programs and terminals, x-terminal-emulator linked to terminator.
class FakePath {
public:
    FakePath()
    {
        for (const char* name : {"chmod", "java", "xterm", "konsole", "gnome-terminal", "mate-terminal",
                 "xfce4-terminal", "terminator", "lxterminal", "urxvt", "gnome-terminal.wrapper", "mystery-term"}) {
            const std::string file = dir.Write(std::string("bin/") + name, "#!/bin/sh\n");
            chmod(file.c_str(), 0755);
        }
        std::filesystem::create_symlink(dir / "bin/terminator", dir / "bin/x-terminal-emulator");
        std::filesystem::create_symlink("urxvt", dir / "bin/rxvt");
    }
    std::string Bin(const std::string& name) const { return dir / ("bin/" + name); }
    std::string Path() const { return dir / "bin"; }

private:
    testing::TempDir dir;
};

TEST(ProcessObject, ArgumentsFromCommandLineOrProgram)
{
    FakePath path;
    NoLauncher launcher;
    TerminalChooser terminals([](const std::string& name) { return name == "xterm"; });
    ProcessObject plain({true, false}, launcher, terminals);

    plain.SetCommandLine("chmod 755 0_compile_run.sh");
    EXPECT_EQ(
        plain.Arguments("", path.Path()), (std::vector<std::string>{path.Bin("chmod"), "755", "0_compile_run.sh"}));
    plain.SetProgram(path.Bin("java"), {"-jar", "/home/u/my dir/Calc.jar"});
    EXPECT_EQ(plain.Arguments("", path.Path()),
        (std::vector<std::string>{path.Bin("java"), "-jar", "/home/u/my dir/Calc.jar"}));

    const struct {
        std::string error;
        std::string commandLine;
    } failures[] = {
        {"Cannot execute empty command-line", ""},
        {"Cannot execute empty command-line", " \t\"\" "},
        {"Executable not found: \"no-such-tool\"", "no-such-tool --version"},
    };
    for (const auto& failure : failures) {
        plain.SetCommandLine(failure.commandLine);
        try {
            plain.Arguments("", path.Path());
            ADD_FAILURE() << failure.commandLine;
        } catch (const CommandError& error) {
            EXPECT_EQ(error.what(), failure.error);
        }
    }
}

TEST(ProcessObject, EachTerminalGetsItsLaunchForm)
{
    FakePath path;
    NoLauncher launcher;
    TerminalChooser terminals([&](const std::string& name) { return !FindExecutable(name, path.Path()).empty(); });
    ProcessObject console({false, true}, launcher, terminals);
    // A script run and a program whose arguments hold a blank, $, ' and Cyrillic letters: always separate words.
    const std::vector<std::string> script{"bash", "/home/u/Мои задачи/0_compile_run.sh"};
    const std::vector<std::string> program{"javac", "-encoding", "utf8", "/tmp/a $b 'c'/Привет.java"};
    const struct {
        std::string terminal;
        std::vector<std::string> form; // between the terminal and the command
    } cases[] = {
        {"xterm", {"-e"}},
        {"konsole", {"-e"}},
        {"urxvt", {"-e"}},
        {"rxvt", {"-e"}}, // a link: keyed by what it resolves to
        {"lxterminal", {"--no-remote", "-e"}},
        {"gnome-terminal", {"--wait", "--"}},
        {"mate-terminal", {"--disable-factory", "-x"}},
        {"xfce4-terminal", {"--disable-server", "-x"}},
        {"terminator", {"-u", "-x"}},
        {"x-terminal-emulator", {"-u", "-x"}}, // resolves to terminator
        {"gnome-terminal.wrapper", {"-e"}},
        {"mystery-term", {"-e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        console.SetTerminalProgram(c.terminal);
        for (const auto& words : {script, program}) {
            console.SetProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
            std::vector<std::string> expected{path.Bin(c.terminal)};
            expected.insert(expected.end(), c.form.begin(), c.form.end());
            expected.insert(expected.end(), words.begin(), words.end());
            EXPECT_EQ(console.Arguments("", path.Path()), expected);
        }
    }

    // Without a configured terminal the chosen one goes through the same table.
    console.SetTerminalProgram("");
    console.SetCommandLine("jshell");
    EXPECT_EQ(console.Arguments("", path.Path()),
        (std::vector<std::string>{path.Bin("x-terminal-emulator"), "-u", "-x", "jshell"}));
    ProcessObject missing({false, true}, launcher, terminals);
    missing.SetTerminalProgram("no-such-terminal");
    missing.SetCommandLine("jshell");
    EXPECT_THROW(missing.Arguments("", path.Path()), CommandError);
}

TEST(TerminalChooser, DesktopSessionThenFirstKnownOnThePath)
{
    const struct {
        std::string session;
        std::vector<std::string> installed;
        std::string chosen; // empty: none found
    } cases[] = {
        {"plasma-kde", {"konsole", "xterm"}, "konsole"},
        {"KDE", {"xterm"}, "xterm"},
        {"gnome", {"gnome-terminal", "x-terminal-emulator"}, "gnome-terminal"},
        {"gnome-xorg", {"gnome-terminal", "xterm"}, "xterm"},
        {"windowmaker", {"wterm", "xterm"}, "wterm"},
        {"xfce", {"xfce4-terminal", "x-terminal-emulator"}, "xfce4-terminal"},
        {"", {"rxvt", "xfce4-terminal"}, "rxvt"},
        {"lxde", {"x-terminal-emulator", "xterm"}, "x-terminal-emulator"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        int asked = 0;
        TerminalChooser chooser([&](const std::string& name) {
            ++asked;
            return std::find(c.installed.begin(), c.installed.end(), name) != c.installed.end();
        });
        if (c.chosen.empty()) {
            try {
                chooser.Choose(c.session);
                FAIL();
            } catch (const CommandError& error) {
                EXPECT_STREQ(error.what(), "Could not detect X-Terminal program");
            }
            continue;
        }
        EXPECT_EQ(chooser.Choose(c.session), c.chosen);
        const int askedOnce = asked;
        EXPECT_EQ(chooser.Choose("kde"), c.chosen); // remembered
        EXPECT_EQ(asked, askedOnce);
    }
}

TEST(ProcessLauncher, FindExecutableOnThePath)
{
    testing::TempDir dir;
    const std::string tool = dir.Write("bin/tool", "#!/bin/sh\n");
    chmod(tool.c_str(), 0755);
    dir.Write("bin/notexec", "");
    std::filesystem::create_directory(dir / "bin/folder");
    const std::string path = "/nonexistent:" + dir / "bin";
    EXPECT_EQ(FindExecutable("tool", path), dir / "bin/tool");
    EXPECT_EQ(FindExecutable(tool, ""), tool);
    EXPECT_EQ(FindExecutable("notexec", path), "");
    EXPECT_EQ(FindExecutable("folder", path), "");
    EXPECT_EQ(FindExecutable("missing", path), "");
    EXPECT_EQ(FindExecutable("", path), "");
}

TEST(ProcessLauncher, StartsWaitsAndReports)
{
    testing::TempDir dir;
    PosixLauncher launcher;
    int calls = 0;
    const std::string marker = dir / "done";
    launcher.Launch(
        {{"/bin/sh", "-c", "sleep 0.2; echo out; echo err >&2; touch '" + marker + "'"}, true, true}, [&] { ++calls; });
    EXPECT_TRUE(std::filesystem::exists(marker)); // waited until it ended
    EXPECT_GT(calls, 0);

    // Not waited for: it runs on and is not left as a zombie child of ours.
    const std::string later = dir / "later";
    launcher.Launch({{"/bin/sh", "-c", "sleep 0.3; touch '" + later + "'"}, false, true}, nullptr);
    EXPECT_FALSE(std::filesystem::exists(later));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1); // no children at all
    for (int i = 0; i < 1000 && !std::filesystem::exists(later); ++i)
        usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(later));

    EXPECT_THROW(launcher.Launch({{dir / "missing"}, true, true}, nullptr), CommandError);
    EXPECT_THROW(launcher.Launch({{}, false, false}, nullptr), CommandError);
}

TEST(ProcessObject, MissingProgramIsReportedByName)
{
    NoLauncher launcher;
    TerminalChooser terminals([](const std::string&) { return false; });
    ProcessObject object({true, false}, launcher, terminals);
    object.SetCommandLine("no-such-program-here --version");
    try {
        object.Execute();
        FAIL();
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "Executable not found: \"no-such-program-here\"");
    }
    ProcessObject console({false, true}, launcher, terminals);
    console.SetCommandLine("x");
    EXPECT_THROW(console.Execute(), CommandError);
}

} // namespace
} // namespace tolvik
