// Tests that a save keeps what the file had besides its content: permission bits, owner and group, ACL and
// extended attributes; and that a new file gets what the umask and the folder give it.
#include "foundation/command_error.h"
#include "foundation/safe_save.h"
#include "support/run_tool.h"
#include "support/saving_tests.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tolvik {
namespace {

using namespace tolvik::testing;

class SaveMetadataTest : public ScratchFolderTest { };

TEST_F(SaveMetadataTest, KeepsPermissionBits)
{
    // 04755: the owner must be set before the mode, since changing the owner clears the set-user-ID bit.
    for (mode_t mode : {0750, 0600, 0644, 0444, 04755, 02750}) {
        SCOPED_TRACE(mode);
        const std::string path = Path("Main.java");
        ::unlink(path.c_str()); // a write-protected file from the round before cannot be rewritten without root
        PutFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        // Only root may write a file without the owner's write bit; anyone else is told so and keeps the old file.
        if (!(mode & S_IWUSR) && !IsRoot()) {
            try {
                WriteFileSafely(path, "new");
                ADD_FAILURE() << "no CommandError";
            } catch (const CommandError& e) {
                EXPECT_EQ(std::string(e.what()), WriteProtectedMessage(path));
            }
            EXPECT_EQ(GetFile(path), "old");
            EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
            continue;
        }
        WriteFileSafely(path, "new");
        EXPECT_EQ(GetFile(path), "new");
        EXPECT_EQ(StatOf(path).st_mode & 07777, mode);
        EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java"}));
    }
}

TEST_F(SaveMetadataTest, NewFileGetsModeFromUmask)
{
    struct Case {
        mode_t mask;
        mode_t expected;
    };
    for (const Case& c : {Case{022, 0644}, Case{077, 0600}, Case{0, 0666}, Case{027, 0640}}) {
        SCOPED_TRACE(c.mask);
        const std::string path = Path("New" + std::to_string(c.mask) + ".java");
        mode_t previous = ::umask(c.mask);
        WriteFileSafely(path, "new");
        ::umask(previous);
        EXPECT_EQ(GetFile(path), "new");
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.expected);
    }
}

TEST_F(SaveMetadataTest, KeepsOwnerWhenAllowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const std::string path = Path("Main.java");
    PutFile(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    WriteFileSafely(path, "new");
    struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
    EXPECT_EQ(GetFile(path), "new");
}

// `getfacl` in its short, numeric form: the ACL as a test can compare it, read without the code under test.
std::string AclOf(const std::string& path)
{
    testing::ToolResult result = testing::RunTool({"getfacl", "--omit-header", "--numeric", "--absolute-names", path});
    EXPECT_EQ(result.status, 0) << path;
    return result.output;
}

// Sets an ACL with setfacl. Returns an empty string, or why the test must be skipped.
std::string SetAcl(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {"setfacl"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    testing::ToolResult result = testing::RunTool(argv, {{}, {}, true});
    if (result.status == 127) {
        ADD_FAILURE() << "setfacl is missing: tools/install-deps.sh --tests installs the package acl";
        return "setfacl is missing";
    }
    if (result.status != 0)
        return "this file system keeps no ACLs (" + result.output + ")";
    return "";
}

std::string AttributeOf(const std::string& path, const std::string& name)
{
    char buf[4096];
    ssize_t n = ::getxattr(path.c_str(), name.c_str(), buf, sizeof buf);
    return n < 0 ? "<" + std::string(std::strerror(errno)) + ">" : std::string(buf, static_cast<size_t>(n));
}

// What a new file does not get by itself survives the save: an ACL that lets others in, and extended attributes.
struct KeptMetadata {
    const char* id;
    bool acl; // an ACL; otherwise user.* extended attributes
    bool hardLinked; // written in place; otherwise replaced by a new file that must be given all of it
    bool pupil;
};

void PrintTo(const KeptMetadata& c, std::ostream* os)
{
    *os << c.id;
}

class KeptMetadataTest : public ScratchFolderTest, public ::testing::WithParamInterface<KeptMetadata> { };

TEST_P(KeptMetadataTest, SurvivesTheSave)
{
    const KeptMetadata& c = GetParam();
    const std::string path = Path("Main.java");
    const std::string other = Path("Other.java");
    PutFile(path, "old");
    ASSERT_EQ(::chown(dir_.c_str(), PupilUid(), PupilGid()), 0);
    ASSERT_EQ(::chown(path.c_str(), PupilUid(), PupilGid()), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::vector<std::pair<std::string, std::string>> attributes = {
        {"user.class", "класс 7Б"},
        {"user.binary", std::string("\\0\x01\xff\0", 4)},
        {"user.empty", ""},
    };
    if (c.acl) {
        // Named entries and a mask wider than the group bits would give: none of it fits in the permission bits.
        if (std::string why = SetAcl({"-m", "u:4325:rw-,g:4326:r--,m::rw-", path}); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_NE(AclOf(path).find("user:4325:rw-"), std::string::npos) << AclOf(path);
    } else {
        for (const auto& [name, value] : attributes) {
            if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0) {
                int err = errno;
                if (err == ENOTSUP)
                    GTEST_SKIP() << "the file system of " << dir_
                                 << " keeps no user.* extended attributes; point TMPDIR to one that does (ext4, "
                                    "xfs, btrfs)";
                FAIL() << name << ": " << std::strerror(err);
            }
        }
    }
    if (c.hardLinked) {
        ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    const std::string aclBefore = AclOf(path);
    const struct stat before = StatOf(path);

    auto prepare = c.pupil ? AsPupil(dir_) : [] { return std::string(); };
    ChildOutcome outcome = RunInChild(prepare, [&] { WriteFileSafely(path, "new"); });
    if (outcome.message.rfind("<skip> ", 0) == 0)
        GTEST_SKIP() << outcome.message.substr(7);
    ASSERT_EQ(outcome.message, "<no error>");

    EXPECT_EQ(GetFile(path), "new");
    const struct stat after = StatOf(path);
    // A single link is replaced, so the new file really had to be given everything; links are written in place.
    if (c.hardLinked) {
        EXPECT_EQ(after.st_ino, before.st_ino);
    } else {
        EXPECT_NE(after.st_ino, before.st_ino);
    }
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(AclOf(path), aclBefore);
    if (!c.acl) {
        for (const auto& [name, value] : attributes)
            EXPECT_EQ(AttributeOf(path, name), value) << name;
    }
    std::set<std::string> names = {"Main.java"};
    if (c.hardLinked)
        names.insert("Other.java");
    EXPECT_EQ(NamesIn(dir_), names);
}

INSTANTIATE_TEST_SUITE_P(Table, KeptMetadataTest,
    ::testing::Values(KeptMetadata{"AclReplaced", true, false, false},
        KeptMetadata{"AclReplacedByPupil", true, false, true}, KeptMetadata{"AclInPlace", true, true, false},
        KeptMetadata{"AclInPlaceByPupil", true, true, true}, KeptMetadata{"AttributesReplaced", false, false, false},
        KeptMetadata{"AttributesReplacedByPupil", false, false, true},
        KeptMetadata{"AttributesInPlace", false, true, false},
        KeptMetadata{"AttributesInPlaceByPupil", false, true, true}),
    [](const ::testing::TestParamInfo<KeptMetadata>& info) { return std::string(info.param.id); });

TEST_F(SaveMetadataTest, FolderDefaultAclDoesNotWidenAFileThatHadNone)
{
    // A new file in this folder would let user 4325 write it; the saved file never did, and must not start to.
    if (std::string why = SetAcl({"-d", "-m", "u:4325:rwx", dir_}); !why.empty())
        GTEST_SKIP() << why;
    const std::string path = Path("Main.java");
    PutFile(path, "old");
    ASSERT_EQ(SetAcl({"-b", path}), "");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string aclBefore = AclOf(path);
    ASSERT_EQ(aclBefore.find("4325"), std::string::npos) << aclBefore;

    WriteFileSafely(path, "new");

    EXPECT_EQ(GetFile(path), "new");
    EXPECT_EQ(AclOf(path), aclBefore);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

// The owner and the group stay: a new file gets them where the pupil may give them, otherwise the file is written
// in place, and never does the pupil's save change who may read the file.
TEST_F(SaveMetadataTest, OwnerAndGroupStayOrTheFileIsWrittenInPlace)
{
    if (!IsRoot())
        GTEST_SKIP() << "only root can give files to other users and groups and then save as an ordinary user";
    struct Case {
        const char* label;
        uid_t uid;
        gid_t gid;
        std::vector<gid_t> pupilsGroups; // besides the pupil's own
        mode_t mode;
        bool inPlace;
    };
    const std::vector<Case> cases = {
        {"the pupil's own group", kPupil, kPupilGroup, {}, 0640, false},
        {"another group of the pupil's", kPupil, kOtherGroup, {kOtherGroup}, 0640, false},
        {"a group the pupil is not in", kPupil, kOtherGroup, {}, 0640, true},
        {"another user's file the pupil may write", kOtherUser, kPupilGroup, {}, 0660, true},
    };
    ASSERT_EQ(::chown(dir_.c_str(), kPupil, kPupilGroup), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = Path("Main.java");
        PutFile(path, Pattern(5000, 8));
        ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const ino_t inode = StatOf(path).st_ino;
        const std::string fresh = Pattern(7000, 9);

        ChildOutcome outcome = RunInChild(AsPupil(dir_, c.pupilsGroups), [&] { WriteFileSafely(path, fresh); });
        if (outcome.message.rfind("<skip> ", 0) == 0)
            GTEST_SKIP() << outcome.message.substr(7);
        ASSERT_EQ(outcome.message, "<no error>");

        EXPECT_TRUE(GetFile(path) == fresh);
        struct stat st = StatOf(path);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_ino == inode, c.inPlace);
        EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java"}));
        EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
}

} // namespace
} // namespace tolvik
