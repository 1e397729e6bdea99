// What the tests of reading and saving files share: a scratch folder per test, files written and read without the
// code under test, and saves run in a child process as an ordinary user or on a disk that fills up.
#pragma once

#include "foundation/command_error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tolvik::testing {

// Written and read with iostreams, so a fault in the code under test cannot hide itself on both sides.
inline void PutFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string GetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> NamesIn(const std::string& folder)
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

inline struct stat StatOf(const std::string& path)
{
    struct stat st { };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

inline std::string Pattern(size_t size, unsigned seed)
{
    std::string s(size, '\0');
    unsigned x = seed;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 16);
    }
    return s;
}

inline std::string SaveMessage(const std::string& path, int err)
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
inline ChildOutcome RunInChild(const std::function<std::string()>& prepare, const std::function<void()>& save)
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
inline std::function<std::string()> FileSizeLimit(rlim_t limit, bool killed)
{
    return [=] {
        std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
        rlimit rl{limit, limit};
        return ::setrlimit(RLIMIT_FSIZE, &rl) == 0 ? std::string() : std::string("<setrlimit failed>");
    };
}

// An ordinary user for the tests that need one when they run as root, and groups of nobody in particular: numbers
// no account on a test machine is expected to have, so no real user's files are at stake.
constexpr uid_t kPupil = 4321;
constexpr gid_t kPupilGroup = 4321;
constexpr gid_t kOtherGroup = 4322;
constexpr uid_t kOtherUser = 4323;

inline bool IsRoot()
{
    return ::geteuid() == 0;
}

// The pupil the tests save as: the account above under root, or whoever runs the tests otherwise.
inline uid_t PupilUid()
{
    return IsRoot() ? kPupil : ::geteuid();
}
inline gid_t PupilGid()
{
    return IsRoot() ? kPupilGroup : ::getegid();
}

// Makes the child the pupil, member of `groups` besides their own, so the kernel judges the save by an ordinary
// user's rights; the test's `folder` must be reachable for them. Without root the tests already run as an ordinary
// user and nothing changes.
inline std::function<std::string()> AsPupil(const std::string& folder, std::vector<gid_t> groups = {})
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

// While it lives, this process acts as the pupil (its effective user and group), so what the program decides by
// "is this file mine" is decided for the pupil; back to root at the end of the scope. Without root nothing changes.
class ActingAsPupil {
public:
    ActingAsPupil()
    {
        if (IsRoot()) {
            acting_ = ::setegid(kPupilGroup) == 0 && ::seteuid(kPupil) == 0;
        }
    }
    ~ActingAsPupil()
    {
        if (IsRoot() || acting_) {
            int ignored = ::seteuid(0);
            ignored += ::setegid(0);
            (void)ignored;
        }
    }
    ActingAsPupil(const ActingAsPupil&) = delete;
    ActingAsPupil& operator=(const ActingAsPupil&) = delete;

private:
    bool acting_ = false;
};

inline std::string WriteProtectedMessage(const std::string& path)
{
    return "Файл «" + path
        + "» защищён от записи, изменения в него не сохранены. Сохраните программу под другим именем "
          "(Файл → Сохранить как).";
}

// A fresh folder for each test, removed with everything in it afterwards.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvik-saving-XXXXXX";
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

} // namespace tolvik::testing
