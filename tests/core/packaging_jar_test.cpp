// The JAR manifests, the class files packed without a package, and the jar tool's arguments and message line.
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "packaging/class_files.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_list.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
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

TEST(PackagingJar, Arguments)
{
    const struct {
        JarRequest request;
        Lines arguments; // after the jar program
    } cases[] = {
        {{"Main", "", {"Main.class", "Main$1.class"}, {"data.txt"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class", "Main$1.class", "data.txt"}},
        // The package's top folder is packed whole; a class the program uses from another tree is named.
        {{"Main", "ru.school", {"ru/school/Main.class", "ru/Util.class", "util/Tools.class"}, {}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "util/Tools.class"}},
        {{"Main", "ru.school.app", {}, {"my picture.png", "res", "res"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "my picture.png", "res", "res"}},
        {{"Main", "", {}, {}}, {"-cvfm", "Main.jar", "MYMANIFEST.MF"}},
        // Empty entries (blank lines of file_dir.ini) would make jar build nothing.
        {{"Main", "", {"Main.class"}, {"", "a.txt", "", "b.txt"}},
            {"-cvfm", "Main.jar", "MYMANIFEST.MF", "Main.class", "a.txt", "b.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JarArguments(c.request), c.arguments) << ::testing::PrintToString(c.arguments);
    // The message line names the JAR and where to look, never the command.
    EXPECT_EQ(JarStartedMessage("Главная.jar"), "JAR-файл Главная.jar собирается: смотрите окно терминала.");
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

    const struct {
        std::string folder;
        const char* path;
        const char* item;
    } picked[] = {
        {"/home/pupil/proj", "/home/pupil/proj/res", "res"},
        {"/home/pupil/proj", "/home/pupil/proj/res/", "res"},
        {"/tmp/Мои файлы", "/tmp/Мои файлы/фото 1.png", "фото 1.png"},
        {CurrentDirectory(), "data.txt", "data.txt"},
    };
    for (const auto& c : picked)
        EXPECT_EQ(NewJarPlusItemIn(c.folder, c.path), c.item) << c.path;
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
    } cases[] = {
        {{"-J-x", "", {"-J-x.class", "-J-x$1.class"}, {"-J-javaagent:agent.jar", "@opts", "my file", "a-b"}},
            {"-cvfm", "./-J-x.jar", "MYMANIFEST.MF", "./-J-x.class", "./-J-x$1.class", "./-J-javaagent:agent.jar",
                "./@opts", "my file", "a-b"}},
        {{"@Main", "-C.b", {}, {"@res"}}, {"-cvfm", "./@Main.jar", "MYMANIFEST.MF", "./-C", "./@res"}},
    };
    for (const auto& c : cases) {
        const Lines arguments = JarArguments(c.request);
        EXPECT_EQ(arguments, c.arguments);
        for (size_t i = 1; i < arguments.size(); ++i)
            EXPECT_TRUE(arguments[i].front() != '-' && arguments[i].front() != '@') << arguments[i];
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
            EXPECT_EQ(NewJarPlusItemIn("/home/pupil/proj", "/home/pupil/proj/" + c.entry), c.entry);
            EXPECT_FALSE(c.refused);
        } catch (const CommandError& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_NE(std::string(error.what()).find("Переименуйте"), std::string::npos) << error.what();
        }
    }
    // A line break cannot come from file_dir.ini, where it ends the entry, but can from a picked file's name.
    EXPECT_THROW(NewJarPlusItemIn("/home/pupil", "/home/pupil/a\nb.png"), CommandError);
    EXPECT_EQ(NewJarPlusItemIn("/home/pupil/-dir", "/home/pupil/-dir/res/"), "res");
}

// Compiles `files` in `folder` as the compile script does (javac finds Консоль.java beside them by itself).
void Compile(const testing::TempDir& folder, const Lines& options)
{
    Lines argv = {"javac", "-encoding", "utf8"};
    argv.insert(argv.end(), options.begin(), options.end());
    const auto compiled = testing::RunTool(argv, {folder.Path(), "", true, true});
    ASSERT_EQ(compiled.status, 0) << compiled.output;
}

// Everything the program's compilation made or uses from its folder, found through the classes themselves: a
// second top-level class and its anonymous class, nested and local classes, the console class beside it, a class
// named only in Class.forName; not a class of another program in the same folder.
TEST(PackagingJar, ClassFilesOfAProgramWithoutPackage)
{
    const testing::TempDir folder;
    folder.Write("Main.java",
        "public class Main {\n"
        "    class Inner { class Deep {} Deep make() { return new Deep(); } }\n"
        "    public static void main(String[] args) throws Exception {\n"
        "        Runnable r = new Runnable() { public void run() {} };\n"
        "        record Point(int x, int y) {}\n"
        "        System.out.println(new Point(1, 2) + \"\" + new Helper() + new Main().new Inner().make());\n"
        "        Консоль.печать(\"x\");\n"
        "        Class.forName(\"Reflected\");\n"
        "    }\n"
        "}\n"
        "class Helper { Runnable r = new Runnable() { public void run() {} }; }\n"
        "class Reflected {}\n");
    folder.Write("Консоль.java", "public class Консоль { public static void печать(String s) {} }\n");
    folder.Write("Other.java", "public class Other { public static void main(String[] a) {} }\n");
    ASSERT_NO_FATAL_FAILURE(Compile(folder, {"Main.java", "Other.java"}));

    const Lines expected = {"Main.class", "Helper$1.class", "Helper.class", "Main$1.class", "Main$1Point.class",
        "Main$Inner$Deep.class", "Main$Inner.class", "Reflected.class", "Консоль.class"};
    EXPECT_EQ(JarClassFiles(folder.Path(), "", "Main"), expected);
    EXPECT_EQ(JarClassFiles(folder.Path(), "", "Other"), (Lines{"Other.class"}));
    EXPECT_EQ(JarClassFiles(folder.Path(), "", "Missing"), (Lines{}));
}

TEST(PackagingJar, ClassFilesOfAPackagedProgramReachOtherTrees)
{
    const testing::TempDir folder;
    folder.Write("Main.java",
        "package ru.school;\n"
        "public class Main { public static void main(String[] a) { util.Tools.help(); new Helper(); } }\n");
    folder.Write("Helper.java", "package ru.school;\nclass Helper {}\n");
    folder.Write("Tools.java", "package util;\npublic class Tools { public static void help() {} }\n");
    ASSERT_NO_FATAL_FAILURE(Compile(folder, {"-d", "./", "Main.java", "Helper.java", "Tools.java"}));

    const Lines files = JarClassFiles(folder.Path(), "ru.school", "Main");
    EXPECT_EQ(files, (Lines{"ru/school/Main.class", "ru/school/Helper.class", "util/Tools.class"}));
    EXPECT_EQ(JarArguments({"Main", "ru.school", files, {}}),
        (Lines{"-cvfm", "Main.jar", "MYMANIFEST.MF", "ru", "util/Tools.class"}));
}

// A class file is read only as far as it makes sense; names that could leave the class folder are no names.
TEST(PackagingJar, ClassFileReadingIsSafe)
{
    const std::string header("\xCA\xFE\xBA\xBE\0\0\0\x3D", 8);
    const std::string helper = std::string("\x01\0\x06", 3) + "Helper";
    const std::string classOfHelper("\x07\0\x01", 3);
    const struct {
        std::string bytes;
        Lines names;
    } cases[] = {
        {"", {}},
        {"not a class file", {}},
        {header + std::string("\0\x03", 2) + helper + classOfHelper, {"Helper", "Helper"}},
        // Cut off inside the second entry, or an entry of a kind no class file has: what came before counts.
        {header + std::string("\0\x03", 2) + helper + "\x07", {"Helper"}},
        {header + std::string("\0\x04", 2) + helper + "\x63" + classOfHelper, {"Helper"}},
        // A count far beyond the bytes there are.
        {header + std::string("\xFF\xFF", 2) + helper, {"Helper"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesMentionedIn(c.bytes), c.names) << ::testing::PrintToString(c.bytes);

    const std::pair<const char*, const char*> names[] = {
        {"Main", "Main.class"},
        {"ru/school/Main$1", "ru/school/Main$1.class"},
        {"Консоль", "Консоль.class"},
        {"../Main", ""},
        {"a/../../b", ""},
        {"/etc/passwd", ""},
        {"a//b", ""},
        {"./Main", ""},
        {"a/b/", ""},
        {"Ma\nin", ""},
        {"", ""},
    };
    for (const auto& [name, file] : names)
        EXPECT_EQ(ClassFileOfName(name), file) << name;
}

// Classes that are missing or older than their source are not packed; a class with a source of its own beside
// it is compared with that source; old classes made with the main class from the same source do not count.
TEST(PackagingJar, StaleClassesAreNotPacked)
{
    namespace fs = std::filesystem;
    const testing::TempDir folder;
    const auto now = fs::file_time_type::clock::now();
    const auto write = [&](const std::string& name, int minutesAgo) {
        const std::string path = folder.Write(name, "x");
        fs::last_write_time(path, now - std::chrono::minutes(minutesAgo));
    };
    write("Main.java", 10);
    const std::string source = folder / "Main.java";
    EXPECT_EQ(StaleClassesProblem(folder.Path(), source, "Main.class", {}), kCompileBeforeJarMessage);
    write("Main.class", 20);
    EXPECT_EQ(StaleClassesProblem(folder.Path(), source, "Main.class", {"Main.class"}), kCompileBeforeJarMessage);
    write("Main.class", 5);
    write("Main$1.class", 60); // a leftover of an older version: harmless
    write("Helper.class", 60); // from Main.java, which has no source of its own
    write("Консоль.java", 30);
    write("Консоль.class", 25);
    const Lines files = {"Main.class", "Main$1.class", "Helper.class", "Консоль.class"};
    EXPECT_EQ(StaleClassesProblem(folder.Path(), source, "Main.class", files), "");
    write("Консоль.java", 1);
    const std::string problem = StaleClassesProblem(folder.Path(), source, "Main.class", files);
    EXPECT_NE(problem.find("Консоль.java изменён"), std::string::npos) << problem;
    EXPECT_NE(problem.find("Скомпилируйте"), std::string::npos) << problem;

    write("ru/school/Main.class", 5);
    EXPECT_EQ(StaleClassesProblem(folder.Path(), source, "ru/school/Main.class", {"ru/school/Main.class"}), "");
}

// jar runs inside bash in its terminal: its arguments reach it as they are; a failure keeps the window open with
// a Russian line until Enter, a success closes it at once.
TEST(PackagingJar, JarTerminalScript)
{
    const std::string script = JarTerminalScript();
    const auto success = testing::RunTool({"bash", "-c", script, "bash", "printf", "%s|", "a b", "$HOME", "c"});
    EXPECT_EQ(success.status, 0);
    EXPECT_EQ(success.output, "a b|$HOME|c|");
    const auto failure = testing::RunTool({"bash", "-c", script, "bash", "false"}, {"", "\n", true, false});
    EXPECT_EQ(failure.status, 1);
    EXPECT_NE(failure.output.find("JAR-файл не собран: прочитайте сообщение jar выше"), std::string::npos)
        << failure.output;
    EXPECT_NE(failure.output.find("Нажмите Enter"), std::string::npos);
}

TEST(PackagingJar, ResultMessageTellsWhetherJarReplacedTheFile)
{
    const testing::TempDir folder;
    const std::string jar = folder / "Main.jar";
    const FileStamp none = StampOf(jar);
    EXPECT_FALSE(none.exists);
    const std::string notBuilt = JarResultMessage(jar, none, none);
    EXPECT_EQ(notBuilt, "JAR-файл не собран: ошибка jar показана в окне терминала.");

    folder.Write("Main.jar.tmp", "new");
    std::filesystem::rename(folder / "Main.jar.tmp", jar); // as jar puts a finished file in place
    const FileStamp first = StampOf(jar);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(
        JarResultMessage(jar, none, first), "JAR-файл собран: " + jar + ". Запустить его: Запуск → Запуск jar файла.");
    const std::string kept = JarResultMessage(jar, first, StampOf(jar));
    EXPECT_EQ(kept.rfind("JAR-файл не собран", 0), 0u) << kept;
    EXPECT_NE(kept.find("Файл " + jar + " остался прежним"), std::string::npos) << kept;

    folder.Write("Main.jar.tmp", "new");
    std::filesystem::rename(folder / "Main.jar.tmp", jar); // the same bytes, a new file
    EXPECT_NE(StampOf(jar), first);
}

// Jar+ entries are names inside the program's folder, as jar, running there, takes them.
TEST(PackagingJar, JarPlusEntriesLieInTheProgramFolder)
{
    const std::string folder = "/home/pupil/proj";
    const std::pair<const char*, const char*> accepted[] = {
        {"/home/pupil/proj/data.txt", "data.txt"},
        {"/home/pupil/proj/res/", "res"},
        {"/home/pupil/proj/res/картинка 1.png", "res/картинка 1.png"},
        {"/home/pupil/proj/../proj/a.txt", "a.txt"},
    };
    for (const auto& [picked, entry] : accepted)
        EXPECT_EQ(NewJarPlusItemIn(folder, picked), entry) << picked;
    const std::pair<const char*, const char*> refused[] = {
        {"/home/pupil/other/a.txt", "вне папки программы (/home/pupil/proj)"},
        {"/home/pupil/projX/a.txt", "вне папки программы"},
        {"/home/pupil", "вне папки программы"},
        {"/home/pupil/proj", "Папка программы сама"},
        {"/home/pupil/proj/-J-javaagent:a.jar", "Переименуйте"},
        {"/home/pupil/proj/a\nb.png", "Переименуйте"},
    };
    for (const auto& [picked, reason] : refused) {
        try {
            NewJarPlusItemIn(folder, picked);
            ADD_FAILURE() << picked;
        } catch (const CommandError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(NewJarPlusItemIn("", "/home/pupil/proj/a.txt"), CommandError); // no program folder yet

    // The program folder reached through a link: the real folders decide.
    const testing::TempDir real;
    real.Write("res/a.txt", "");
    const testing::TempDir links;
    std::filesystem::create_directory_symlink(real.Path(), links / "proj");
    EXPECT_EQ(NewJarPlusItemIn(links / "proj", real / "res/a.txt"), "res/a.txt");
    EXPECT_EQ(NewJarPlusItemIn(real.Path(), links / "proj/res"), "res");

    EXPECT_EQ(JarPlusFolderOf("/home/pupil/proj/Main.java"), folder);
    EXPECT_EQ(JarPlusFolderOf("/home/pupil/proj/./Main.java"), folder);
    EXPECT_EQ(JarPlusFolderOf(""), "");
}

} // namespace
} // namespace tolvik
