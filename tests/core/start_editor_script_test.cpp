// tools/start-editor.sh, which tools/run.sh ends with: the editor runs as the person at the screen, root is warned,
// and a console without a desktop gets a Russian explanation instead of GTK's English error.
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::RunTool;
using testing::TempDir;

const std::string kScript = std::string(TOLVIK_SOURCE_DIR) + "/tools/start-editor.sh";

// Stands in for the editor: says as whom, with which display and home, and with which argument it was started.
class StartEditorScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor_ = folder_.Write(
            "editor", "#!/bin/sh\necho \"started as $(id -un) on $DISPLAY$WAYLAND_DISPLAY in $HOME with $1\"\n");
        // Reachable for another account, as a clone's build folder is.
        ::chmod(folder_.Path().c_str(), 0755);
        ::chmod(editor_.c_str(), 0755);
    }

    // Runs the script in a clean environment with `variables` ("NAME=value") set.
    testing::ToolResult Start(const std::vector<std::string>& variables)
    {
        std::vector<std::string> argv = {"env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "HOME=/root"};
        argv.insert(argv.end(), variables.begin(), variables.end());
        argv.insert(argv.end(), {"bash", kScript, editor_, "/srv/Main.java"});
        testing::ToolOptions options;
        options.withErrors = true;
        return RunTool(argv, options);
    }

    static bool IsRoot() { return ::geteuid() == 0; }

    TempDir folder_;
    std::string editor_;
};

TEST_F(StartEditorScriptTest, WithoutADesktopItSaysSoInRussianAndFails)
{
    const auto result = Start({"SUDO_USER=nobody"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("нужен графический сеанс"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("started as"), std::string::npos) << result.output;
}

TEST_F(StartEditorScriptTest, StartsAsTheUserAtTheScreen)
{
    const std::string me = RunTool({"id", "-un"}).output;
    const std::string self = me.substr(0, me.find('\n'));
    const struct {
        const char* name;
        std::vector<std::string> variables;
        bool needsRoot;
        std::string started;
        bool rootWarning;
    } cases[] = {
        // sudo from a pupil's or teacher's session: the editor, and all it starts, has that user's rights.
        {"through sudo", {"DISPLAY=:5", "SUDO_USER=nobody"}, true, "started as nobody on :5 in /nonexistent", false},
        {"through sudo on Wayland", {"WAYLAND_DISPLAY=wayland-0", "SUDO_USER=nobody"}, true,
            "started as nobody on wayland-0 in /nonexistent", false},
        {"root itself", {"DISPLAY=:5"}, true, "started as root on :5 in /root", true},
        {"sudo from root", {"DISPLAY=:5", "SUDO_USER=root"}, true, "started as root on :5 in /root", true},
        {"an ordinary user", {"DISPLAY=:5"}, false, "started as " + self + " on :5 in /root", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot != IsRoot())
            continue;
        const auto result = Start(c.variables);
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_NE(result.output.find(c.started + " with /srv/Main.java\n"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("Внимание: редактор запущен от имени root") != std::string::npos, c.rootWarning)
            << result.output;
    }
}

} // namespace
} // namespace tolvik
