// The runtime image script, line by line and run with a stand-in jlink; the module list check and the JDK shown.
#include "packaging/runtime_script.h"
#include "running/scripts.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The lines that carry the settings: the JDK, the module list and the module path, quoted for the shell (what
// the script does with them is run below with a stand-in jlink).
TEST(PackagingRuntime, ScriptQuotesTheJdkTheModulesAndTheModulePath)
{
    const auto lines = [](const std::string& javaHome, const std::string& modules, const std::string& modulePath) {
        return Lines{"JAVA_HOME=" + javaHome, "java_modules=" + modules,
            "jlink_output=$(\"$JAVA_HOME/bin/jlink\" --module-path " + modulePath
                + " --add-modules \"$java_modules\" --output runtime.new 2>&1)"};
    };
    const std::string lib = "\"$JAVA_HOME/lib\"";
    const std::string fromPath = "$(dirname \"$(dirname \"$(readlink -f \"$(command -v jlink)\")\")\")";
    const struct {
        const char* jdkDir;
        const char* modules;
        const char* moduleFolder;
        Lines expected;
    } cases[] = {
        {"/opt/jdk", "javafx.base,javafx.controls", "", lines("/opt/jdk", "javafx.base,javafx.controls", lib)},
        {"", "java.base", "", lines(fromPath, "java.base", lib)},
        {"/home/ученик/my jdk", "java.base,java.desktop", "/opt/javafx-jmods",
            lines("'/home/ученик/my jdk'", "java.base,java.desktop", lib + ":/opt/javafx-jmods")},
        {"/opt/jdk$(reboot)", "java.base; reboot", "/opt/it's",
            lines("'/opt/jdk$(reboot)'", "'java.base; reboot'", lib + ":'/opt/it'\\''s'")},
        // Not an option of find, which lists the JDK's libraries.
        {"-jdk", "java.base", "", lines("./-jdk", "java.base", lib)},
    };
    for (const auto& c : cases) {
        const Lines script = RuntimeScriptLines(c.jdkDir, c.modules, c.moduleFolder);
        ASSERT_GE(script.size(), 7u);
        EXPECT_EQ((Lines{script[2], script[4], script[6]}), c.expected) << c.jdkDir;
    }
}

TEST(PackagingRuntime, ScriptFindsTheJdkOfTheJlinkOnThePath)
{
    const std::string line = RuntimeScriptLines("", "java.base", "").at(2);
    const std::string javaHome = testing::ShellOutput("bash -c '" + line + "; printf %s \"$JAVA_HOME\"' 2>&1");
    EXPECT_TRUE(fs::exists(javaHome + "/bin/jlink")) << javaHome;
    EXPECT_TRUE(fs::is_directory(javaHome + "/lib")) << javaHome;
}

// A stand-in JDK whose jlink fails or builds a folder: a failure keeps the old runtime and says why in Russian
// words with jlink's first line; a success replaces the old runtime, whatever was in it.
TEST(PackagingRuntime, ScriptKeepsTheOldRuntimeWhenJlinkFailsAndReplacesItWhenJlinkSucceeds)
{
    const testing::TempDir jdk;
    const testing::TempDir program;
    jdk.Write("lib/libnative.so", "native");
    const auto jlink = [&](const std::string& body) {
        fs::permissions(jdk.Write("bin/jlink", "#!/bin/bash\n" + body), fs::perms::owner_all);
    };
    program.Write("runtime/old.txt", "old");
    program.Write("runtime.new/leftover.txt", "from an interrupted run");
    const auto run = [&] {
        const Lines lines = RuntimeScriptLines(jdk.Path(), "java.base", "");
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        program.Write(kRuntimeScriptName, text);
        return testing::RunTool({"bash", kRuntimeScriptName}, {program.Path(), "\n", true, true});
    };

    jlink("echo 'Error: Module java.bse not found'; echo 'second line'; exit 1\n");
    const auto failed = run();
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(
        failed.output.find("Runtime не создан. jlink сообщил: Error: Module java.bse not found\n"), std::string::npos)
        << failed.output;
    EXPECT_NE(failed.output.find("Прежняя папка runtime осталась без изменений."), std::string::npos);
    EXPECT_EQ(failed.output.find("Копирование"), std::string::npos); // no copy errors after it
    // The terminal's last word says how to close it.
    EXPECT_EQ(failed.output.substr(failed.output.rfind('\n', failed.output.size() - 2) + 1),
        std::string(kPressEnterToClose) + "\n");
    EXPECT_EQ(program.Read("runtime/old.txt"), "old");
    EXPECT_FALSE(fs::exists(program / "runtime.new"));

    // jlink refuses an output folder that exists: the script's own must be gone before it runs.
    jlink("for last; do :; done\n[ -e \"$last\" ] && { echo exists; exit 1; }\nmkdir -p \"$last/lib\" \"$last/bin\"\n");
    for (int time = 0; time < 2; ++time) {
        const auto built = run();
        EXPECT_EQ(built.status, 0) << built.output;
        EXPECT_NE(built.output.find("Runtime создан: " + program.Path() + "/runtime\n"), std::string::npos)
            << built.output;
        EXPECT_FALSE(fs::exists(program / "runtime/old.txt"));
        EXPECT_EQ(program.Read("runtime/lib/libnative.so"), "native");
        EXPECT_FALSE(fs::exists(program / "runtime.new"));
        EXPECT_EQ(built.output.substr(built.output.rfind('\n', built.output.size() - 2) + 1),
            std::string(kPressEnterToClose) + "\n");
    }
}

TEST(PackagingRuntime, ModuleListMustNameAModule)
{
    for (const char* empty : {"", " ", ",", " , ,\t"})
        EXPECT_FALSE(HasModules(empty)) << empty;
    for (const char* modules : {"java.base", " java.base,", "a,b"})
        EXPECT_TRUE(HasModules(modules)) << modules;
}

TEST(PackagingRuntime, JdkShownIsTheOneTheScriptUses)
{
    EXPECT_EQ(RuntimeJdkShown("/opt/jdk", "/nonexistent"), "/opt/jdk");
    // From the PATH: the JDK that owns the jlink there, through the links that lead to it.
    const testing::TempDir path;
    const testing::TempDir jdk;
    fs::permissions(jdk.Write("bin/jlink", "#!/bin/sh\n"), fs::perms::owner_all);
    fs::create_symlink(jdk / "bin/jlink", path / "jlink");
    EXPECT_EQ(RuntimeJdkShown("", path.Path()), fs::canonical(jdk.Path()).string() + " (найден по PATH)");
    const std::string none = RuntimeJdkShown("", "/nonexistent");
    EXPECT_EQ(none.rfind("не найден", 0), 0u) << none;
    EXPECT_NE(none.find("Настройка → Параметры"), std::string::npos) << none;
}

} // namespace
} // namespace tolvik
