// The JAR manifests, the class files packed without a package, and the jar tool's arguments and message line.
#include "packaging/jar_build.h"
#include "packaging/jar_plus_list.h"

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

} // namespace
} // namespace tolvik
