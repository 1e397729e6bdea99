// A test's files read where other users may reach them: a FIFO or a link put in a test's place is refused at once
// with a Russian reason, another user's file in a folder others may write is refused, a teacher's folder is read;
// and how the window shows a file that is long, refused or not text.
#include "running/test_files.h"
#include "support/temp_dir.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::TempDir;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Reads `path` on another thread: a read that blocks fails the test instead of hanging it, and is then released by
// opening the FIFO for writing.
TestFileRead ReadWithoutHanging(const std::string& path)
{
    auto reading = std::async(std::launch::async, [path] { return ReadTestFile(path, kMostTestFileBytes); });
    if (reading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " waits for a writer";
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return reading.get();
}

TEST(TestFiles, AFifoOrALinkInATestsPlaceIsRefusedAtOnce)
{
    TempDir dir;
    const std::string secret = dir.Write("private.txt", "пароль");
    ::chmod(secret.c_str(), 0600);
    ASSERT_EQ(::mkfifo((dir / "3.in").c_str(), 0644), 0);
    ASSERT_EQ(::symlink(secret.c_str(), (dir / "4.in").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "3.in").c_str(), (dir / "5.in").c_str()), 0); // a link to the FIFO
    ASSERT_EQ(::mkdir((dir / "6.in").c_str(), 0755), 0);
    const struct {
        const char* file;
        const char* said;
    } cases[] = {
        {"3.in", "канал (FIFO)"},
        {"4.in", "символическая ссылка"},
        {"5.in", "символическая ссылка"},
        {"6.in", "папка"},
        {"7.in", "не найден"},
    };
    for (const auto& c : cases) {
        const TestFileRead read = ReadWithoutHanging(dir / c.file);
        EXPECT_FALSE(read.bytes.has_value()) << c.file;
        EXPECT_TRUE(Contains(read.refusal, c.said)) << c.file << ": " << read.refusal;
        EXPECT_TRUE(Contains(read.refusal, std::string("«") + c.file + "»")) << read.refusal;
        EXPECT_FALSE(Contains(TestFileForShowing(dir / c.file, 100), "пароль")) << c.file;
    }
}

TEST(TestFiles, ARegularFileIsReadUpToTheLimit)
{
    TempDir dir;
    const std::string path = dir.Write("1.in", "5 7\n");
    const TestFileRead whole = ReadTestFile(path, 100);
    ASSERT_TRUE(whole.bytes.has_value()) << whole.refusal;
    EXPECT_EQ(*whole.bytes, "5 7\n");
    EXPECT_FALSE(whole.cut);
    const TestFileRead start = ReadTestFile(path, 2);
    ASSERT_TRUE(start.bytes.has_value());
    EXPECT_EQ(*start.bytes, "5 ");
    EXPECT_TRUE(start.cut);
}

TEST(TestFiles, AnotherUsersFileCountsOnlyInAFolderNobodyElseWrites)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    constexpr uid_t kOtherUser = 4242;
    TempDir dir;
    const struct {
        const char* folder;
        mode_t mode;
        uid_t folderOwner;
        bool read;
    } cases[] = {
        {"sticky", 01777, 0, false}, // a class folder everyone writes: the other user may have swapped it in
        {"group", 0775, kOtherUser, false},
        {"teacher", 0755, kOtherUser, true}, // a teacher's folder the pupil cannot write
        {"pupil", 0700, 0, true}, // a folder of the pupil's own, the teacher's copy in it
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write(std::string(c.folder) + "/1.in", "1\n");
        ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(::chown((dir / c.folder).c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod((dir / c.folder).c_str(), c.mode), 0);
        const TestFileRead read = ReadTestFile(file, 100);
        EXPECT_EQ(read.bytes.has_value(), c.read) << c.folder << ": " << read.refusal;
        if (!c.read) {
            EXPECT_TRUE(Contains(read.refusal, "принадлежит пользователю")) << read.refusal;
        }
    }
}

TEST(TestFiles, TextIsToldFromBinary)
{
    EXPECT_TRUE(LooksLikeText("1 2\r\n\tтекст\f\x1b[0m\n"));
    EXPECT_TRUE(LooksLikeText(""));
    EXPECT_FALSE(LooksLikeText(std::string("12\0", 3)));
    EXPECT_FALSE(LooksLikeText("\x01\x02"));
}

TEST(TestFiles, TheWindowIsToldWhatIsNotShown)
{
    TempDir dir;
    const std::string binary = dir.Write("2.out", std::string("\x89PNG\0\0", 6));
    EXPECT_TRUE(Contains(TestFileForShowing(binary, 1000), "«2.out» не текстовый")) << TestFileForShowing(binary, 1000);
    const std::string longer = dir.Write("3.out", "123456");
    EXPECT_EQ(TestFileForShowing(longer, 4), "1234\n…");
    EXPECT_EQ(TestFileForShowing(longer, 6), "123456");
}

} // namespace
} // namespace tolvik
