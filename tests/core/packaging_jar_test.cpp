// The JAR manifests, the class files packed without a package, and the jar tool's arguments and message line.
#include "app/command_error.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_list.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Lines = std::vector<std::string>;

TEST(PackagingJar, Manifests)
{
    EXPECT_EQ(ManifestLines("Main"), (Lines{"Manifest-Version: 1.0", "main-class: Main"}));
    EXPECT_EQ(ManifestLines("ru.school.Main"), (Lines{"Manifest-Version: 1.0", "main-class: ru.school.Main"}));
    EXPECT_EQ(JarManifestLines("app.Main"), (Lines{"main-class: app.Main", ""}));
}

TEST(PackagingJar, PackageEntryIsTheTopFolderOfThePackageTree)
{
    const std::pair<const char*, const char*> cases[] = {
        {"app", "app"},
        {"ru.school", "ru"},
        {"ru.school.app", "ru"},
        {"a.b.c.d", "a"},
    };
    for (const auto& [package, entry] : cases)
        EXPECT_EQ(JarPackageEntry(package), entry) << package;
}

TEST(PackagingJar, ClassFilesAreTheClassAndAllItsNestedClasses)
{
    const struct {
        Lines folder;
        Lines expected;
    } cases[] = {
        {{"Main$3.class", "Main.java", "Main.class", "Main$1.class"}, {"Main.class", "Main$1.class", "Main$3.class"}},
        // Beyond $10, named inner classes and classes nested in them; numbers in natural order.
        {{"Main$10.class", "Main$MouseL.class", "Main$2.class", "Main$11.class", "Main.class", "Main$MouseL$1.class"},
            {"Main.class", "Main$2.class", "Main$10.class", "Main$11.class", "Main$MouseL$1.class",
                "Main$MouseL.class"}},
        // Other classes, other extensions and look-alike prefixes are not the program's.
        {{"MainX.class", "Other.class", "Main$1.java", "Main$.class", "Main.class.bak", "main.class"}, {}},
        {{"Главная.class", "Главная$1.class"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassFilesFor("Main", c.folder), c.expected);
    EXPECT_EQ(
        ClassFilesFor("Главная", {"Главная$1.class", "Главная.class"}), (Lines{"Главная.class", "Главная$1.class"}));
}

TEST(PackagingJar, ArgumentsAndMessageLine)
{
    const struct {
        JarRequest request;
        Lines arguments; // after the jar program
        const char* message;
    } cases[] = {
        {{"Main", "", {"Main.class", "Main$1.class"}, {"data.txt"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class", "Main$1.class", "data.txt"},
            "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF *.class data.txt"},
        {{"Main", "ru.school", {"ignored.class"}, {}}, {"-cvfm", "Main.jar", "MYMANIFEST.MF", "ru"},
            "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF ru"},
        {{"Main", "ru.school.app", {}, {"my picture.png", "res", "res"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "my picture.png", "res", "res"},
            "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF ru my picture.png res res"},
        {{"Main", "", {}, {}}, {"-cvfm", "Main.jar", "MYMANIFEST.MF"},
            "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF *.class "},
        // Empty entries (blank lines of file_dir.ini) would make jar build nothing.
        {{"Main", "", {"Main.class"}, {"", "a.txt", "", "b.txt"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class", "a.txt", "b.txt"},
            "/opt/jdk/bin/jar -cvfm Main.jar MYMANIFEST.MF *.class a.txt b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JarArguments(c.request), c.arguments) << c.message;
        EXPECT_EQ(JarMessageLine("/opt/jdk/bin/jar", c.request), c.message);
    }
    EXPECT_EQ(JarMessageLine("jar", {"Main", "", {}, {}}), "jar -cvfm Main.jar MYMANIFEST.MF *.class ");
}

TEST(PackagingJar, JarPlusFile)
{
    const struct {
        const char* text;
        Lines items;
    } cases[] = {
        {"", {}},
        {"data.txt\nres\n", {"data.txt", "res"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"my picture.png", {"my picture.png"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JarPlusItemsFromText(c.text), c.items) << c.text;
    EXPECT_EQ(JarPlusText({}), "");
    EXPECT_EQ(JarPlusText({"a", "", "картинка.png"}), "a\n\nкартинка.png\n");

    const std::pair<const char*, const char*> picked[] = {
        {"/home/pupil/proj/res", "res"},
        {"/home/pupil/proj/res/", "res"},
        {"/tmp/Мои файлы/фото 1.png", "фото 1.png"},
        {"data.txt", "data.txt"},
    };
    for (const auto& [path, item] : picked)
        EXPECT_EQ(JarPlusItemFor(path), item) << path;
}

// A line break in the main class would add a header of its own (Class-Path, say); a leading "-" or a blank does
// no harm in a manifest.
TEST(PackagingJar, ManifestsTakeNoControlCharacters)
{
    for (const std::string mainClass : {"Main\nClass-Path: evil.jar", "Main\r", "app.Ma\x01in", "Main\x7f"}) {
        SCOPED_TRACE(::testing::PrintToString(mainClass));
        EXPECT_THROW(ManifestLines(mainClass), CommandError);
        EXPECT_THROW(JarManifestLines(mainClass), CommandError);
    }
    for (const std::string mainClass : {"-javaagent:agent.jar=", "@args", "My Main"}) {
        EXPECT_EQ(ManifestLines(mainClass), (Lines{"Manifest-Version: 1.0", "main-class: " + mainClass}));
        EXPECT_EQ(JarManifestLines(mainClass), (Lines{"main-class: " + mainClass, ""}));
    }
}

// jar reads "-J…" anywhere as an option for its JVM and "@name" as a file of arguments, even where it expects the
// JAR's own name: every name it gets is one that cannot be either.
TEST(PackagingJar, NamesNeverReachJarAsOptions)
{
    const struct {
        JarRequest request;
        Lines arguments;
        const char* message;
    } cases[] = {
        {{"-J-x", "", {"-J-x.class", "-J-x$1.class"}, {"-J-javaagent:agent.jar", "@opts", "my file", "a-b"}},
            {"-cvfm", "./-J-x.jar", "MYMANIFEST.MF", "./-J-x.class", "./-J-x$1.class", "./-J-javaagent:agent.jar",
                "./@opts", "my file", "a-b"},
            "jar -cvfm ./-J-x.jar MYMANIFEST.MF *.class ./-J-javaagent:agent.jar ./@opts my file a-b"},
        {{"@Main", "-C.b", {}, {"@res"}}, {"-cvfm", "./@Main.jar", "MYMANIFEST.MF", "./-C", "./@res"},
            "jar -cvfm ./@Main.jar MYMANIFEST.MF ./-C ./@res"},
    };
    for (const auto& c : cases) {
        const Lines arguments = JarArguments(c.request);
        EXPECT_EQ(arguments, c.arguments);
        for (size_t i = 1; i < arguments.size(); ++i)
            EXPECT_TRUE(arguments[i].front() != '-' && arguments[i].front() != '@') << arguments[i];
        EXPECT_EQ(JarMessageLine("jar", c.request), c.message);
    }
}

TEST(PackagingJar, JarPlusEntriesJarWouldMisreadAreRefused)
{
    const struct {
        std::string entry;
        bool refused;
    } cases[] = {
        {"-J-javaagent:agent.jar", true}, {"-C", true}, {"@opts", true}, {"@", true}, {"a\x01.png", true},
        {"a\tb.png", true}, {"\x1b[31m", true}, {"my picture.png", false}, {"data-1@2.txt", false},
        {"", false}, // a blank line of file_dir.ini: skipped when the JAR is built
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.entry));
        EXPECT_EQ(JarPlusItemProblem(c.entry).empty(), !c.refused);

        // Read back from file_dir.ini, as line 2: the message names the line and the entry.
        const testing::TempDir dir;
        const std::string file = dir.Write("file_dir.ini", "data.txt\r\n" + c.entry + "\r\nres\r\n");
        try {
            EXPECT_EQ(ReadJarPlusFile(file), (Lines{"data.txt", c.entry, "res"}));
            EXPECT_FALSE(c.refused);
        } catch (const CommandError& error) {
            EXPECT_TRUE(c.refused);
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Строка 2 файла file_dir.ini («", 0), 0u) << message;
            EXPECT_NE(message.find("Удалите эту строку"), std::string::npos) << message;
        }

        // Picked in the Jar+ window.
        if (c.entry.empty())
            continue;
        try {
            EXPECT_EQ(NewJarPlusItem("/home/pupil/proj/" + c.entry), c.entry);
            EXPECT_FALSE(c.refused);
        } catch (const CommandError& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_NE(std::string(error.what()).find("Переименуйте"), std::string::npos) << error.what();
        }
    }
    // A line break cannot come from file_dir.ini, where it ends the entry, but can from a picked file's name.
    EXPECT_THROW(NewJarPlusItem("/home/pupil/a\nb.png"), CommandError);
    EXPECT_EQ(NewJarPlusItem("/home/pupil/-dir/res/"), "res");
}

} // namespace
} // namespace tolvik
