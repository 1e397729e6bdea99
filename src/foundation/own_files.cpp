// Ownership and mode checks of the program's own files and folders, on POSIX.
#include "foundation/own_files.h"

#include "foundation/file_handles.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolvik {

namespace {

// Nobody else can add, rename or remove entries of the folder behind our back.
bool FolderKeepsOwnersFiles(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::geteuid() || st.st_uid == 0 || (st.st_mode & S_ISVTX) != 0;
}

} // namespace

bool IsOwnFile(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    return FolderKeepsOwnersFiles(DirectoryPart(path));
}

OpenOwnFile::OpenOwnFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || !FolderKeepsOwnersFiles(DirectoryPart(path))) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
}

OpenOwnFile::~OpenOwnFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int OpenOwnFile::ReadUpTo(std::uint64_t count, std::string& bytes)
{
    if (fd_ < 0)
        return EBADF;
    // Room for what fstat said is there; a file that grows since gets more as it comes, up to `count`.
    bytes.reserve(bytes.size() + static_cast<size_t>(std::min(count, size_)));
    return tolvik::ReadUpTo(fd_, count, bytes);
}

OwnFileRead ReadOwnFile(const std::string& path, std::uint64_t limit)
{
    OwnFileRead result;
    OpenOwnFile file(path);
    if (!file.IsOpen())
        return result;
    result.size = file.Size();
    if (result.size > limit) {
        result.outcome = OwnFileRead::Outcome::TooLarge;
        return result;
    }
    // One byte past the limit tells a file that grew after fstat from one that is just that large.
    if (file.ReadUpTo(limit + 1, result.bytes) != 0) {
        result.bytes = {};
        return result;
    }
    if (result.bytes.size() > limit) {
        result.bytes = {};
        result.outcome = OwnFileRead::Outcome::TooLarge;
        return result;
    }
    result.outcome = OwnFileRead::Outcome::Read;
    return result;
}

bool IsOwnFolder(const std::string& folder)
{
    struct stat st;
    return ::lstat(WithoutFinalSlashes(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

int MakeOwnFolder(const std::string& folder)
{
    const std::string path = WithoutFinalSlashes(folder);
    if (int err = CreatePrivateFolders(path))
        return err;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return EPERM;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return errno;
    return 0;
}

int WriteOwnFileDurably(const std::string& path, std::string_view bytes)
{
    const std::string temp = path + ".tmp";
    file_internals::Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid())
        return errno;
    int err = ::fchmod(fd.get(), 0600) != 0 ? errno : 0;
    if (err == 0)
        err = file_internals::WriteAll(fd.get(), bytes.data(), bytes.size(), 0);
    if (err == 0)
        err = file_internals::FsyncRetrying(fd.get());
    if (const int closed = fd.Close(); err == 0)
        err = closed;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return err;
    }
    // The rename itself survives a power cut only once the folder is on the disk.
    const std::string folder = DirectoryPart(path);
    file_internals::Fd folderFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folderFd.valid() ? file_internals::FsyncRetrying(folderFd.get()) : errno;
}

std::string MakeFallbackFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && tmp[0] == '/' ? WithoutFinalSlashes(tmp) : "/tmp";
    std::string pattern = base + "/tolvik-mini-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder 0700 under a name nobody could have taken before.
    if (::mkdtemp(name.data()) == nullptr)
        return {};
    return std::string(name.data()) + "/";
}

} // namespace tolvik
