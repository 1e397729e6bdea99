// Copying the console helper class beside the current source.
#include "app/command_error.h"
#include "app/paths.h"
#include "support/temp_dir.h"
#include "templates/console_class.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

class ConsoleClassTest : public ::testing::Test {
protected:
    TempDir programDir;
    TempDir workDir;
    std::string startDirectory = CurrentDirectory();
    // Bytes a text conversion would change: CR LF, a byte-order mark, no final line end.
    const std::string delivered = "\xEF\xBB\xBFpublic class Консоль {\r\n}\r\n// конец";

    void TearDown() override { ChangeDirectory(startDirectory); }
};

TEST_F(ConsoleClassTest, Paths)
{
    EXPECT_EQ(ConsoleClassSource("/opt/tolvik/"), "/opt/tolvik/class/Консоль.java");
    EXPECT_EQ(ConsoleClassTarget("/home/ученик/задачи/Main.java"), "/home/ученик/задачи/Консоль.java");
    EXPECT_EQ(ConsoleClassTarget("/Main.java"), "/Консоль.java");
}

TEST_F(ConsoleClassTest, CopiedByteForByteOverTheOldCopy)
{
    programDir.Write("class/Консоль.java", delivered);
    workDir.Write("Мои задачи/Консоль.java", "// изменён учеником\n");
    const std::string source = workDir.Write("Мои задачи/Main.java", "class Main {}\n");
    AddConsoleClass(programDir.Path() + "/", source);
    EXPECT_EQ(workDir.Read("Мои задачи/Консоль.java"), delivered);
    EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "class Main {}\n");
    EXPECT_EQ(CurrentDirectory(), workDir / "Мои задачи");
}

TEST_F(ConsoleClassTest, FailedCopyIsReportedAfterTheFolderIsMadeCurrent)
{
    const std::string source = workDir.Write("Main.java", "class Main {}\n");
    try {
        AddConsoleClass(programDir.Path() + "/", source); // no class folder delivered
        FAIL() << "the missing class was not reported";
    } catch (const CommandError& error) {
        EXPECT_NE(std::string(error.what()).find("class/Консоль.java"), std::string::npos) << error.what();
    }
    EXPECT_EQ(CurrentDirectory(), workDir.Path());
    EXPECT_FALSE(std::filesystem::exists(workDir / "Консоль.java"));
}

} // namespace
} // namespace tolvik
