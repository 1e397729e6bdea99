// Whole-file reading and crash-safe saving on POSIX: temporary file plus rename, or backup plus in-place write.
#include "app/file_io.h"

#include "app/command_error.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tolvik {

namespace {

// Owns one file descriptor; closes it on scope exit unless Close() already did (and reported the result).
class Fd {
public:
    explicit Fd(int fd = -1)
        : fd_(fd)
    {
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Returns 0 or the errno of close(). Not retried on EINTR: Linux has released the descriptor by then, and a
    // retry could close a descriptor another thread has just been given.
    int Close()
    {
        int fd = std::exchange(fd_, -1);
        if (fd < 0)
            return 0;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowSaveError(const std::string& path, int err)
{
    throw CommandError("Не удалось сохранить файл \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void ThrowReadError(const std::string& path, int err)
{
    throw CommandError("Не удалось прочитать файл \"" + path + "\": " + std::strerror(err));
}

std::string FolderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of symbolic links to the file a save must write. A dangling link yields the missing name, so
// the save creates the file the link expects.
std::string ResolveLinks(const std::string& path, const std::string& shown)
{
    std::string current = path;
    // The same hop limit the kernel uses (MAXSYMLINKS), so loops fail the way open() would report them.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current; // missing or not a link: the caller's stat() reports any real problem
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            ThrowSaveError(shown, errno);
        if (static_cast<size_t>(n) >= target.size())
            ThrowSaveError(shown, ENAMETOOLONG);
        target.resize(static_cast<size_t>(n));
        if (target.empty())
            ThrowSaveError(shown, ENOENT);
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    ThrowSaveError(shown, ELOOP);
}

// Returns 0 or errno. Loops because write() may store fewer bytes than asked (signals, pipes, nearly full disks).
int WriteAll(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // no progress and no error: treat as full rather than spin forever
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return 0;
}

int FsyncRetrying(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Reads from the current offset (the start, for a fresh descriptor) to the end. Returns 0 or errno. `expected`
// pre-sizes the buffer so a large file costs one allocation; past it, a small probe finds the end, which also
// copes with files whose size is unknown (0 in /proc) or grows while being read.
int ReadAll(int fd, size_t expected, std::string& out)
{
    out.resize(expected);
    size_t got = 0;
    char probe[64 * 1024];
    for (;;) {
        bool intoOut = got < out.size();
        char* dst = intoOut ? out.data() + got : probe;
        size_t room = intoOut ? out.size() - got : sizeof probe;
        ssize_t n = ::read(fd, dst, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        if (!intoOut)
            out.append(probe, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return 0;
}

// A fresh file next to the target, removed on scope exit unless Keep() was called. Not mkstemp(): that always
// creates 0600, and a brand-new file must get 0666 minus the umask (and any default ACL of the folder) exactly as
// open(O_CREAT) gives it; reading the umask to fchmod later would race with other threads.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& name, mode_t mode, const std::string& shown)
    {
        static std::atomic<std::uint64_t> counter{0};
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        // Keeps ".name.XXXXXX" within NAME_MAX even for the longest names.
        std::string stem = folder + "/." + name.substr(0, 200) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            struct timespec ts;
            ::clock_gettime(CLOCK_REALTIME, &ts);
            std::uint64_t x = (static_cast<std::uint64_t>(ts.tv_nsec) ^ (static_cast<std::uint64_t>(ts.tv_sec) << 30))
                + (static_cast<std::uint64_t>(::getpid()) << 20) + counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
            // splitmix64 finalizer: spreads nearby seeds over all suffixes.
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            x ^= x >> 31;
            std::string candidate = stem;
            for (int i = 0; i < 6; ++i) {
                candidate += alphabet[x % 62];
                x /= 62;
            }
            int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                path_ = std::move(candidate);
                fd_ = Fd(fd);
                return;
            }
            if (errno != EEXIST)
                ThrowSaveError(shown, errno);
        }
        ThrowSaveError(shown, EEXIST);
    }
    ~TempFile()
    {
        if (!keep_) {
            fd_.Close();
            ::unlink(path_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    Fd& fd() { return fd_; }
    const std::string& path() const { return path_; }
    void Keep() { keep_ = true; }

private:
    std::string path_;
    Fd fd_;
    bool keep_ = false;
};

// Flushes the folder entry created by rename(), so after a crash the name points at either the old or the new
// file. Folders we may write but not read (mode 0300) cannot be opened, and some file systems refuse fsync on
// folders (EINVAL); the new content is already in place then, so only a real I/O error is reported.
int SyncFolder(const std::string& folder)
{
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return 0;
    int err = FsyncRetrying(dir.get());
    return err == EINVAL || err == ENOTSUP ? 0 : err;
}

void ReplaceByRename(
    const std::string& target, const std::string& shown, std::string_view bytes, const struct stat* old)
{
    // An existing file's bits are set by fchmod below; until then nobody else may read the new content.
    TempFile temp(FolderOf(target), NameOf(target), old ? 0600 : 0666, shown);
    int fd = temp.fd().get();
    if (int err = WriteAll(fd, bytes.data(), bytes.size(), 0))
        ThrowSaveError(shown, err);
    if (old) {
        // Owner first: chown clears set-user-ID and set-group-ID bits, which fchmod then puts back. Only root
        // (or the owner switching to one of their groups) may do this; others keep their own ownership.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM)
            ThrowSaveError(shown, errno);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            ThrowSaveError(shown, errno);
    }
    // After chown/chmod so that the flush covers the metadata as well as the data.
    if (int err = FsyncRetrying(fd))
        ThrowSaveError(shown, err);
    if (int err = temp.fd().Close())
        ThrowSaveError(shown, err);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        ThrowSaveError(shown, errno);
    temp.Keep(); // the name now belongs to the target
    if (int err = SyncFolder(FolderOf(target)))
        ThrowSaveError(shown, err);
}

// Puts the old bytes back after a failed in-place write. Returns 0 or errno.
int RestoreInPlace(const std::string& target, Fd& fd, const std::string& old)
{
    if (!fd.valid()) {
        fd = Fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
        if (!fd.valid())
            return errno;
    }
    if (int err = WriteAll(fd.get(), old.data(), old.size(), 0))
        return err;
    if (::ftruncate(fd.get(), static_cast<off_t>(old.size())) != 0)
        return errno;
    if (int err = FsyncRetrying(fd.get()))
        return err;
    return fd.Close();
}

// For files with several hard links: a rename would give this name a new inode and cut it off from the others.
void OverwriteInPlace(const std::string& target, const std::string& shown, std::string_view bytes)
{
    Fd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd.valid())
        ThrowSaveError(shown, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        ThrowSaveError(shown, errno);
    std::string old;
    if (int err = ReadAll(fd.get(), static_cast<size_t>(st.st_size), old))
        ThrowSaveError(shown, err);

    // The backup is on disk before the first byte of the original changes, so a crash midway leaves a copy.
    TempFile backup(FolderOf(target), NameOf(target), 0600, shown);
    if (int err = WriteAll(backup.fd().get(), old.data(), old.size(), 0))
        ThrowSaveError(shown, err);
    if (int err = FsyncRetrying(backup.fd().get()))
        ThrowSaveError(shown, err);
    if (int err = backup.fd().Close())
        ThrowSaveError(shown, err);

    // No O_TRUNC: overwriting keeps the old blocks allocated, so a full disk fails only on growth, and the
    // restore below never needs space that truncation would have given away.
    int err = WriteAll(fd.get(), bytes.data(), bytes.size(), 0);
    if (err == 0 && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
        err = errno;
    if (err == 0)
        err = FsyncRetrying(fd.get());
    if (err == 0)
        err = fd.Close();
    if (err != 0) {
        if (int restoreErr = RestoreInPlace(target, fd, old)) {
            // The backup is now the only full copy of the old content: keep it and tell where it is.
            backup.Keep();
            throw CommandError("Не удалось сохранить файл \"" + shown + "\": " + std::strerror(err)
                + ". Прежнее содержимое не удалось вернуть (" + std::strerror(restoreErr)
                + "), его копия сохранена в \"" + backup.path() + "\"");
        }
        ThrowSaveError(shown, err);
    }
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

std::string ReadFileBytes(const std::string& path)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        ThrowReadError(path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        ThrowReadError(path, errno);
    // open() accepts a folder for reading; say so plainly instead of relying on what read() reports.
    if (S_ISDIR(st.st_mode))
        ThrowReadError(path, EISDIR);
    std::string bytes;
    if (int err = ReadAll(fd.get(), static_cast<size_t>(st.st_size), bytes))
        ThrowReadError(path, err);
    return bytes;
}

void WriteFileSafely(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        ThrowSaveError(path, ENOENT);
    std::string target = ResolveLinks(path, path);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            ThrowSaveError(path, errno);
        ReplaceByRename(target, path, bytes, nullptr);
        return;
    }
    if (S_ISDIR(st.st_mode))
        ThrowSaveError(path, EISDIR);
    // Renaming over a device or a pipe would replace it by a plain file; there is nothing to save safely there.
    if (!S_ISREG(st.st_mode))
        ThrowSaveError(path, EINVAL);
    if (st.st_nlink > 1)
        OverwriteInPlace(target, path, bytes);
    else
        ReplaceByRename(target, path, bytes, &st);
}

} // namespace tolvik
