// The terminals the settings offer: the installed ones, and the chosen one whatever it is.
#include "running/terminal_choices.h"
#include "running/terminal_forms.h"

#include <gtest/gtest.h>
#include <set>

namespace tolvik {
namespace {

using Words = std::vector<std::string>;

TEST(TerminalChoices, InstalledTerminalsAndTheChosenOne)
{
    const std::set<std::string> desktop{"xterm", "lxterminal", "xfce4-terminal", "urxvt"};
    const struct {
        const char* name;
        std::set<std::string> installed;
        std::string chosen;
        Words offered;
    } cases[] = {
        // urxvt is installed but not one of the offered terminals: it can still be typed into the field.
        {"automatic choice", desktop, "", {"", "xterm", "xfce4-terminal", "lxterminal"}},
        {"chosen and installed: once", desktop, "lxterminal", {"", "xterm", "xfce4-terminal", "lxterminal"}},
        {"chosen, not installed: kept", desktop, "konsole", {"", "xterm", "xfce4-terminal", "lxterminal", "konsole"}},
        {"chosen by its path", desktop, "/opt/my term/st",
            {"", "xterm", "xfce4-terminal", "lxterminal", "/opt/my term/st"}},
        {"chosen, installed, not known", desktop, "urxvt", {"", "xterm", "xfce4-terminal", "lxterminal", "urxvt"}},
        {"nothing installed", {}, "", {""}},
        {"nothing installed, one chosen", {}, "gnome-terminal", {"", "gnome-terminal"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> asked;
        const auto isInstalled = [&](const std::string& name) {
            asked.insert(name);
            return c.installed.count(name) > 0;
        };
        EXPECT_EQ(OfferedTerminals(c.chosen, isInstalled), c.offered);
        EXPECT_EQ(asked.count(""), 0u); // the automatic choice is no program to look for
    }
}

// Every terminal offered is started in a form that keeps it the started process until the program has ended
// (the input/output panel waits for it) and runs the words given after its execute option.
TEST(TerminalChoices, EveryOfferedTerminalHasItsOwnLaunchForm)
{
    const Words offered = OfferedTerminals("", [](const std::string&) { return true; });
    for (const char* terminal :
        {"xterm", "gnome-terminal", "konsole", "mate-terminal", "xfce4-terminal", "lxterminal", "terminator"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), terminal), offered.end()) << terminal;
    for (const std::string& terminal : offered) {
        if (terminal.empty())
            continue;
        SCOPED_TRACE(terminal);
        const TerminalForm form = TerminalFormFor(terminal);
        EXPECT_TRUE(form.program.empty());
        EXPECT_FALSE(form.keepAlive.empty());
        EXPECT_FALSE(form.executeOption.empty());
    }
    EXPECT_EQ(TerminalFormFor("xfce4-terminal").keepAlive, Words{"--disable-server"});
    EXPECT_EQ(TerminalFormFor("xfce4-terminal").executeOption, "-x");
    EXPECT_EQ(TerminalFormFor("lxterminal").keepAlive, Words{"--no-remote"});
    EXPECT_EQ(TerminalFormFor("lxterminal").executeOption, "-e");
}

} // namespace
} // namespace tolvik
