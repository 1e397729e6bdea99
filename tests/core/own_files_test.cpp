// The program's own files and folders: what counts as the user's own, and how a folder of the program's is made or
// refused.
#include "foundation/own_files.h"
#include "support/saving_tests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using namespace tolvik::testing;

// The fixture supplies a scratch folder, dir_, and builds paths inside it with Path.
class OwnFilesTest : public ScratchFolderTest { };

// The bytes of an own file of at most a megabyte, or nothing.
std::optional<std::string> ReadOwnFile(const std::string& path)
{
    // The limit here is 1 << 20 = 1048576 bytes. Every outcome other than Read becomes nullopt, so
    // callers compare only the bytes.
    OwnFileRead read = tolvik::ReadOwnFile(path, 1 << 20);
    if (read.outcome != OwnFileRead::Outcome::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

TEST_F(OwnFilesTest, OnlyARegularFileOfTheUserThatNobodyElseMayWriteIsRead)
{
    PutFile(Path("own.txt"), "own");
    PutFile(Path("group-writable.txt"), "loose");
    // Mode 0620 gives the group write access, so the file is refused even though the user owns it.
    ASSERT_EQ(::chmod(Path("group-writable.txt").c_str(), 0620), 0);
    // A symlink is refused even when it points to the user's own file.
    ASSERT_EQ(::symlink("own.txt", Path("link.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::optional<std::string>("own"));
    EXPECT_TRUE(IsOwnFile(Path("own.txt")));
    // IsOwnFile and ReadOwnFile give the same verdict on each refused path.
    for (const char* name : {"group-writable.txt", "link.txt", "folder", "missing.txt"}) {
        EXPECT_EQ(ReadOwnFile(Path(name)), std::nullopt) << name;
        EXPECT_FALSE(IsOwnFile(Path(name))) << name;
    }
    // chown to another user needs root, so these cases run only as root.
    if (IsRoot()) {
        PutFile(Path("others.txt"), "planted");
        ASSERT_EQ(::chown(Path("others.txt").c_str(), kOtherUser, kOtherGroup), 0);
        EXPECT_EQ(ReadOwnFile(Path("others.txt")), std::nullopt);
        // The user's own file in another user's folder open to a group: anyone there could have swapped it in.
        ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
        // In another user's folder with mode 0770, any group member could have swapped the file
        // in, so it is refused.
        ASSERT_EQ(::chmod(dir_.c_str(), 0770), 0);
        EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::nullopt);
        ASSERT_EQ(::chmod(dir_.c_str(), 01770), 0); // sticky: only the owner may rename or delete it
        EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::optional<std::string>("own"));
    }
}

TEST_F(OwnFilesTest, AFileLargerThanTheLimitIsRefusedUnread)
{
    PutFile(Path("ten.txt"), "0123456789");
    struct Case {
        std::uint64_t limit;
        OwnFileRead::Outcome outcome;
    };
    // A limit equal to the 10-byte size is read; 9 is one byte too few. A limit of 0 refuses any
    // file that is not empty.
    for (const Case& c : {Case{10, OwnFileRead::Outcome::Read}, Case{9, OwnFileRead::Outcome::TooLarge},
             Case{0, OwnFileRead::Outcome::TooLarge}}) {
        const OwnFileRead read = tolvik::ReadOwnFile(Path("ten.txt"), c.limit);
        EXPECT_EQ(read.outcome, c.outcome) << c.limit;
        // The size is reported whatever the outcome. The bytes stay empty when the file is
        // refused.
        EXPECT_EQ(read.size, 10u) << c.limit;
        EXPECT_EQ(read.bytes, c.outcome == OwnFileRead::Outcome::Read ? "0123456789" : "") << c.limit;
    }
    // 1 GiB that takes no room on the disk: refused by its size, nothing of it in memory.
    PutFile(Path("huge.txt"), "start");
    // truncate extends the file to 1 << 30 = 1073741824 bytes without writing them.
    ASSERT_EQ(::truncate(Path("huge.txt").c_str(), 1ll << 30), 0);
    const OwnFileRead huge = tolvik::ReadOwnFile(Path("huge.txt"), 1 << 20);
    EXPECT_EQ(huge.outcome, OwnFileRead::Outcome::TooLarge);
    EXPECT_EQ(huge.size, 1ull << 30);
    // Comparing with an empty string's capacity shows that no buffer was reserved for the refused
    // file.
    EXPECT_EQ(huge.bytes.capacity(), std::string().capacity()) << "memory was taken for it";

    OpenOwnFile file(Path("huge.txt"));
    ASSERT_TRUE(file.IsOpen());
    std::string head;
    // ReadUpTo appends to head and returns 0 on success. Two calls of 3 and 2 bytes give "start",
    // even though the file goes on for a gigabyte.
    ASSERT_EQ(file.ReadUpTo(3, head), 0);
    ASSERT_EQ(file.ReadUpTo(2, head), 0);
    EXPECT_EQ(head, "start");
    EXPECT_LT(head.capacity(), 1u << 10) << "a read through a limit takes no more than the limit";
    EXPECT_FALSE(OpenOwnFile(Path("missing.txt")).IsOpen());
}

TEST_F(OwnFilesTest, OnlyARealFolderOfTheUsersIsTheirOwn)
{
    // mkdir with 0777 is still subject to the umask. The folder counts as own because of who owns
    // it and what it is, and a trailing slash is accepted.
    ASSERT_EQ(::mkdir(Path("own").c_str(), 0777), 0);
    ASSERT_EQ(::symlink("own", Path("link").c_str()), 0);
    PutFile(Path("file"), "");
    EXPECT_TRUE(IsOwnFolder(Path("own")));
    EXPECT_TRUE(IsOwnFolder(Path("own/")));
    // "link/" is refused even though a trailing slash would make a path lookup follow the link
    // into the user's own folder.
    for (const char* name : {"link", "link/", "file", "missing"})
        EXPECT_FALSE(IsOwnFolder(Path(name))) << name;
    if (IsRoot()) {
        ASSERT_EQ(::chown(Path("own").c_str(), kOtherUser, kOtherGroup), 0);
        EXPECT_FALSE(IsOwnFolder(Path("own")));
    }
}

TEST_F(OwnFilesTest, AProgramFolderIsMadePrivateTightenedWhenOwnAndRefusedWhenNot)
{
    // MakeOwnFolder creates the missing parents a and b as well, and leaves the last folder at
    // 0700. It returns 0 on success and an errno value otherwise.
    EXPECT_EQ(MakeOwnFolder(Path("a/b/tolvik-mini/")), 0);
    struct stat st;
    ASSERT_EQ(::stat(Path("a/b/tolvik-mini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // After the folder is loosened to 0777, a second call on the existing own folder tightens it
    // back to 0700.
    ASSERT_EQ(::chmod(Path("a/b/tolvik-mini").c_str(), 0777), 0);
    EXPECT_EQ(MakeOwnFolder(Path("a/b/tolvik-mini")), 0);
    ASSERT_EQ(::stat(Path("a/b/tolvik-mini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::symlink("a", Path("link").c_str()), 0);
    // A symlink gives EPERM instead of being followed.
    EXPECT_EQ(MakeOwnFolder(Path("link")), EPERM);
    if (IsRoot()) {
        ASSERT_EQ(::chown(Path("a/b").c_str(), kOtherUser, kOtherGroup), 0);
        EXPECT_EQ(MakeOwnFolder(Path("a/b")), EPERM);
    }
    // The fallback folder is returned with a trailing slash and mode 0700. The rmdir succeeding at
    // the end shows it was left empty.
    const std::string fallback = MakeFallbackFolder();
    ASSERT_FALSE(fallback.empty());
    ASSERT_EQ(::stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_EQ(::rmdir(fallback.c_str()), 0);
}

} // namespace
} // namespace tolvik
