// Whole-file reading and crash-safe saving on POSIX: temporary file plus rename, or backup plus in-place write.
#include "foundation/file_io.h"

#include "foundation/command_error.h"

#include <acl/libacl.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Frees an ACL read by libacl on scope exit.
class Acl {
public:
    explicit Acl(acl_t acl = nullptr)
        : acl_(acl)
    {
    }
    ~Acl()
    {
        if (acl_)
            ::acl_free(acl_);
    }
    Acl(const Acl&) = delete;
    Acl& operator=(const Acl&) = delete;
    Acl(Acl&& other) noexcept
        : acl_(std::exchange(other.acl_, nullptr))
    {
    }
    Acl& operator=(Acl&& other) noexcept
    {
        if (this != &other) {
            if (acl_)
                ::acl_free(acl_);
            acl_ = std::exchange(other.acl_, nullptr);
        }
        return *this;
    }

    acl_t get() const { return acl_; }

private:
    acl_t acl_;
};

// The hidden names used beside a file `.NAME` + marker: temporary files end in a random part and ".tmp", the copy
// of an in-place save is the backup. Distinct endings, so a backup can never be taken for a stale temporary file.
constexpr char kTempMarker[] = ".tolvik-";
constexpr size_t kTempRandomLength = 6;
constexpr char kTempEnding[] = ".tmp";
constexpr char kBackupEnding[] = ".tolvik-backup";

[[noreturn]] void ThrowSaveError(const std::string& path, int err)
{
    throw CommandError("Не удалось сохранить файл \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void ThrowReadError(const std::string& path, int err)
{
    throw CommandError("Не удалось прочитать файл \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void ThrowWriteProtected(const std::string& path)
{
    throw CommandError("Файл «" + path
        + "» защищён от записи, изменения в него не сохранены. Сохраните программу под другим именем "
          "(Файл → Сохранить как).");
}

[[noreturn]] void ThrowReadOnlyMedium(const std::string& path)
{
    throw CommandError("Файл «" + path
        + "» находится на носителе, доступном только для чтения, изменения в него не сохранены. Сохраните "
          "программу в другую папку (Файл → Сохранить как).");
}

// Saving needs a new file beside the target (the replacement or the backup); a folder that forbids it cannot be
// saved into safely, whatever the file's own bits say.
[[noreturn]] void ThrowFolderProtected(const std::string& folder, const std::string& path)
{
    throw CommandError("Папка «" + folder + "» защищена от записи, поэтому файл «" + path
        + "» не сохранён. Сохраните программу в другую папку (Файл → Сохранить как).");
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

// The part of a file's name that its temporary files and its backup carry. Long names are cut (at a character
// boundary, for file systems that insist on valid UTF-8) so that every hidden name stays within NAME_MAX, and get
// a hash of the whole name, so two long names with the same beginning never share a backup.
std::string NameStem(const std::string& name)
{
    constexpr size_t kKept = 200;
    if (name.size() <= kKept)
        return name;
    size_t cut = kKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across runs and builds
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return name.substr(0, cut) + "~" + hex;
}

// ".NAME.tolvik-", the start of every temporary file name of `name`.
std::string TempNamePrefix(const std::string& name)
{
    return "." + NameStem(name) + kTempMarker;
}

std::string BackupPathOf(const std::string& target)
{
    return FolderOf(target) + "/." + NameStem(NameOf(target)) + kBackupEnding;
}

bool IsTempNameOf(const std::string& entry, const std::string& prefix)
{
    const size_t endingLength = sizeof kTempEnding - 1;
    if (entry.size() != prefix.size() + kTempRandomLength + endingLength || entry.compare(0, prefix.size(), prefix) != 0
        || entry.compare(entry.size() - endingLength, endingLength, kTempEnding) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + kTempRandomLength; ++i) {
        char c = entry[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Follows a chain of symbolic links to the file a save must write. A dangling link yields the missing name, so
// the save creates the file the link expects. Returns 0 or errno.
int ResolveLinks(const std::string& path, std::string& resolved)
{
    std::string current = path;
    // The same hop limit the kernel uses (MAXSYMLINKS), so loops fail the way open() would report them.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = current; // missing or not a link: the caller's stat() reports any real problem
            return 0;
        }
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        if (static_cast<size_t>(n) >= target.size())
            return ENAMETOOLONG;
        target.resize(static_cast<size_t>(n));
        if (target.empty())
            return ENOENT;
        current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
    }
    return ELOOP;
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
// The file stays locked (flock) until the object goes, even past Close(): a lock that is free tells a later save
// that the process which made the file is gone, so the file is garbage it may delete.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& name, mode_t mode, const std::string& shown)
    {
        static std::atomic<std::uint64_t> counter{0};
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string stem = folder + "/" + TempNamePrefix(name);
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
            for (size_t i = 0; i < kTempRandomLength; ++i) {
                candidate += alphabet[x % 62];
                x /= 62;
            }
            candidate += kTempEnding;
            int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                path_ = std::move(candidate);
                fd_ = Fd(fd);
                // A duplicate shares the lock, so closing fd_ early to see its error keeps the file locked.
                // Without locks (ENOLCK on some network mounts) a cleaner cannot lock it either and leaves it.
                lock_ = Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
                if (lock_.valid())
                    ::flock(lock_.get(), LOCK_EX | LOCK_NB);
                return;
            }
            if (errno == EACCES || errno == EPERM)
                ThrowFolderProtected(folder, shown);
            if (errno == EROFS)
                ThrowReadOnlyMedium(shown);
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
    Fd lock_;
    bool keep_ = false;
};

// Deletes the temporary files that saves of `name` left in `folder` when they were killed before renaming them.
// Only names of the exact form TempFile makes, only regular files, and only when nobody holds their lock (a save
// running in another window keeps its own). Best effort: anything unclear is left as it is.
void RemoveStaleTempFiles(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = TempNamePrefix(name);
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (!IsTempNameOf(entryName, prefix))
            continue;
        Fd file(::openat(dirFd, entryName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened;
        if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // The name must still be the file that was locked, not one put there since.
        struct stat named;
        if (::fstatat(dirFd, entryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != opened.st_dev
            || named.st_ino != opened.st_ino)
            continue;
        ::unlinkat(dirFd, entryName.c_str(), 0);
    }
    ::closedir(dir);
}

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

// Refuses a file the user may not write before anything else happens: the folder may well allow replacing it by
// rename, which would quietly overrule the protection. AT_EACCESS asks with the effective user, as open() would;
// the kernel's answer covers the ACL, the immutable flag and root's privilege.
void CheckWritable(const std::string& target, const std::string& shown)
{
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0)
        return;
    if (errno == EACCES || errno == EPERM)
        ThrowWriteProtected(shown);
    if (errno == EROFS)
        ThrowReadOnlyMedium(shown);
    // Anything else (an odd file system without the call) is left to the writes themselves to report.
}

// Reads one extended attribute through `get` (a getxattr or fgetxattr call with the size as the last argument).
// Returns 0 or errno; retries when the value grows between asking its size and reading it.
template <typename Get> int ReadAttribute(Get get, std::string& value)
{
    for (;;) {
        ssize_t size = get(nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(static_cast<size_t>(size));
        if (size == 0)
            return 0; // asking again with no room would only ask for the size again
        ssize_t got = get(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

// What a replacement must be given beyond owner and permission bits: extended attributes and the ACL.
struct ExtraMetadata {
    std::vector<std::pair<std::string, std::string>> attributes; // name, value; the ACL's own names excluded
    Acl acl; // the file's access ACL; null where the file system has none
    bool aclExtended = false; // more than the permission bits say
};

bool IsAclAttribute(const std::string& name)
{
    return name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

// False when something cannot be read: a replacement could not be made the same, so the caller writes in place.
bool ReadExtraMetadata(const std::string& target, ExtraMetadata& out)
{
    std::string names;
    int err = ReadAttribute([&](char* buf, size_t size) { return ::listxattr(target.c_str(), buf, size); }, names);
    if (err != 0 && err != ENOTSUP)
        return false;
    for (size_t start = 0; start < names.size();) {
        size_t end = names.find('\0', start);
        if (end == std::string::npos)
            end = names.size();
        std::string name = names.substr(start, end - start);
        start = end + 1;
        if (name.empty() || IsAclAttribute(name))
            continue;
        std::string value;
        err = ReadAttribute(
            [&](char* buf, size_t size) { return ::getxattr(target.c_str(), name.c_str(), buf, size); }, value);
        if (err == ENODATA)
            continue; // removed since it was listed
        if (err != 0)
            return false;
        out.attributes.emplace_back(std::move(name), std::move(value));
    }

    out.acl = Acl(::acl_get_file(target.c_str(), ACL_TYPE_ACCESS));
    if (!out.acl.get())
        return errno == ENOTSUP || errno == ENOSYS;
    int equivalent = ::acl_equiv_mode(out.acl.get(), nullptr);
    if (equivalent < 0)
        return false;
    out.aclExtended = equivalent == 1;
    return true;
}

// Gives the new file the old one's attributes and ACL. False when the file system or the user's rights refuse
// any of them, so the caller writes in place instead of dropping it.
bool ApplyExtraMetadata(int fd, const ExtraMetadata& extra)
{
    for (const auto& attribute : extra.attributes) {
        const std::string& name = attribute.first;
        const std::string& value = attribute.second;
        // Labels the new file already got (a security module's, say) need not be set, and the user may lack the
        // right to set them.
        std::string present;
        if (ReadAttribute([&](char* buf, size_t size) { return ::fgetxattr(fd, name.c_str(), buf, size); }, present)
                == 0
            && present == value)
            continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    if (!extra.acl.get())
        return true;
    bool set = extra.aclExtended;
    if (!set) {
        // The folder's default ACL may have given the new file entries the old one did not have; a minimal ACL
        // removes them.
        Acl inherited(::acl_get_fd(fd));
        set = !inherited.get() || ::acl_equiv_mode(inherited.get(), nullptr) != 0;
    }
    return !set || ::acl_set_fd(fd, extra.acl.get()) == 0;
}

// Writes a replacement and renames it over the target. For an existing file, returns false without touching it
// when the replacement could not be given the old file's owner, group, attributes or ACL.
bool ReplaceByRename(
    const std::string& target, const std::string& shown, std::string_view bytes, const struct stat* old)
{
    ExtraMetadata extra;
    if (old && !ReadExtraMetadata(target, extra))
        return false;
    // An existing file's bits are set by fchmod below; until then nobody else may read the new content.
    TempFile temp(FolderOf(target), NameOf(target), old ? 0600 : 0666, shown);
    int fd = temp.fd().get();
    if (old) {
        // Before the content, so a refusal costs no writing. chown clears set-user-ID and set-group-ID bits, which
        // fchmod puts back at the end. Only root may give a file away, and others may only pick a group they are
        // in; anything else would change who may read the pupil's file.
        struct stat fresh;
        if (::fstat(fd, &fresh) != 0)
            ThrowSaveError(shown, errno);
        if ((fresh.st_uid != old->st_uid || fresh.st_gid != old->st_gid)
            && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
            if (errno == EPERM || errno == EINVAL) // EINVAL: an owner this system cannot represent
                return false;
            ThrowSaveError(shown, errno);
        }
    }
    if (int err = WriteAll(fd, bytes.data(), bytes.size(), 0))
        ThrowSaveError(shown, err);
    if (old) {
        // After the content: writing clears a file capability (security.capability).
        if (!ApplyExtraMetadata(fd, extra))
            return false;
        // Last: it restores the bits that chown cleared, and agrees with the ACL's mask since both come from the
        // old file.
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
    return true;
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

// Stores `old` as the backup of `target`: written completely under a temporary name and only then renamed, so the
// backup name never shows a partial copy, and the folder is flushed so the name survives a crash of the write that
// follows. Returns 0 or errno.
int StoreBackup(
    const std::string& target, const std::string& backupPath, const std::string& shown, const std::string& old)
{
    TempFile temp(FolderOf(target), NameOf(target), 0600, shown);
    if (int err = WriteAll(temp.fd().get(), old.data(), old.size(), 0))
        return err;
    if (int err = FsyncRetrying(temp.fd().get()))
        return err;
    if (int err = temp.fd().Close())
        return err;
    if (::rename(temp.path().c_str(), backupPath.c_str()) != 0)
        return errno;
    temp.Keep();
    if (int err = SyncFolder(FolderOf(target))) {
        ::unlink(backupPath.c_str());
        return err;
    }
    return 0;
}

// For files with several hard links, and for files whose owner, group, attributes or ACL a new file could not get:
// a rename would give this name a new inode, cutting it off from the other links or changing who may read it.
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

    // The backup is on disk before the first byte of the original changes, so a crash midway leaves a copy. One
    // left by an earlier interrupted save is kept as it is: it holds the last complete content, while the file
    // may be a mix, so it is the better copy to go back to if this save is interrupted too.
    const std::string backupPath = BackupPathOf(target);
    bool ownBackup = false;
    struct stat existing;
    if (::lstat(backupPath.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            ThrowSaveError(shown, EEXIST);
    } else if (errno != ENOENT) {
        ThrowSaveError(shown, errno);
    } else {
        if (int err = StoreBackup(target, backupPath, shown, old))
            ThrowSaveError(shown, err);
        ownBackup = true;
    }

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
            std::string what = "Не удалось сохранить файл \"" + shown + "\": " + std::strerror(err)
                + ". Прежнее содержимое не удалось вернуть (" + std::strerror(restoreErr) + ")";
            // The backup is now the only full copy of the old content: it stays, and the message says where.
            if (ownBackup)
                what += ", его копия сохранена в \"" + backupPath + "\"";
            throw CommandError(what + ". Сохраните программу под другим именем (Файл → Сохранить как).");
        }
        if (ownBackup)
            ::unlink(backupPath.c_str());
        ThrowSaveError(shown, err);
    }
    // Not flushed: should the removal be lost in a crash, the Open command merely offers a copy nobody needs.
    ::unlink(backupPath.c_str());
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
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return ENOENT;
    if (DirectoryExists(path))
        return 0;
    if (int err = CreatePrivateFolders(FolderOf(path)))
        return err;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && seconds == other.seconds && nanoseconds == other.nanoseconds;
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat info;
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
    std::string target;
    if (int err = ResolveLinks(path, target))
        ThrowSaveError(path, err);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT)
            ThrowSaveError(path, errno);
        RemoveStaleTempFiles(FolderOf(target), NameOf(target));
        ReplaceByRename(target, path, bytes, nullptr);
    } else {
        if (S_ISDIR(st.st_mode))
            ThrowSaveError(path, EISDIR);
        // Renaming over a device or a pipe would replace it by a plain file; there is nothing to save safely there.
        if (!S_ISREG(st.st_mode))
            ThrowSaveError(path, EINVAL);
        CheckWritable(target, path);
        RemoveStaleTempFiles(FolderOf(target), NameOf(target));
        if (st.st_nlink > 1 || !ReplaceByRename(target, path, bytes, &st))
            OverwriteInPlace(target, path, bytes);
    }
    // The file now holds what the user saved, so an older interruption has nothing left to offer.
    ::unlink(BackupPathOf(target).c_str());
}

void WriteExecutableScript(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        ThrowSaveError(path, ENOENT);
    std::string target;
    if (int err = ResolveLinks(path, target))
        ThrowSaveError(path, err);
    RemoveStaleTempFiles(FolderOf(target), NameOf(target));
    // Written whole before it takes the name, so a terminal never starts a half-written script. No flush to the
    // disk: the script is made again from the saved source by the next command, and a lost one costs nothing.
    TempFile temp(FolderOf(target), NameOf(target), 0600, path);
    const int fd = temp.fd().get();
    if (int err = WriteAll(fd, bytes.data(), bytes.size(), 0))
        ThrowSaveError(path, err);
    // rwxr-xr-x whatever the umask: not writable by others, who could otherwise change what the pupil runs.
    if (::fchmod(fd, 0755) != 0)
        ThrowSaveError(path, errno);
    if (int err = temp.fd().Close())
        ThrowSaveError(path, err);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        ThrowSaveError(path, errno);
    temp.Keep();
}

std::optional<std::string> InterruptedSaveBackup(const std::string& path)
{
    std::string target;
    if (path.empty() || ResolveLinks(path, target) != 0)
        return std::nullopt;
    std::string backup = BackupPathOf(target);
    struct stat st;
    if (::lstat(backup.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return backup;
}

void RemoveInterruptedSaveBackup(const std::string& path)
{
    const auto backup = InterruptedSaveBackup(path);
    if (!backup || ::unlink(backup->c_str()) == 0 || errno == ENOENT)
        return;
    const int err = errno;
    throw CommandError("Не удалось удалить копию прерванного сохранения \"" + *backup + "\": " + std::strerror(err)
        + ". Удалите её вручную или проверьте права на папку.");
}

} // namespace tolvik
