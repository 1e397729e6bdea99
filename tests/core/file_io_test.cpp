// Tests for whole-file reading and crash-safe saving, including failed saves that must leave the old file intact.
#include "app/command_error.h"
#include "app/file_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Runs `save` in a child process whose files may not grow past `limit` bytes, as on a full disk; SIGXFSZ is ignored
// so the write fails with EFBIG instead of killing the child. Returns the CommandError text, or a marker when the
// save did not throw it.
std::string SaveWithFileSizeLimit(rlim_t limit, const std::function<void()>& save)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "<pipe failed>";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        std::string result;
        try {
            save();
            result = "<no error>";
        } catch (const CommandError& e) {
            result = e.what();
        } catch (...) {
            result = "<other exception>";
        }
        ssize_t ignored = ::write(fds[1], result.data(), result.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string message;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        message.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return "<child crashed>";
    return message;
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
        ::nftw(
            dir_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    std::string dir_;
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
        PutFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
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

} // namespace
} // namespace tolvik
