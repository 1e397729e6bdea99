// The launchers' reading of init.ini and the java command they start.
#include "packaging/launch_plan.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Words = std::vector<std::string>;

TEST(PackagingLaunchPlan, SettingsOfTheWrittenFiles)
{
    const std::string comments = "\n\n\n#################################################\n\n1 - path jdk/jre\n"
                                 "2 - main class\n\n################################################# \n";
    const struct {
        std::string text;
        bool withOptions;
        const char* root;
        const char* mainClass;
        Words options;
    } cases[] = {
        {"/opt/jdk\nMain" + comments, false, "/opt/jdk", "Main", {}},
        {"\napp.Main" + comments, false, "", "app.Main", {}},
        {"runtime\r\nru.school.Main\r\n", false, "runtime", "ru.school.Main", {}},
        {"/opt/jdk\nMain\n--module-path /usr/share/openjfx/lib --add-modules javafx.controls\n", true, "/opt/jdk",
            "Main", {"--module-path", "/usr/share/openjfx/lib", "--add-modules", "javafx.controls"}},
        {"\nMain\n-Dname=\"два слова\"  '--module-path=/my jfx/lib'\t-ea\n", true, "", "Main",
            {"-Dname=два слова", "--module-path=/my jfx/lib", "-ea"}},
        // The plain launcher does not read line 3.
        {"\nMain\n-ea\n", false, "", "Main", {}},
        {"\n  Main \n\n", true, "", "Main", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseLaunchSettings(c.text, c.withOptions);
        ASSERT_TRUE(std::holds_alternative<LaunchSettings>(parsed)) << c.text;
        const auto& settings = std::get<LaunchSettings>(parsed);
        EXPECT_EQ(settings.runtimeRoot, c.root);
        EXPECT_EQ(settings.mainClass, c.mainClass);
        EXPECT_EQ(settings.javaOptions, c.options);
    }
}

TEST(PackagingLaunchPlan, MalformedSettingsAreRefused)
{
    for (const std::string text :
        {"", "/opt/jdk\n", "/opt/jdk\n\n-ea\n", "\n   \n", "\n-version\n", "\nMy Main\n", "\n@args\n"}) {
        const auto parsed = ParseLaunchSettings(text, true);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        EXPECT_NE(std::get<std::string>(parsed).find("строк"), std::string::npos);
    }
}

TEST(PackagingLaunchPlan, JavaCommand)
{
    const std::string folder = "/home/ученик/Мои программы";
    const struct {
        LaunchSettings settings;
        bool jarPresent;
        Words extra;
        Words expected;
    } cases[] = {
        {{"", "Main", {}}, false, {}, {"java", "-cp", folder, "Main"}},
        {{"/opt/jdk", "ru.school.Main", {}}, true, {"x", "y z"},
            {"/opt/jdk/bin/java", "-cp", folder + ":" + folder + "/Main.jar", "ru.school.Main", "x", "y z"}},
        {{"runtime", "Main", {}}, false, {}, {folder + "/runtime/bin/java", "-cp", folder, "Main"}},
        {{"/opt/jdk", "Main", {"--add-modules", "javafx.controls"}}, false, {},
            {"/opt/jdk/bin/java", "--add-modules", "javafx.controls", "-cp", folder, "Main"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchArguments(c.settings, folder, c.jarPresent, c.extra), c.expected) << c.settings.mainClass;
    EXPECT_EQ(JarNameFor("ru.school.app.Main"), "Main.jar");
    EXPECT_EQ(JarNameFor("Главная"), "Главная.jar");
}

} // namespace
} // namespace tolvik
