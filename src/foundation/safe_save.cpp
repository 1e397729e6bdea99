// Crash-safe saving on POSIX: a temporary file renamed over the target, or a backup beside it and a write in place
// when a new file could not take the old one's place.
#include "foundation/safe_save.h"

#include "foundation/command_error.h"
#include "foundation/file_handles.h"
#include "foundation/metadata_copy.h"
#include "foundation/own_files.h"
#include "foundation/paths.h"
#include "foundation/save_errors.h"
#include "foundation/save_names.h"
#include "foundation/temp_files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

namespace {

using namespace file_internals;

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
        current = target[0] == '/' ? target : FolderHolding(current) + "/" + target;
    }
    return ELOOP;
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

// Writes a replacement and renames it over the target. For an existing file, returns false without touching it
// when the replacement could not be given the old file's owner, group, attributes or ACL.
bool ReplaceByRename(
    const std::string& target, const std::string& shown, std::string_view bytes, const struct stat* old)
{
    ExtraMetadata extra;
    if (old && !ReadExtraMetadata(target, extra))
        return false;
    // An existing file's bits are set by CopyPermissionBits below; until then nobody else may read the new content.
    TempFile temp(FolderHolding(target), FileNamePart(target), old ? 0600 : 0666, shown);
    int fd = temp.fd().get();
    if (old) {
        // Before the content, so a refusal costs no writing. A file that cannot get its owner and group back is
        // written in place instead: anything else would change who may read the pupil's file.
        if (int err = CopyOwnerAndGroup(fd, *old)) {
            if (err == EPERM || err == EINVAL)
                return false;
            ThrowSaveError(shown, err);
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
        if (int err = CopyPermissionBits(fd, *old))
            ThrowSaveError(shown, err);
    }
    // After chown/chmod so that the flush covers the metadata as well as the data.
    if (int err = FsyncRetrying(fd))
        ThrowSaveError(shown, err);
    if (int err = temp.fd().Close())
        ThrowSaveError(shown, err);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        ThrowSaveError(shown, errno);
    temp.Keep(); // the name now belongs to the target
    if (int err = SyncFolder(FolderHolding(target)))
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
    TempFile temp(FolderHolding(target), FileNamePart(target), 0600, shown);
    if (int err = WriteAll(temp.fd().get(), old.data(), old.size(), 0))
        return err;
    if (int err = FsyncRetrying(temp.fd().get()))
        return err;
    if (int err = temp.fd().Close())
        return err;
    if (::rename(temp.path().c_str(), backupPath.c_str()) != 0)
        return errno;
    temp.Keep();
    if (int err = SyncFolder(FolderHolding(target))) {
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
        // Anything else under the backup's name (someone else's file, a link, a folder) is neither a copy to trust
        // nor ours to replace.
        if (!IsOwnFile(backupPath))
            ThrowForeignBackup(shown, backupPath);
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
        RemoveStaleTempFiles(FolderHolding(target), FileNamePart(target));
        ReplaceByRename(target, path, bytes, nullptr);
    } else {
        if (S_ISDIR(st.st_mode))
            ThrowSaveError(path, EISDIR);
        // Renaming over a device or a pipe would replace it by a plain file; there is nothing to save safely there.
        if (!S_ISREG(st.st_mode))
            ThrowSaveError(path, EINVAL);
        CheckWritable(target, path);
        RemoveStaleTempFiles(FolderHolding(target), FileNamePart(target));
        if (st.st_nlink > 1 || !ReplaceByRename(target, path, bytes, &st))
            OverwriteInPlace(target, path, bytes);
    }
    // The file now holds what the user saved, so an older interruption has nothing left to offer. A file of that
    // name that is not the user's is left where it is.
    if (IsOwnFile(BackupPathOf(target)))
        ::unlink(BackupPathOf(target).c_str());
}

void WriteExecutableScript(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        ThrowSaveError(path, ENOENT);
    std::string target;
    if (int err = ResolveLinks(path, target))
        ThrowSaveError(path, err);
    RemoveStaleTempFiles(FolderHolding(target), FileNamePart(target));
    // Written whole before it takes the name, so a terminal never starts a half-written script. No flush to the
    // disk: the script is made again from the saved source by the next command, and a lost one costs nothing.
    TempFile temp(FolderHolding(target), FileNamePart(target), 0600, path);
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
    if (!IsOwnFile(backup))
        return std::nullopt;
    return backup;
}

std::optional<std::string> ForeignSaveBackup(const std::string& path)
{
    std::string target;
    if (path.empty() || ResolveLinks(path, target) != 0)
        return std::nullopt;
    std::string backup = BackupPathOf(target);
    struct stat st;
    if (::lstat(backup.c_str(), &st) != 0 || IsOwnFile(backup))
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
