// Tests for crash-safe saving: the bytes arrive, links and hard links are honoured, and failed saves leave the old
// file intact and say why.
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "support/saving_tests.h"

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolvik {
namespace {

using namespace tolvik::testing;

class SafeSaveTest : public ScratchFolderTest { };

// Runs `save` under FileSizeLimit(limit, false). Returns the CommandError text, or a marker when the save did not
// throw it.
std::string SaveWithFileSizeLimit(rlim_t limit, const std::function<void()>& save)
{
    ChildOutcome outcome = RunInChild(FileSizeLimit(limit, false), save);
    return outcome.signal == 0 ? outcome.message : "<child crashed>";
}

std::string FolderProtectedMessage(const std::string& folder, const std::string& path)
{
    return "Папка «" + folder + "» защищена от записи, поэтому файл «" + path
        + "» не сохранён. Сохраните программу в другую папку (Файл → Сохранить как).";
}

TEST_F(SafeSaveTest, RoundTripsArbitraryBytesOverSuccessiveSaves)
{
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += static_cast<char>(i);
    // Each save replaces the previous one, so shrinking and growing both happen.
    const std::vector<std::string> contents = {
        "class Main {}\n",
        std::string("a\0b\0\0c", 6),
        "\xff\xfe\xc3(\xed\xa0\x80 invalid UTF-8",
        "",
        "line\r\nline\rline\n",
        allBytes,
        Pattern(20 * 1024 * 1024 + 3, 7),
        "x",
    };
    const std::string path = Path("Main.java");
    for (size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE("content #" + std::to_string(i));
        WriteFileSafely(path, contents[i]);
        EXPECT_TRUE(GetFile(path) == contents[i]);
        EXPECT_TRUE(ReadFileBytes(path) == contents[i]);
        EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java"}));
    }
}

// Changes the working folder for one test, so a link target wrongly taken relative to it lands somewhere visible.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder)
    {
        if (::getcwd(previous_, sizeof previous_) == nullptr)
            previous_[0] = '\0';
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~WorkingFolder()
    {
        if (previous_[0] != '\0' && ::chdir(previous_) != 0)
            ADD_FAILURE() << "cannot return to " << previous_;
    }

private:
    char previous_[4096];
};

TEST_F(SafeSaveTest, SavingThroughLinksWritesTheTargetAndKeepsTheLinks)
{
    struct Link {
        std::string name; // relative to the test folder
        std::string target; // "@" stands for the test folder, to build absolute targets
    };
    struct Case {
        const char* label;
        std::vector<Link> links; // the first one is saved through
        std::string real; // the file that must receive the bytes
        bool realExists;
    };
    const std::vector<Case> cases = {
        {"relative", {{"link.java", "real.java"}}, "real.java", true},
        {"absolute", {{"link.java", "@/real.java"}}, "real.java", true},
        {"relative to the link's folder", {{"sub/link.java", "../real.java"}}, "real.java", true},
        {"relative into a folder", {{"link.java", "sub/real.java"}}, "sub/real.java", true},
        {"chain", {{"a.java", "b.java"}, {"b.java", "sub/c.java"}, {"sub/c.java", "../real.java"}}, "real.java", true},
        {"dangling", {{"sub/link.java", "../created.java"}}, "created.java", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string root = Path(c.label);
        ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root + "/elsewhere").c_str(), 0755), 0);
        if (c.realExists) {
            PutFile(root + "/" + c.real, "old");
            ASSERT_EQ(::chmod((root + "/" + c.real).c_str(), 0640), 0);
        }
        std::vector<std::string> targets;
        for (const Link& link : c.links) {
            std::string target = link.target[0] == '@' ? root + link.target.substr(1) : link.target;
            targets.push_back(target);
            ASSERT_EQ(::symlink(target.c_str(), (root + "/" + link.name).c_str()), 0);
        }
        {
            WorkingFolder cwd(root + "/elsewhere");
            WriteFileSafely(root + "/" + c.links.front().name, "new");
        }
        EXPECT_EQ(GetFile(root + "/" + c.real), "new");
        if (c.realExists) {
            EXPECT_EQ(StatOf(root + "/" + c.real).st_mode & 07777, 0640u);
        }
        for (size_t i = 0; i < c.links.size(); ++i) {
            std::string link = root + "/" + c.links[i].name;
            struct stat st { };
            ASSERT_EQ(::lstat(link.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
            char buf[4096];
            ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
            ASSERT_GT(n, 0);
            EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), targets[i]);
        }
        // Only the links, the real file and the folders: no temporary files, nothing beside the working folder.
        std::set<std::string> expected = {"sub", "elsewhere"};
        std::set<std::string> expectedSub;
        auto expect = [&](const std::string& name) {
            if (name.rfind("sub/", 0) == 0)
                expectedSub.insert(name.substr(4));
            else
                expected.insert(name);
        };
        for (const Link& link : c.links)
            expect(link.name);
        expect(c.real);
        EXPECT_EQ(NamesIn(root), expected);
        EXPECT_EQ(NamesIn(root + "/sub"), expectedSub);
        EXPECT_TRUE(NamesIn(root + "/elsewhere").empty());
    }
}

TEST_F(SafeSaveTest, HardLinkedFileIsWrittenInPlace)
{
    const std::string old = Pattern(5000, 1);
    // Shorter and longer than the old content: the shorter one needs the file cut to its new length.
    for (size_t newSize : {size_t{10}, size_t{5000}, size_t{70000}, size_t{0}}) {
        SCOPED_TRACE(newSize);
        const std::string a = Path("A.java");
        const std::string b = Path("B.java");
        PutFile(a, old);
        ASSERT_EQ(::chmod(a.c_str(), 0604), 0);
        ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
        ino_t inode = StatOf(a).st_ino;

        const std::string fresh = Pattern(newSize, 2);
        WriteFileSafely(a, fresh);

        EXPECT_TRUE(GetFile(a) == fresh);
        EXPECT_TRUE(GetFile(b) == fresh);
        struct stat st = StatOf(a);
        EXPECT_EQ(st.st_ino, inode);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(st.st_mode & 07777, 0604u);
        EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"A.java", "B.java"}));
        ASSERT_EQ(::unlink(a.c_str()), 0);
        ASSERT_EQ(::unlink(b.c_str()), 0);
    }
}

TEST_F(SafeSaveTest, FailedWriteLeavesOldFileIntact)
{
    const rlim_t limit = 8192;
    const std::string old = Pattern(3000, 3);
    const std::string fresh = Pattern(64 * 1024, 4);
    struct Case {
        const char* label;
        bool exists;
        bool hardLinked; // saved in place, so the first `limit` bytes really get overwritten before the failure
    };
    for (const Case& c : {Case{"replace", true, false}, Case{"in place", true, true}, Case{"new file", false, false}}) {
        SCOPED_TRACE(c.label);
        const std::string path = Path("Main.java");
        const std::string other = Path("Other.java");
        std::set<std::string> names;
        ino_t inode = 0;
        if (c.exists) {
            PutFile(path, old);
            ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
            names.insert("Main.java");
            inode = StatOf(path).st_ino;
        }
        if (c.hardLinked) {
            ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
            names.insert("Other.java");
        }

        std::string message = SaveWithFileSizeLimit(limit, [&] { WriteFileSafely(path, fresh); });

        EXPECT_EQ(message, SaveMessage(path, EFBIG));
        EXPECT_EQ(NamesIn(dir_), names);
        if (c.exists) {
            EXPECT_TRUE(GetFile(path) == old);
            struct stat st = StatOf(path);
            EXPECT_EQ(st.st_ino, inode);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        if (c.hardLinked) {
            EXPECT_TRUE(GetFile(other) == old);
        }
        for (const std::string& name : names)
            ASSERT_EQ(::unlink(Path(name).c_str()), 0);
    }
}

TEST_F(SafeSaveTest, UnusableTargetFailsAndCreatesNothing)
{
    PutFile(Path("plain.txt"), "plain");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    PutFile(Path("folder/inside.java"), "inside");
    struct Case {
        std::string path;
        int err;
    };
    for (const Case& c : {Case{Path("missing/Main.java"), ENOENT}, Case{Path("plain.txt/Main.java"), ENOTDIR},
             Case{Path("folder"), EISDIR}}) {
        SCOPED_TRACE(c.path);
        try {
            WriteFileSafely(c.path, "new");
            ADD_FAILURE() << "no CommandError";
        } catch (const CommandError& e) {
            EXPECT_EQ(std::string(e.what()), SaveMessage(c.path, c.err));
        }
        EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"plain.txt", "folder"}));
        EXPECT_EQ(NamesIn(Path("folder")), std::set<std::string>({"inside.java"}));
        EXPECT_EQ(GetFile(Path("plain.txt")), "plain");
    }
}

// Every way a save can be refused or fail half-way: the user sees why, and the file, its links and its folder stay
// exactly as they were.
struct SaveFailure {
    const char* id;
    bool pupil; // saved by an ordinary user (see AsPupil)
    bool smallDisk; // in a 64 KiB tmpfs, which the new content does not fit
    mode_t fileMode;
    bool otherUser; // the file belongs to kOtherUser instead of the pupil
    bool otherGroup; // the file's group is one the pupil is not in
    bool hardLinked;
    mode_t folderMode;
    enum Expected { WriteProtected, FolderProtected, NoSpace } expected;
};

void PrintTo(const SaveFailure& c, std::ostream* os)
{
    *os << c.id;
}

class SaveFailureTest : public ScratchFolderTest, public ::testing::WithParamInterface<SaveFailure> { };

TEST_P(SaveFailureTest, KeepsTheOriginalAndSaysWhy)
{
    const SaveFailure& c = GetParam();
    if ((c.otherUser || c.otherGroup || (c.pupil && c.smallDisk)) && !IsRoot())
        GTEST_SKIP() << "only root can give a file to another user or group, or mount a disk for the pupil";
    std::string folder = dir_;
    if (c.smallDisk) {
        folder = Path("disk");
        if (std::string why = MountSmallDisk(folder); !why.empty())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << why
                         << "); mounting needs root with CAP_SYS_ADMIN";
    }
    if (c.pupil) {
        ASSERT_EQ(::chown(dir_.c_str(), PupilUid(), PupilGid()), 0);
        ASSERT_EQ(::chown(folder.c_str(), PupilUid(), PupilGid()), 0);
    }
    const std::string path = folder + "/Main.java";
    const std::string other = folder + "/Other.java";
    const std::string old = Pattern(10000, 5);
    const std::string fresh = Pattern(200000, 6);
    PutFile(path, old);
    ASSERT_EQ(::chown(path.c_str(), c.otherUser ? kOtherUser : PupilUid(), c.otherGroup ? kOtherGroup : PupilGid()), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    if (c.hardLinked) {
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    const struct stat before = StatOf(path);
    const std::set<std::string> names = NamesIn(folder);

    auto prepare = c.pupil ? AsPupil(dir_) : [] { return std::string(); };
    ChildOutcome outcome = RunInChild(prepare, [&] { WriteFileSafely(path, fresh); });
    if (outcome.message.rfind("<skip> ", 0) == 0)
        GTEST_SKIP() << outcome.message.substr(7);

    ASSERT_EQ(outcome.signal, 0);
    switch (c.expected) {
    case SaveFailure::WriteProtected:
        EXPECT_EQ(outcome.message, WriteProtectedMessage(path));
        break;
    case SaveFailure::FolderProtected:
        EXPECT_EQ(outcome.message, FolderProtectedMessage(folder, path));
        break;
    case SaveFailure::NoSpace:
        EXPECT_EQ(outcome.message, SaveMessage(path, ENOSPC));
        break;
    }
    EXPECT_TRUE(GetFile(path) == old);
    if (c.hardLinked) {
        EXPECT_TRUE(GetFile(other) == old);
    }
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(NamesIn(folder), names); // no temporary file, no backup
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
}

using F = SaveFailure;
INSTANTIATE_TEST_SUITE_P(Table, SaveFailureTest,
    ::testing::Values(
        // The folder would let the rename replace these files; their own bits forbid it.
        F{"WriteProtectedFile", true, false, 0444, false, false, false, 0755, F::WriteProtected},
        F{"WriteProtectedHardLinkedFile", true, false, 0444, false, false, true, 0755, F::WriteProtected},
        F{"AnotherUsersFileInThePupilsFolder", true, false, 0644, true, false, false, 0777, F::WriteProtected},
        F{"ProtectedFileOfAGroupThePupilIsNotIn", true, false, 0444, false, true, false, 0755, F::WriteProtected},
        // The file may be written, but a safe save needs a new file beside it.
        F{"WritableFileInAProtectedFolder", true, false, 0644, false, false, false, 0555, F::FolderProtected},
        F{"HardLinkedFileInAProtectedFolder", true, false, 0644, false, false, true, 0555, F::FolderProtected},
        // Full disk: while writing the replacement, and while writing in place (links, or a group to keep).
        F{"FullDisk", false, true, 0644, false, false, false, 0755, F::NoSpace},
        F{"FullDiskHardLinked", false, true, 0644, false, false, true, 0755, F::NoSpace},
        F{"FullDiskGroupThePupilIsNotIn", true, true, 0644, false, true, false, 0755, F::NoSpace}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.id); });

} // namespace
} // namespace tolvik
