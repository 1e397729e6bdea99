// Copying the console helper class beside the current source.
#include "foundation/command_error.h"
#include "foundation/paths.h"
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

// The copy is byte for byte; a different Консоль.java beside the program (the pupil's edited one) is replaced
// only when the pupil says so, and the same one is left as it is without a question.
TEST_F(ConsoleClassTest, CopiedByteForByteAndAnEditedCopyOnlyWhenAllowed)
{
    programDir.Write("class/Консоль.java", delivered);
    const std::string source = workDir.Write("Мои задачи/Main.java", "class Main {}\n");
    const std::string target = workDir / "Мои задачи/Консоль.java";
    const std::string edited = "// изменён учеником\n";
    const struct {
        const char* before; // nullptr: no copy yet
        bool replace; // the pupil's answer, when asked
        bool asked;
        ConsoleClassResult result;
        std::string after;
    } cases[] = {
        {nullptr, false, false, ConsoleClassResult::Added, delivered},
        {delivered.c_str(), false, false, ConsoleClassResult::AlreadyThere, delivered},
        {edited.c_str(), false, true, ConsoleClassResult::KeptOwn, edited},
        {edited.c_str(), true, true, ConsoleClassResult::Added, delivered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "none");
        std::filesystem::remove(target);
        if (c.before)
            workDir.Write("Мои задачи/Консоль.java", c.before);
        ChangeDirectory(startDirectory);
        bool asked = false;
        const ConsoleClassResult result = AddConsoleClass(programDir.Path() + "/", source, [&] {
            asked = true;
            return c.replace;
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(workDir.Read("Мои задачи/Консоль.java"), c.after);
        EXPECT_EQ(workDir.Read("Мои задачи/Main.java"), "class Main {}\n");
        EXPECT_EQ(CurrentDirectory(), workDir / "Мои задачи");
    }
    EXPECT_EQ(
        ConsoleClassMessage(ConsoleClassResult::Added, target).rfind("Класс Консоль добавлен в проект: " + target, 0),
        0u);
    EXPECT_EQ(ConsoleClassMessage(ConsoleClassResult::AlreadyThere, target),
        "Класс Консоль уже есть в папке программы: " + target);
    EXPECT_EQ(ConsoleClassMessage(ConsoleClassResult::KeptOwn, target),
        "Класс Консоль не заменён: оставлен ваш файл " + target);
}

TEST_F(ConsoleClassTest, FailedCopyIsReportedAfterTheFolderIsMadeCurrent)
{
    const std::string source = workDir.Write("Main.java", "class Main {}\n");
    try {
        AddConsoleClass(programDir.Path() + "/", source, [] { return true; }); // no class folder delivered
        FAIL() << "the missing class was not reported";
    } catch (const CommandError& error) {
        EXPECT_NE(std::string(error.what()).find("class/Консоль.java"), std::string::npos) << error.what();
    }
    EXPECT_EQ(CurrentDirectory(), workDir.Path());
    EXPECT_FALSE(std::filesystem::exists(workDir / "Консоль.java"));
}

} // namespace
} // namespace tolvik
