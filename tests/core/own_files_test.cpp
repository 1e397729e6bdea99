// The program's own files and folders: what counts as the user's own, and how a folder of the program's is made or
// refused.
#include "foundation/own_files.h"
#include "support/saving_tests.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using namespace tolvik::testing;

class OwnFilesTest : public ScratchFolderTest { };

TEST_F(OwnFilesTest, OnlyARegularFileOfTheUserThatNobodyElseMayWriteIsRead)
{
    PutFile(Path("own.txt"), "own");
    PutFile(Path("group-writable.txt"), "loose");
    ASSERT_EQ(::chmod(Path("group-writable.txt").c_str(), 0620), 0);
    ASSERT_EQ(::symlink("own.txt", Path("link.txt").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
    EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::optional<std::string>("own"));
    EXPECT_TRUE(IsOwnFile(Path("own.txt")));
    for (const char* name : {"group-writable.txt", "link.txt", "folder", "missing.txt"}) {
        EXPECT_EQ(ReadOwnFile(Path(name)), std::nullopt) << name;
        EXPECT_FALSE(IsOwnFile(Path(name))) << name;
    }
    if (IsRoot()) {
        PutFile(Path("others.txt"), "planted");
        ASSERT_EQ(::chown(Path("others.txt").c_str(), kOtherUser, kOtherGroup), 0);
        EXPECT_EQ(ReadOwnFile(Path("others.txt")), std::nullopt);
        // The user's own file in another user's folder open to a group: anyone there could have swapped it in.
        ASSERT_EQ(::chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0770), 0);
        EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::nullopt);
        ASSERT_EQ(::chmod(dir_.c_str(), 01770), 0); // sticky: only the owner may rename or delete it
        EXPECT_EQ(ReadOwnFile(Path("own.txt")), std::optional<std::string>("own"));
    }
}

TEST_F(OwnFilesTest, AProgramFolderIsMadePrivateTightenedWhenOwnAndRefusedWhenNot)
{
    EXPECT_EQ(MakeOwnFolder(Path("a/b/tolvik-mini/")), 0);
    struct stat st;
    ASSERT_EQ(::stat(Path("a/b/tolvik-mini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::chmod(Path("a/b/tolvik-mini").c_str(), 0777), 0);
    EXPECT_EQ(MakeOwnFolder(Path("a/b/tolvik-mini")), 0);
    ASSERT_EQ(::stat(Path("a/b/tolvik-mini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::symlink("a", Path("link").c_str()), 0);
    EXPECT_EQ(MakeOwnFolder(Path("link")), EPERM);
    if (IsRoot()) {
        ASSERT_EQ(::chown(Path("a/b").c_str(), kOtherUser, kOtherGroup), 0);
        EXPECT_EQ(MakeOwnFolder(Path("a/b")), EPERM);
    }
    const std::string fallback = MakeFallbackFolder();
    ASSERT_FALSE(fallback.empty());
    ASSERT_EQ(::stat(fallback.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_EQ(::rmdir(fallback.c_str()), 0);
}

} // namespace
} // namespace tolvik
