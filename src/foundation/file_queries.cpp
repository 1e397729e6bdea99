// Existence checks, stamps and whole-file reading on POSIX; the program's private folders.
#include "foundation/file_queries.h"

#include "foundation/command_error.h"
#include "foundation/file_handles.h"
#include "foundation/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

namespace {

// Marked noreturn, so each caller's error branch needs no return after it; the message joins the
// path with the system's text for `err`.
[[noreturn]] void ThrowReadError(const std::string& path, int err)
{
    throw CommandError("Не удалось прочитать файл \"" + path + "\": " + std::strerror(err));
}

} // namespace

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CreatePrivateFolders(const std::string& folder)
{
    // Final slashes go first, so "a/b/" becomes "a/b" and its parent is "a".
    const std::string path = WithoutFinalSlashes(folder);
    if (path.empty())
        return ENOENT;
    if (DirectoryExists(path))
        return 0;
    // A bare name lies in the current folder; DirectoryPart gives "" for it, which is no folder to create.
    const std::string parent = DirectoryPart(path);
    // Parents are made first, one level per call, until a folder that exists ends the climb; a
    // failing level's error number is passed straight up unchanged.
    if (int err = CreatePrivateFolders(parent.empty() ? "." : parent))
        return err;
    // EEXIST counts as success: the folder may have been made by someone else since
    // DirectoryExists looked.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    // Every field takes part, so two stamps of missing files are equal, their fields being all
    // zero.
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && seconds == other.seconds && nanoseconds == other.nanoseconds;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat info;
    // A missing path and one that is not a regular file both give the default stamp, so a file
    // that became a folder reads as gone.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

std::string ReadFileBytes(const std::string& path)
{
    file_internals::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        ThrowReadError(path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        ThrowReadError(path, errno);
    // open() accepts a folder for reading; say so plainly instead of relying on what read() reports.
    if (S_ISDIR(st.st_mode))
        ThrowReadError(path, EISDIR);
    std::string bytes;
    if (int err = file_internals::ReadAll(fd.get(), static_cast<size_t>(st.st_size), bytes))
        ThrowReadError(path, err);
    return bytes;
}

int ReadUpTo(int fd, std::uint64_t count, std::string& bytes)
{
    // Each read asks for at most 64 KiB: with `count` 100000 it asks for 65536, then 34464.
    char buffer[64 * 1024];
    while (count > 0) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(std::min<std::uint64_t>(count, sizeof buffer)));
        if (n < 0) {
            // An interrupted read is retried; any other error returns at once, keeping what was
            // already appended to `bytes`.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // End of input stops early and still returns 0, so `bytes` may hold fewer than `count`
        // bytes.
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        count -= static_cast<std::uint64_t>(n);
    }
    return 0;
}

} // namespace tolvik
