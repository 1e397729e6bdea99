// Tests for what an interrupted save leaves beside the file (a backup of an in-place write, temporary files of a
// replacement) and how it is found, offered and cleared.
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "support/saving_tests.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolvik {
namespace {

using namespace tolvik::testing;

class InterruptedSaveTest : public ScratchFolderTest { };

// Both at once: the pupil, on a disk that fills up.
std::function<std::string()> Both(std::function<std::string()> first, std::function<std::string()> second)
{
    return [=] {
        std::string result = first();
        return result.empty() ? second() : result;
    };
}

// A save written in place and killed in the middle leaves a mixed file; the backup beside it is found, holds the
// complete old content, survives a second interrupted save, and goes either way the user chooses.
TEST_F(InterruptedSaveTest, InterruptedInPlaceSaveLeavesABackupThatIsFoundAndCleared)
{
    const std::string longName = std::string(240, 'L') + ".java";
    struct Case {
        const char* label;
        std::string name; // the file, with a second hard link beside it unless `otherGroup`
        bool throughLink; // saved and looked up through a symbolic link
        bool otherGroup; // one link only, but a group the pupil is not in
        bool linkGoneBeforeTheChoice = false; // the restoring save replaces the file instead of writing in place
    };
    const std::vector<Case> cases = {
        {"hard-linked", "Main.java", false, false},
        {"Cyrillic name", "Программа.java", false, false},
        {"name near the length limit", longName, false, false},
        {"through a symbolic link", "Main.java", true, false},
        {"group the pupil is not in", "Main.java", false, true},
        {"second link deleted before the choice", "Main.java", false, false, true},
    };
    const std::string old = Pattern(3000, 10);
    const rlim_t limit = 8192;
    for (const Case& c : cases) {
        if (c.otherGroup && !IsRoot())
            continue; // needs root to give the file a group; the other cases cover the backup itself
        for (bool restore : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (restore ? ", restored" : ", kept as it is"));
            ASSERT_EQ(::chown(dir_.c_str(), PupilUid(), PupilGid()), 0);
            const std::string real = Path(c.name);
            const std::string path = c.throughLink ? Path("link.java") : real;
            PutFile(real, old);
            ASSERT_EQ(::chown(real.c_str(), PupilUid(), c.otherGroup ? kOtherGroup : PupilGid()), 0);
            ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
            std::set<std::string> names = {c.name};
            if (!c.otherGroup) {
                ASSERT_EQ(::link(real.c_str(), Path("Other.java").c_str()), 0);
                names.insert("Other.java");
            }
            if (c.throughLink) {
                ASSERT_EQ(::symlink(c.name.c_str(), path.c_str()), 0);
                names.insert("link.java");
            }
            EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);

            // Killed after the first `limit` bytes of the new content, twice; the second save must not take the
            // mixed file for the content to keep.
            for (unsigned seed : {11u, 12u}) {
                ChildOutcome outcome = RunInChild(Both(AsPupil(dir_), FileSizeLimit(limit, true)),
                    [&] { WriteFileSafely(path, Pattern(64 * 1024, seed)); });
                if (outcome.message.rfind("<skip> ", 0) == 0)
                    GTEST_SKIP() << outcome.message.substr(7);
                ASSERT_EQ(outcome.signal, SIGXFSZ) << outcome.message;
            }
            EXPECT_TRUE(GetFile(real) == Pattern(64 * 1024, 12).substr(0, limit));

            // The backup is the pupil's own, so it is offered to them (and to nobody else).
            std::optional<ActingAsPupil> pupil;
            pupil.emplace();
            const std::optional<std::string> backup = InterruptedSaveBackup(path);
            ASSERT_TRUE(backup.has_value());
            EXPECT_EQ(backup->rfind(dir_ + "/.", 0), 0u) << *backup; // hidden, beside the real file
            EXPECT_TRUE(GetFile(*backup) == old);
            EXPECT_EQ(InterruptedSaveBackup(real), backup);
            std::set<std::string> withBackup = names;
            withBackup.insert(backup->substr(dir_.size() + 1));
            EXPECT_EQ(NamesIn(dir_), withBackup); // the killed saves' temporary files went with the backup

            if (c.linkGoneBeforeTheChoice) {
                ASSERT_EQ(::unlink(Path("Other.java").c_str()), 0);
                names.erase("Other.java");
            }
            if (restore) {
                WriteFileSafely(path, ReadFileBytes(*backup));
                EXPECT_TRUE(GetFile(real) == old);
                if (names.count("Other.java")) {
                    EXPECT_TRUE(GetFile(Path("Other.java")) == old);
                }
            } else {
                RemoveInterruptedSaveBackup(path);
                EXPECT_TRUE(GetFile(real) == Pattern(64 * 1024, 12).substr(0, limit));
            }
            EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
            pupil.reset();
            EXPECT_EQ(NamesIn(dir_), names);
            struct stat st = StatOf(real);
            EXPECT_EQ(st.st_gid, c.otherGroup ? kOtherGroup : PupilGid());
            EXPECT_EQ(st.st_mode & 07777, 0644u);
            for (const std::string& name : names)
                ASSERT_EQ(::unlink(Path(name).c_str()), 0);
        }
    }
}

TEST_F(InterruptedSaveTest, NoBackupIsReportedWithoutAnInterruptedSave)
{
    const std::string path = Path("Main.java");
    EXPECT_EQ(InterruptedSaveBackup(""), std::nullopt);
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
    EXPECT_EQ(InterruptedSaveBackup(Path("missing/Main.java")), std::nullopt);
    EXPECT_NO_THROW(RemoveInterruptedSaveBackup(path));
    PutFile(path, "old");
    // Saves that finish, whichever way they write, leave nothing to offer.
    ASSERT_EQ(::link(path.c_str(), Path("Other.java").c_str()), 0);
    WriteFileSafely(path, "in place");
    ASSERT_EQ(::unlink(Path("Other.java").c_str()), 0);
    WriteFileSafely(path, "replaced");
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java"}));
    // A folder where the backup belongs is not a backup, and an in-place save refuses to go without one.
    ASSERT_EQ(::mkdir(Path(".Main.java.tolvik-backup").c_str(), 0755), 0);
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
    EXPECT_NO_THROW(RemoveInterruptedSaveBackup(path));
    ASSERT_EQ(::link(path.c_str(), Path("Other.java").c_str()), 0);
    try {
        WriteFileSafely(path, "in place again");
        ADD_FAILURE() << "no CommandError";
    } catch (const CommandError& e) {
        EXPECT_NE(std::string(e.what()).find("место копии, которую делает сохранение, занято"), std::string::npos);
    }
    EXPECT_EQ(GetFile(path), "replaced");
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java", "Other.java", ".Main.java.tolvik-backup"}));
}

// In a folder others may write, a file under the backup's name may be anybody's: only the pupil's own, writable
// by nobody else, is offered; any other is never offered, never deleted by a save, and an in-place save that would
// need its place refuses, leaving the pupil's file as it was.
TEST_F(InterruptedSaveTest, ABackupNobodyButThePupilCouldHaveWrittenIsTheOnlyOneOffered)
{
    enum Planted { OtherUsers, GroupWritable, LinkToPupilsFile, PupilsOwn };
    struct Case {
        const char* label;
        mode_t folderMode;
        Planted planted;
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"another user's file in a sticky folder", 01777, OtherUsers, true},
        {"another user's file in a group-writable folder", 0775, OtherUsers, true},
        {"the pupil's file writable by the group", 0775, GroupWritable, false},
        {"a link to another file of the pupil", 01777, LinkToPupilsFile, false},
        {"the pupil's own backup in a sticky folder", 01777, PupilsOwn, false},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !IsRoot())
            continue;
        SCOPED_TRACE(c.label);
        ASSERT_EQ(::chown(dir_.c_str(), PupilUid(), PupilGid()), 0);
        const std::string folder = Path("shared");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        // A class folder: the teacher's, written by the pupils' group; or a sticky one like /tmp.
        if (IsRoot() && !(c.folderMode & S_ISVTX)) {
            ASSERT_EQ(::chown(folder.c_str(), kOtherUser, PupilGid()), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const std::string path = folder + "/A.java";
        const std::string backup = folder + "/.A.java.tolvik-backup";
        PutFile(path, "pupil's text");
        PutFile(folder + "/B.java", "another program");
        ASSERT_EQ(::chown(path.c_str(), PupilUid(), PupilGid()), 0);
        if (c.planted == LinkToPupilsFile) {
            ASSERT_EQ(::symlink("B.java", backup.c_str()), 0);
        } else {
            PutFile(backup, "planted text");
            ASSERT_EQ(::chown(backup.c_str(), c.planted == OtherUsers ? kOtherUser : PupilUid(), PupilGid()), 0);
            ASSERT_EQ(::chmod(backup.c_str(), c.planted == GroupWritable ? 0660 : 0600), 0);
        }
        {
            ActingAsPupil pupil;
            if (c.planted == PupilsOwn) {
                EXPECT_EQ(InterruptedSaveBackup(path), backup);
                EXPECT_EQ(ForeignSaveBackup(path), std::nullopt);
            } else {
                EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
                EXPECT_EQ(ForeignSaveBackup(path), backup);
                EXPECT_NO_THROW(RemoveInterruptedSaveBackup(path));
                ASSERT_EQ(::link(path.c_str(), (folder + "/A-link.java").c_str()), 0);
                try {
                    WriteFileSafely(path, "written in place");
                    ADD_FAILURE() << "no CommandError";
                } catch (const CommandError& e) {
                    EXPECT_NE(std::string(e.what()).find("занято чужим файлом"), std::string::npos) << e.what();
                }
                EXPECT_EQ(GetFile(path), "pupil's text");
                ASSERT_EQ(::unlink((folder + "/A-link.java").c_str()), 0);
                WriteFileSafely(path, "saved");
                EXPECT_EQ(GetFile(path), "saved");
                struct stat st;
                EXPECT_EQ(::lstat(backup.c_str(), &st), 0) << "the foreign file was removed";
            }
        }
        EXPECT_EQ(GetFile(folder + "/B.java"), "another program");
        for (const std::string& name : NamesIn(folder))
            ASSERT_EQ(::unlink((folder + "/" + name).c_str()), 0);
        ASSERT_EQ(::rmdir(folder.c_str()), 0);
    }
}

// A save killed while writing the replacement leaves the file intact, offers no backup, and its temporary file is
// removed by the next save of the same file.
TEST_F(InterruptedSaveTest, KilledReplacementLeavesTheFileAndItsTemporaryFileGoesNextTime)
{
    const std::string path = Path("Main.java");
    const std::string old = Pattern(3000, 13);
    PutFile(path, old);
    ChildOutcome outcome
        = RunInChild(FileSizeLimit(8192, true), [&] { WriteFileSafely(path, Pattern(64 * 1024, 14)); });
    ASSERT_EQ(outcome.signal, SIGXFSZ) << outcome.message;
    EXPECT_TRUE(GetFile(path) == old);
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
    ASSERT_EQ(NamesIn(dir_).size(), 2u); // the file and the killed save's temporary file

    WriteFileSafely(path, "new");

    EXPECT_EQ(GetFile(path), "new");
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java"}));
}

// Only the editor's own dead temporary files of this very file are removed: not one a running save holds, not
// another file's, not the user's files that merely look alike.
TEST_F(InterruptedSaveTest, StaleTemporaryFileCleanupTouchesNothingElse)
{
    enum Kind { Unlocked, Locked, Link };
    struct Case {
        std::string name;
        Kind kind;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".Main.java.tolvik-Ab12Cd.tmp", Unlocked, true},
        {".Main.java.tolvik-zzzzzz.tmp", Unlocked, true},
        {".Main.java.tolvik-Xy34Zw.tmp", Locked, false},
        {".Main.java.tolvik-Qw56Er.tmp", Link, false},
        {".Other.java.tolvik-Ab12Cd.tmp", Unlocked, false},
        {"Main.java.tolvik-Ab12Cd.tmp", Unlocked, false},
        {".Main.java.tolvik-Ab12C.tmp", Unlocked, false},
        {".Main.java.tolvik-Ab12Cde.tmp", Unlocked, false},
        {".Main.java.tolvik-Ab-2Cd.tmp", Unlocked, false},
        {".Main.java.tolvik-Ab12Cd.tmp~", Unlocked, false},
        {".Main.java.Ab12Cd", Unlocked, false},
        {".Main.javaX.tolvik-Ab12Cd.tmp", Unlocked, false},
    };
    const std::string path = Path("Main.java");
    PutFile(path, "old");
    PutFile(Path("target.txt"), "target");
    std::vector<int> held;
    std::set<std::string> expected = {"Main.java", "target.txt"};
    for (const Case& c : cases) {
        if (c.kind == Link) {
            ASSERT_EQ(::symlink("target.txt", Path(c.name).c_str()), 0);
        } else {
            PutFile(Path(c.name), "stale");
        }
        if (c.kind == Locked) {
            int fd = ::open(Path(c.name).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            held.push_back(fd);
        }
        if (!c.removed)
            expected.insert(c.name);
    }

    WriteFileSafely(path, "new");

    EXPECT_EQ(GetFile(path), "new");
    EXPECT_EQ(NamesIn(dir_), expected);
    EXPECT_EQ(GetFile(Path("target.txt")), "target");
    for (int fd : held)
        ::close(fd);
}

} // namespace
} // namespace tolvik
