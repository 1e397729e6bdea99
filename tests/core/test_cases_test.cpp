// The test folder beside a program: its pairs in natural order, answers that are missing, names that cannot be
// shown, folders that cannot be read, and adding and deleting tests.
#include "foundation/command_error.h"
#include "foundation/natural_order.h"
#include "running/test_cases.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::TempDir;

// Collects the test names in the order the folder gives them, so a single comparison checks both
// which tests were kept and their order.
std::vector<std::string> NamesOf(const TestFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& test : folder.tests)
        names.push_back(test.name);
    return names;
}

TEST(TestCases, TheFolderIsNamedAfterTheSource)
{
    // The name is the source path without its last extension plus ".tests": a dot in a folder name
    // ("a.b") is not taken as an extension, a name without one just gets ".tests", and a relative
    // path stays relative.
    EXPECT_EQ(TestFolderOf("/w/Sq.java"), "/w/Sq.tests");
    EXPECT_EQ(TestFolderOf("/w/Мои задачи/Задача.java"), "/w/Мои задачи/Задача.tests");
    EXPECT_EQ(TestFolderOf("/w/a.b/Main"), "/w/a.b/Main.tests");
    EXPECT_EQ(TestFolderOf("Main.java"), "Main.tests");
}

TEST(TestCases, NaturalOrder)
{
    // Digit runs compare by value ("2" before "10"), digits sort before letters ("9" before "a"),
    // a shorter string that is a prefix comes first ("1" before "1a"), and leading zeros only
    // break a tie ("01" before "1"). The last pair holds numbers too long for a 64-bit integer,
    // which must still compare by value.
    const std::vector<std::pair<std::string, std::string>> ordered = {
        {"2", "10"},
        {"1", "01a"},
        {"a2", "a10"},
        {"test9", "test10"},
        {"9", "a"},
        {"1", "1a"},
        {"01", "1"},
        {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto& [before, after] : ordered) {
        EXPECT_TRUE(NaturalLess(before, after)) << before << " < " << after;
        // Checking the swapped pair too makes sure the order is strict, not just that both
        // directions say "less".
        EXPECT_FALSE(NaturalLess(after, before)) << after << " < " << before;
    }
    // Equal names must not be less than each other, as the strict weak ordering std::sort needs.
    EXPECT_FALSE(NaturalLess("5", "5"));
}

TEST(TestCases, ReadsPairsInNaturalOrderAndKeepsTestsWithoutAnswers)
{
    TempDir dir;
    // Tests are found by their ".in" files: "orphan.out" has no input and "notes.txt" is neither,
    // so neither becomes a test.
    for (const char* name : {"10", "2", "1", "sample"})
        dir.Write(std::string("Sq.tests/") + name + ".in", "x");
    for (const char* name : {"10", "1", "sample", "orphan"})
        dir.Write(std::string("Sq.tests/") + name + ".out", "y");
    dir.Write("Sq.tests/notes.txt", "");
    // A folder whose name ends in ".in" must not be taken for a test input.
    std::filesystem::create_directories(dir / "Sq.tests/folder.in");
    const TestFolder folder = ReadTestFolder(dir / "Sq.tests");
    EXPECT_EQ(folder.error, "");
    EXPECT_EQ(NamesOf(folder), (std::vector<std::string>{"1", "2", "10", "sample"}));
    EXPECT_TRUE(folder.tests[0].hasAnswer);
    // tests[1] is "2", which has an input but no ".out" file.
    EXPECT_FALSE(folder.tests[1].hasAnswer); // shown as "нет ответа", still run
    EXPECT_EQ(folder.tests[2].inputPath, dir / "Sq.tests/10.in");
    EXPECT_EQ(folder.tests[2].answerPath, dir / "Sq.tests/10.out");
}

TEST(TestCases, BadFoldersAndNamesGiveRussianMessages)
{
    TempDir dir;
    // A missing folder gives an empty list and a message saying it was not found, not an
    // exception.
    const TestFolder missing = ReadTestFolder(dir / "Nothing.tests");
    EXPECT_TRUE(missing.tests.empty());
    EXPECT_NE(missing.error.find("не найдена"), std::string::npos);

    dir.Write("File.tests", "not a folder");
    EXPECT_NE(ReadTestFolder(dir / "File.tests").error, "");

    // Names holding a line break or a bell are dropped, and a single note reports them; its "2" is
    // the count of the two dropped names.
    dir.Write("T.tests/bad\nname.in", "1");
    dir.Write("T.tests/bell\a.in", "1");
    dir.Write("T.tests/3.in", "1");
    const TestFolder named = ReadTestFolder(dir / "T.tests");
    EXPECT_EQ(NamesOf(named), std::vector<std::string>{"3"});
    ASSERT_EQ(named.notes.size(), 1u);
    EXPECT_NE(named.notes[0].find("2"), std::string::npos);

    // Root ignores permission bits, so the unreadable-folder case is only checked as another user.
    if (geteuid() != 0) {
        std::filesystem::create_directories(dir / "Closed.tests");
        chmod((dir / "Closed.tests").c_str(), 0);
        const TestFolder closed = ReadTestFolder(dir / "Closed.tests");
        EXPECT_NE(closed.error.find("не удалось прочитать"), std::string::npos);
        // Permissions are given back so TempDir can delete the folder afterwards.
        chmod((dir / "Closed.tests").c_str(), 0700);
    }
}

TEST(TestCases, AHugeFolderIsCutWithANote)
{
    TempDir dir;
    // Natural order keeps the lowest numbers: with a limit of 1000 the files 1 to 1000 stay and
    // 1001 to 1005 are cut, while testsInFolder still counts all of them for the summary.
    for (std::size_t i = 1; i <= kMaxTestsPerCheck + 5; ++i)
        dir.Write("Big.tests/" + std::to_string(i) + ".in", "");
    const TestFolder folder = ReadTestFolder(dir / "Big.tests");
    ASSERT_EQ(folder.tests.size(), kMaxTestsPerCheck);
    EXPECT_EQ(folder.tests.back().name, std::to_string(kMaxTestsPerCheck));
    ASSERT_EQ(folder.notes.size(), 1u);
    EXPECT_EQ(folder.testsInFolder, kMaxTestsPerCheck + 5);
}

TEST(TestCases, LinksAndFifosAreTestsToRefuseNotToSkip)
{
    // Nothing is opened while the folder is read, so a FIFO cannot hold it up; the check refuses them with a reason.
    TempDir dir;
    dir.Write("T.tests/1.in", "1");
    // FIFOs, a link to a real input and a dangling link ("nowhere") are all still listed as tests.
    // The FIFO "1.out" still counts as test 1's answer.
    ASSERT_EQ(mkfifo((dir / "T.tests/2.in").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir / "T.tests/1.out").c_str(), 0644), 0);
    ASSERT_EQ(symlink((dir / "T.tests/1.in").c_str(), (dir / "T.tests/3.in").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir / "T.tests/4.in").c_str()), 0);
    const TestFolder folder = ReadTestFolder(dir / "T.tests");
    EXPECT_EQ(NamesOf(folder), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(folder.tests[0].hasAnswer);
    EXPECT_EQ(folder.testsInFolder, 4u);
}

TEST(TestCases, PrintableNames)
{
    // UTF-8 text is kept as it is, each control byte becomes one "?" ("a\nb\x1b" gives "a?b?"),
    // and an invalid byte such as 0xff also becomes "?".
    EXPECT_EQ(PrintableTestName("тест 1"), "тест 1");
    EXPECT_EQ(PrintableTestName("a\nb\x1b"), "a?b?");
    EXPECT_EQ(PrintableTestName("\xff"), "?");
}

TEST(TestCases, AddingTakesTheNextFreeNumberAndNeverReplacesAFile)
{
    TempDir dir;
    const std::string folder = dir / "Sq.tests";
    // The first call creates the folder and returns the name it wrote.
    EXPECT_EQ(AddTest(folder, "3\n", "9\n"), "1"); // the folder is made
    EXPECT_EQ(dir.Read("Sq.tests/1.in"), "3\n");
    EXPECT_EQ(dir.Read("Sq.tests/1.out"), "9\n");
    dir.Write("Sq.tests/7.in", "x");
    dir.Write("Sq.tests/8.out", "left over");
    // Numbers 2 to 6 are free, yet 9 is chosen: the new number comes after the highest one already
    // used, and stray ".out" files count too, so "8.out" is not overwritten.
    EXPECT_EQ(AddTest(folder, "4\n", "16\n"), "9");
    EXPECT_EQ(dir.Read("Sq.tests/8.out"), "left over");
    // "8.out" has no input, so it is no test.
    EXPECT_EQ(NamesOf(ReadTestFolder(folder)), (std::vector<std::string>{"1", "7", "9"}));
}

TEST(TestCases, DeletingRemovesBothFiles)
{
    TempDir dir;
    const std::string folder = dir / "Sq.tests";
    AddTest(folder, "1", "1");
    AddTest(folder, "2", "4");
    DeleteTest(folder, "1");
    EXPECT_FALSE(std::filesystem::exists(dir / "Sq.tests/1.in"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Sq.tests/1.out"));
    EXPECT_EQ(NamesOf(ReadTestFolder(folder)), std::vector<std::string>{"2"});
    // Deleting a name that has no files does not throw.
    EXPECT_NO_THROW(DeleteTest(folder, "missing"));
}

} // namespace
} // namespace tolvik
