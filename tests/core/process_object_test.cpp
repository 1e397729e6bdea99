// Process objects: what a command line or program becomes, terminal wrapping and choice, the errors of a start.
#include "foundation/command_error.h"
#include "foundation/program_lookup.h"
#include "running/process_object.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

// Only the words a ProcessObject would start are checked here, so any real start fails the test.
class NoLauncher : public ProcessLauncher {
public:
    void Launch(const LaunchRequest&) override { FAIL() << "nothing should start"; }
};

// A PATH folder with stand-ins for the programs and terminals (all of them unless `names` are given),
// x-terminal-emulator linked to xfce4-terminal.wrapper as on an XFCE desktop.
class FakePath {
public:
    explicit FakePath(
        std::vector<std::string> names = {"chmod", "java", "xterm", "uxterm", "lxterm", "koi8rxterm", "konsole",
            "gnome-terminal", "mate-terminal", "xfce4-terminal", "terminator", "lxterminal", "urxvt",
            "gnome-terminal.wrapper", "mate-terminal.wrapper", "xfce4-terminal.wrapper", "mystery-term"})
    {
        // Each name becomes an executable shell script, so a PATH lookup finds it but it does
        // nothing.
        for (const auto& name : names) {
            const std::string file = dir.Write("bin/" + name, "#!/bin/sh\n");
            chmod(file.c_str(), 0755);
        }
        // An absolute link to the wrapper. rxvt below is a relative link inside the same folder,
        // so each terminal is matched by what its link resolves to.
        std::filesystem::create_symlink(dir / "bin/xfce4-terminal.wrapper", dir / "bin/x-terminal-emulator");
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
    // Only xterm counts as installed, but with {true, false} no terminal wraps the words, as the
    // expected arguments show.
    TerminalChooser terminals([](const std::string& name) { return name == "xterm"; });
    ProcessObject plain({true, false}, launcher, terminals);

    // A command line is split into words, and its first word is replaced by its full path found in
    // the given PATH folder.
    plain.SetCommandLine("chmod 755 0_compile_run.sh");
    EXPECT_EQ(
        plain.Arguments("", path.Path()), (std::vector<std::string>{path.Bin("chmod"), "755", "0_compile_run.sh"}));
    // SetProgram keeps the given words as they are, so "/home/u/my dir/Calc.jar" stays one word.
    plain.SetProgram(path.Bin("java"), {"-jar", "/home/u/my dir/Calc.jar"});
    EXPECT_EQ(plain.Arguments("", path.Path()),
        (std::vector<std::string>{path.Bin("java"), "-jar", "/home/u/my dir/Calc.jar"}));

    const struct {
        std::string error;
        std::string commandLine;
    } failures[] = {
        {"Cannot execute empty command-line", ""},
        {"Cannot execute empty command-line", " \t\"\" "},
        {"Программа «no-such-tool» не найдена. Установите её или добавьте её папку в переменную PATH.",
            "no-such-tool --version"},
        // The JDK's tools, by name or by a path into a JDK that has gone.
        {"Программа «javac» не найдена. Установите JDK (пакет openjdk-17-jdk) или выберите установленный JDK: "
         "Настройка → Параметры.",
            "javac -version"},
        {"Программа «/opt/gone/bin/jar» не найдена. Установите JDK (пакет openjdk-17-jdk) или выберите "
         "установленный JDK: Настройка → Параметры.",
            "/opt/gone/bin/jar cfm Main.jar"},
    };
    // Each command line must throw a CommandError with exactly this text; ADD_FAILURE marks a line
    // that returned instead. A line of blanks and an empty quoted word counts as empty. javac and
    // a path ending in a JDK tool name get the JDK hint instead of the general PATH one.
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
    TerminalChooser terminals([&](const std::string& name) { return IsInstalledOn(name, path.Path()); });
    ProcessObject console({false, true}, launcher, terminals);
    // A script run and a program whose arguments hold a blank, $, ' and Cyrillic letters: always separate words.
    const std::vector<std::string> script{"bash", "/home/u/Мои задачи/0_compile_run.sh"};
    const std::vector<std::string> program{"javac", "-encoding", "utf8", "/tmp/a $b 'c'/Привет.java"};
    // The xterm family gets an outline font, a size and a window geometry before -e.
    const std::vector<std::string> xterm{"-fa", "DejaVu Sans Mono", "-fs", "12", "-geometry", "100x30", "-e"};
    const struct {
        std::string terminal; // as configured
        std::string started; // the program started: the terminal itself, or the one a wrapper script wraps
        std::vector<std::string> form; // between the started program and the command
    } cases[] = {
        {"xterm", "xterm", xterm}, // an outline font with Cyrillic letters
        {"uxterm", "uxterm", xterm},
        {"lxterm", "lxterm", xterm},
        {"koi8rxterm", "koi8rxterm", {"-e"}},
        {"urxvt", "urxvt", {"-e"}},
        {"rxvt", "rxvt", {"-e"}}, // a link: keyed by what it resolves to
        {"konsole", "konsole", {"--separate", "-e"}}, // only the script: the program's words hold a "$"
        {"lxterminal", "lxterminal", {"--no-remote", "-e"}},
        {"gnome-terminal", "gnome-terminal", {"--wait", "--"}},
        {"mate-terminal", "mate-terminal", {"--disable-factory", "-x"}},
        {"xfce4-terminal", "xfce4-terminal", {"--disable-server", "-x"}},
        {"terminator", "terminator", {"-u", "-x"}},
        // Debian's wrappers would return while the command still runs when an instance is open.
        {"gnome-terminal.wrapper", "gnome-terminal", {"--wait", "--"}},
        {"mate-terminal.wrapper", "mate-terminal", {"--disable-factory", "-x"}},
        {"xfce4-terminal.wrapper", "xfce4-terminal", {"--disable-server", "-x"}},
        {"x-terminal-emulator", "xfce4-terminal", {"--disable-server", "-x"}}, // links to xfce4-terminal.wrapper
        {"mystery-term", "mystery-term", {"-e"}},
    };
    // The expected words are the started terminal's full path, its form, then the command words
    // unchanged. For the wrappers and x-terminal-emulator, the terminal started is the one the
    // wrapper wraps, not the wrapper.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        console.SetTerminalProgram(c.terminal);
        for (const auto& words : {script, program}) {
            // konsole's program form is checked on its own below, because those words hold a $
            // that konsole would expand.
            if (c.terminal == "konsole" && words == program)
                continue; // KonsoleGetsEveryDollarPastItsVariableExpansion
            console.SetProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
            std::vector<std::string> expected{path.Bin(c.started)};
            expected.insert(expected.end(), c.form.begin(), c.form.end());
            expected.insert(expected.end(), words.begin(), words.end());
            EXPECT_EQ(console.Arguments("", path.Path()), expected);
        }
    }

    // Without a configured terminal the chosen one goes through the same table.
    console.SetTerminalProgram("");
    // With no terminal set, the automatic choice goes through the same table, so a pick that
    // resolves to the XFCE wrapper still starts xfce4-terminal with its form.
    console.SetCommandLine("jshell");
    EXPECT_EQ(console.Arguments("", path.Path()),
        (std::vector<std::string>{path.Bin("xfce4-terminal"), "--disable-server", "-x", "jshell"}));
}

TEST(ProcessObject, KonsoleGetsEveryDollarPastItsVariableExpansion)
{
    FakePath path;
    NoLauncher launcher;
    // Nothing is reported installed, yet the configured konsole is still found in the fake PATH.
    TerminalChooser terminals([](const std::string&) { return false; });
    ProcessObject console({false, true}, launcher, terminals);
    console.SetTerminalProgram("konsole");
    // konsole would replace $HOME and $PWD here by their values; "$#", "${" and "\$" it leaves alone.
    const std::vector<std::string> words{"printf", "[%s]\\n", "/home/u/Задачи $HOME 1/0_compile_run.sh", "$PWD",
        "${HOME}", "\\$HOME", "$#", "$$#x", "a$", "", "'a b'", "`id`"};
    console.SetProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
    // konsole is given bash rather than the command, and bash's own words carry the command with
    // every $ disguised. arguments[9] shows $HOME written as $#HOME.
    const std::vector<std::string> arguments = console.Arguments("", path.Path());
    ASSERT_GE(arguments.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 4),
        (std::vector<std::string>{path.Bin("konsole"), "--separate", "-e", "bash"}));
    EXPECT_EQ(arguments[7], "printf");
    EXPECT_EQ(arguments[9], "/home/u/Задачи $#HOME 1/0_compile_run.sh");
    // From bash onwards, every $ must be one konsole leaves alone: escaped by a backslash, or
    // followed by # or {.
    for (auto word = arguments.begin() + 4; word != arguments.end(); ++word) {
        for (size_t at = word->find('$'); at != std::string::npos; at = word->find('$', at + 1))
            EXPECT_TRUE((at > 0 && (*word)[at - 1] == '\\')
                || (at + 1 < word->size() && ((*word)[at + 1] == '#' || (*word)[at + 1] == '{')))
                << *word;
    }
    // What konsole then starts gives back every word exactly.
    const testing::ToolResult run = testing::RunTool(std::vector<std::string>(arguments.begin() + 3, arguments.end()));
    std::string expected;
    for (auto word = words.begin() + 2; word != words.end(); ++word)
        expected += "[" + *word + "]\n";
    EXPECT_EQ(run.output, expected);
}

TEST(ProcessObject, MissingTerminalIsNamedWithWhereToChooseAnother)
{
    // The wrapper and the x-terminal-emulator link to it exist, but the xfce4-terminal it wraps
    // does not. The error must name the program that is actually missing, not the wrapper.
    FakePath path({"xfce4-terminal.wrapper"}); // and x-terminal-emulator linked to it, but no xfce4-terminal
    NoLauncher launcher;
    TerminalChooser terminals([&](const std::string& name) { return IsInstalledOn(name, path.Path()); });
    ProcessObject console({false, true}, launcher, terminals);
    console.SetCommandLine("jshell");
    const struct {
        std::string terminal;
        std::string missing;
    } cases[] = {
        {"konsole", "konsole"}, {"xfce4-terminal.wrapper", "xfce4-terminal"},
        {"", "xfce4-terminal"}, // chosen automatically: x-terminal-emulator
    };
    // A configured konsole, a configured wrapper and the automatic choice all fail alike, with a
    // hint to choose a terminal in the settings.
    for (const auto& c : cases) {
        console.SetTerminalProgram(c.terminal);
        try {
            console.Arguments("", path.Path());
            ADD_FAILURE() << c.terminal;
        } catch (const CommandError& error) {
            EXPECT_EQ(
                error.what(), "Программа «" + c.missing + "» не найдена. Выберите терминал: Настройка → Параметры.");
        }
    }
}

TEST(TerminalChooser, DesktopSessionThenFirstKnownOnThePath)
{
    const struct {
        std::string session;
        std::vector<std::string> installed;
        // The rows show the choice from the traced calls. A known session such as KDE or XFCE puts
        // its own terminal first, "gnome-xorg" still ends at xterm, and an empty session takes the
        // first known terminal on the PATH: rxvt before xfce4-terminal.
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
        // Counts the installed-checks, to show that a second Choose asks none.
        int asked = 0;
        TerminalChooser chooser([&](const std::string& name) {
            ++asked;
            return std::find(c.installed.begin(), c.installed.end(), name) != c.installed.end();
        });
        // No installed terminal gives a CommandError listing examples of terminals.
        if (c.chosen.empty()) {
            try {
                chooser.Choose(c.session);
                FAIL();
            } catch (const CommandError& error) {
                EXPECT_STREQ(error.what(),
                    "Не найден ни один терминал для запуска программ (konsole, gnome-terminal, xfce4-terminal, "
                    "xterm…). Установите терминал, например xterm, и выберите его: Настройка → Параметры.");
            }
            continue;
        }
        EXPECT_EQ(chooser.Choose(c.session), c.chosen);
        const int askedOnce = asked;
        // Another session name returns the first result without any check, so the choice is kept
        // for the chooser's lifetime.
        EXPECT_EQ(chooser.Choose("kde"), c.chosen); // remembered
        EXPECT_EQ(asked, askedOnce);
    }
}

TEST(ProcessLauncher, StartsWithoutWaitingAndReports)
{
    testing::TempDir dir;
    PosixLauncher launcher;
    // It runs on and is not left as a zombie child of ours.
    const std::string later = dir / "later";
    // Launch must return before the command's sleep ends, so the file is not there yet.
    launcher.Launch({{"/bin/sh", "-c", "sleep 0.3; touch '" + later + "'"}, true, false, nullptr});
    EXPECT_FALSE(std::filesystem::exists(later));
    // With no waitable child left, waitpid returns -1. The started program is therefore not a
    // child of the test process and cannot become its zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1); // no children at all
    // Waits up to 1000 × 10 ms, 10 seconds in all, for the detached command to touch the file.
    for (int i = 0; i < 1000 && !std::filesystem::exists(later); ++i)
        usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(later));

    // A path that does not exist and an empty word list both fail at once with a CommandError.
    EXPECT_THROW(launcher.Launch({{dir / "missing"}, true, false, nullptr}), CommandError);
    EXPECT_THROW(launcher.Launch({{}, false, false, nullptr}), CommandError);
}

TEST(ProcessObject, MissingProgramIsReportedByName)
{
    NoLauncher launcher;
    TerminalChooser terminals([](const std::string&) { return false; });
    ProcessObject object({true, false}, launcher, terminals);
    object.SetCommandLine("no-such-program-here --version");
    try {
        // Execute checks the program on the PATH first, so it throws before reaching the launcher.
        object.Execute();
        FAIL();
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(),
            "Программа «no-such-program-here» не найдена. Установите её или добавьте её папку в переменную PATH.");
    }
    ProcessObject console({false, true}, launcher, terminals);
    console.SetCommandLine("x");
    // In console mode "x" fails too, whether for the missing program or for the missing terminal,
    // since none is reported installed.
    EXPECT_THROW(console.Execute(), CommandError);
}

} // namespace
} // namespace tolvik
