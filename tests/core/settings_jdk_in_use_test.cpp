// The line of the settings window that names the JDK in use: the chosen folder or the JDK of the javac on the PATH,
// javac's version line, and what to do when there is no compiler.
#include "support/temp_dir.h"
#include "tools/jdk_choice.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(SettingsJdkInUse, TheChosenFolderOrTheJdkOfTheJavacOnThePath)
{
    const TempDir jdk;
    fs::permissions(jdk.Write("bin/javac", "#!/bin/sh\n"), fs::perms::owner_all);
    // Debian's way: /usr/bin/javac is a link that leads into the JDK.
    const TempDir path;
    fs::create_symlink(jdk / "bin/javac", path / "javac");
    const TempDir notAJdk;
    const std::string pathJdk = fs::canonical(jdk.Path()).string();

    const struct {
        const char* name;
        std::string jdkDir;
        std::string pathVariable;
        JdkInUse expected;
    } cases[] = {
        {"chosen", jdk.Path(), "/nonexistent", {jdk / "bin/javac", jdk.Path(), ""}},
        {"from the PATH", "", "/nonexistent:" + path.Path(), {path / "javac", pathJdk + " (найден по PATH)", ""}},
        {"chosen without javac", notAJdk.Path(), path.Path(),
            {"", notAJdk.Path(), "в «" + notAJdk.Path() + "» нет bin/javac: выберите папку JDK"}},
        {"none on the PATH", "", "/nonexistent",
            {"", "", "его нет в PATH: установите JDK (пакет openjdk-17-jdk) или выберите его папку"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const JdkInUse found = FindJdkInUse(c.jdkDir, c.pathVariable);
        EXPECT_EQ(found.javac, c.expected.javac);
        EXPECT_EQ(found.folder, c.expected.folder);
        EXPECT_EQ(found.problem, c.expected.problem);
    }
}

TEST(SettingsJdkInUse, LinesBeforeAndAfterJavacHasAnswered)
{
    const JdkInUse jdk{"/j/bin/javac", "/j", ""};
    const JdkInUse none{"", "", "его нет в PATH: установите JDK"};
    const struct {
        JdkInUse jdk;
        std::optional<std::string> version;
        std::string line;
    } cases[] = {
        {jdk, std::nullopt, "Используется:\n/j"},
        {jdk, "javac 17.0.15", "Используется javac 17.0.15:\n/j"},
        {jdk, "", "javac не запускается, проверьте папку JDK:\n/j"},
        {none, std::nullopt, "Компилятор javac не найден:\nего нет в PATH: установите JDK"},
        {none, "javac 17.0.15", "Компилятор javac не найден:\nего нет в PATH: установите JDK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JdkInUseLine(c.jdk, c.version), c.line);
}

TEST(SettingsJdkInUse, VersionLineOfWhatJavacWrote)
{
    const struct {
        std::string output;
        std::string errors;
        std::string line;
    } cases[] = {
        {"javac 17.0.15\n", "", "javac 17.0.15"},
        // Java 8 wrote it to its errors; a JAVA_TOOL_OPTIONS notice comes first there.
        {"", "Picked up JAVA_TOOL_OPTIONS: -Xmx1g\njavac 1.8.0_392\n", "javac 1.8.0_392"},
        {"\n  javac 21.0.2  \r\n", "Picked up _JAVA_OPTIONS: -Xss4m\n", "javac 21.0.2"},
        {"", "", ""},
        {"", "Picked up JAVA_TOOL_OPTIONS: x\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionLineOf(c.output, c.errors), c.line) << c.output << "|" << c.errors;
}

} // namespace
} // namespace tolvik
