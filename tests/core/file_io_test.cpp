// Tests for whole-file reading and crash-safe saving, including failed saves that must leave the old file intact.
#include "foundation/command_error.h"
#include "foundation/file_io.h"
#include "support/run_tool.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sched.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace tolvik {
namespace {

// Written and read with iostreams, so a fault in the code under test cannot hide itself on both sides.
void PutFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string GetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    EXPECT_NE(dir, nullptr) << folder;
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.insert(name);
    }
    ::closedir(dir);
    return names;
}

struct stat StatOf(const std::string& path)
{
    struct stat st { };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

std::string Pattern(size_t size, unsigned seed)
{
    std::string s(size, '\0');
    unsigned x = seed;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

std::string SaveMessage(const std::string& path, int err)
{
    return "Не удалось сохранить файл \"" + path + "\": " + std::strerror(err);
}

// How a save run in a child process ended.
struct ChildOutcome {
    std::string message; // the CommandError text, "<no error>", "<skip> why" or another "<…>" marker
    int signal = 0; // the signal that ended the child; 0 when it exited
};

// Runs `save` in a child process after `prepare`, which returns an empty string, or a "<skip> why" marker when the
// child cannot be given the conditions the test needs. The child shares the test's folders, so the caller looks at
// the files afterwards.
ChildOutcome RunInChild(const std::function<std::string()>& prepare, const std::function<void()>& save)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {"<pipe failed>", 0};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string result = prepare();
        if (result.empty()) {
            try {
                save();
                result = "<no error>";
            } catch (const CommandError& e) {
                result = e.what();
            } catch (...) {
                result = "<other exception>";
            }
        }
        ssize_t ignored = ::write(fds[1], result.data(), result.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildOutcome outcome;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        outcome.message.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    else if (!WIFEXITED(status))
        outcome.message = "<child crashed>";
    return outcome;
}

// Files of the child may not grow past `limit` bytes, as on a full disk. With `killed`, going past the limit ends
// the child by SIGXFSZ in the middle of its write, like a save killed or cut off by a power loss; otherwise
// SIGXFSZ is ignored and the write fails with EFBIG.
std::function<std::string()> FileSizeLimit(rlim_t limit, bool killed)
{
    return [=] {
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        rlimit rl{limit, limit};
        return ::setrlimit(RLIMIT_FSIZE, &rl) == 0 ? std::string() : std::string("<setrlimit failed>");
    };
}

// Runs `save` under FileSizeLimit(limit, false). Returns the CommandError text, or a marker when the save did not
// throw it.
std::string SaveWithFileSizeLimit(rlim_t limit, const std::function<void()>& save)
{
    ChildOutcome outcome = RunInChild(FileSizeLimit(limit, false), save);
    return outcome.signal == 0 ? outcome.message : "<child crashed>";
}

// An ordinary user for the tests that need one when they run as root, and groups of nobody in particular: numbers
// no account on a test machine is expected to have, so no real user's files are at stake.
constexpr uid_t kPupil = 4321;
constexpr gid_t kPupilGroup = 4321;
constexpr gid_t kOtherGroup = 4322;
constexpr uid_t kOtherUser = 4323;

bool IsRoot()
{
    return ::geteuid() == 0;
}

// The pupil the tests save as: the account above under root, or whoever runs the tests otherwise.
uid_t PupilUid()
{
    return IsRoot() ? kPupil : ::geteuid();
}
gid_t PupilGid()
{
    return IsRoot() ? kPupilGroup : ::getegid();
}

// Makes the child the pupil, member of `groups` besides their own, so the kernel judges the save by an ordinary
// user's rights; the test's `folder` must be reachable for them. Without root the tests already run as an ordinary
// user and nothing changes.
std::function<std::string()> AsPupil(const std::string& folder, std::vector<gid_t> groups = {})
{
    return [=] {
        if (!IsRoot())
            return std::string();
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kPupilGroup) != 0 || ::setuid(kPupil) != 0)
            return std::string("<cannot become user 4321: ") + std::strerror(errno) + ">";
        if (::access(folder.c_str(), X_OK) != 0)
            return "<skip> user 4321 cannot reach " + folder + "; point TMPDIR to a folder everybody may enter";
        return std::string();
    };
}

// Both at once: the pupil, on a disk that fills up.
std::function<std::string()> Both(std::function<std::string()> first, std::function<std::string()> second)
{
    return [=] {
        std::string result = first();
        return result.empty() ? second() : result;
    };
}

std::string WriteProtectedMessage(const std::string& path)
{
    return "Файл «" + path
        + "» защищён от записи, изменения в него не сохранены. Сохраните программу под другим именем "
          "(Файл → Сохранить как).";
}

std::string FolderProtectedMessage(const std::string& folder, const std::string& path)
{
    return "Папка «" + folder + "» защищена от записи, поэтому файл «" + path
        + "» не сохранён. Сохраните программу в другую папку (Файл → Сохранить как).";
}

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvik-file-io-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override
    {
        if (!disk_.empty())
            ::umount2(disk_.c_str(), MNT_DETACH);
        // Folders a test made write-protected must open up first, or nobody but root could empty them.
        ::nftw(
            dir_.c_str(),
            [](const char* p, const struct stat* st, int type, FTW*) {
                if (type == FTW_D)
                    ::chmod(p, (st->st_mode & 07777) | S_IRWXU);
                return 0;
            },
            16, FTW_PHYS);
        ::nftw(
            dir_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Mounts a 64 KiB tmpfs on the new folder `folder`, a disk that fills up quickly. The mount happens in a mount
    // namespace of this test process's own, so it goes with the process even if the test crashes. Returns an empty
    // string or why it cannot be done.
    std::string MountSmallDisk(const std::string& folder)
    {
        if (::mkdir(folder.c_str(), 0755) != 0)
            return std::string("mkdir: ") + std::strerror(errno);
        static bool ownNamespace = false;
        if (!ownNamespace) {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("making mounts private: ") + std::strerror(errno);
            ownNamespace = true;
        }
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0)
            return std::string("mount: ") + std::strerror(errno);
        disk_ = folder;
        return "";
    }

    std::string dir_;
    std::string disk_;
};

TEST_F(FileIoTest, RoundTripsArbitraryBytesOverSuccessiveSaves)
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

TEST_F(FileIoTest, ReadFailuresNameThePathAndTheReason)
{
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    struct Case {
        std::string path;
        int err;
    };
    for (const Case& c :
        {Case{Path("missing.java"), ENOENT}, Case{Path("folder"), EISDIR}, Case{Path("missing/Main.java"), ENOENT}}) {
        SCOPED_TRACE(c.path);
        try {
            ReadFileBytes(c.path);
            ADD_FAILURE() << "no CommandError";
        } catch (const CommandError& e) {
            EXPECT_EQ(std::string(e.what()), "Не удалось прочитать файл \"" + c.path + "\": " + std::strerror(c.err));
        }
    }
}

TEST_F(FileIoTest, ExistenceChecksFollowLinks)
{
    PutFile(Path("file.java"), "x");
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("file.java", Path("to-file").c_str()), 0);
    ASSERT_EQ(::symlink("folder", Path("to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", Path("dangling").c_str()), 0);
    struct Case {
        std::string name;
        bool file;
        bool folder;
    };
    for (const Case& c : {Case{"file.java", true, false}, Case{"folder", false, true}, Case{"to-file", true, false},
             Case{"to-folder", false, true}, Case{"dangling", false, false}, Case{"missing", false, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExists(Path(c.name)), c.file);
        EXPECT_EQ(DirectoryExists(Path(c.name)), c.folder);
    }
}

TEST_F(FileIoTest, KeepsPermissionBits)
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

TEST_F(FileIoTest, NewFileGetsModeFromUmask)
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

TEST_F(FileIoTest, KeepsOwnerWhenAllowed)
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

TEST_F(FileIoTest, SavingThroughLinksWritesTheTargetAndKeepsTheLinks)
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

TEST_F(FileIoTest, HardLinkedFileIsWrittenInPlace)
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

TEST_F(FileIoTest, FailedWriteLeavesOldFileIntact)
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

TEST_F(FileIoTest, UnusableTargetFailsAndCreatesNothing)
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

class SaveFailureTest : public FileIoTest, public ::testing::WithParamInterface<SaveFailure> { };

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

class KeptMetadataTest : public FileIoTest, public ::testing::WithParamInterface<KeptMetadata> { };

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

TEST_F(FileIoTest, FolderDefaultAclDoesNotWidenAFileThatHadNone)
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
TEST_F(FileIoTest, OwnerAndGroupStayOrTheFileIsWrittenInPlace)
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

// A save written in place and killed in the middle leaves a mixed file; the backup beside it is found, holds the
// complete old content, survives a second interrupted save, and goes either way the user chooses.
TEST_F(FileIoTest, InterruptedInPlaceSaveLeavesABackupThatIsFoundAndCleared)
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
            EXPECT_EQ(NamesIn(dir_), names);
            struct stat st = StatOf(real);
            EXPECT_EQ(st.st_gid, c.otherGroup ? kOtherGroup : PupilGid());
            EXPECT_EQ(st.st_mode & 07777, 0644u);
            for (const std::string& name : names)
                ASSERT_EQ(::unlink(Path(name).c_str()), 0);
        }
    }
}

TEST_F(FileIoTest, NoBackupIsReportedWithoutAnInterruptedSave)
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
        EXPECT_EQ(std::string(e.what()), SaveMessage(path, EEXIST));
    }
    EXPECT_EQ(GetFile(path), "replaced");
    EXPECT_EQ(NamesIn(dir_), std::set<std::string>({"Main.java", "Other.java", ".Main.java.tolvik-backup"}));
}

// A save killed while writing the replacement leaves the file intact, offers no backup, and its temporary file is
// removed by the next save of the same file.
TEST_F(FileIoTest, KilledReplacementLeavesTheFileAndItsTemporaryFileGoesNextTime)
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
TEST_F(FileIoTest, StaleTemporaryFileCleanupTouchesNothingElse)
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
