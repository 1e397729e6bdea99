// Creating, locking and cleaning up the temporary files of saves.
#include "foundation/temp_files.h"

#include "foundation/save_errors.h"
#include "foundation/save_names.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tolvik::file_internals {

TempFile::TempFile(const std::string& folder, const std::string& name, mode_t mode, const std::string& shown)
{
    static std::atomic<std::uint64_t> counter{0};
    const std::string prefix = TempNamePrefix(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct timespec ts;
        ::clock_gettime(CLOCK_REALTIME, &ts);
        std::uint64_t x = (static_cast<std::uint64_t>(ts.tv_nsec) ^ (static_cast<std::uint64_t>(ts.tv_sec) << 30))
            + (static_cast<std::uint64_t>(::getpid()) << 20) + counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
        // splitmix64 finalizer: spreads nearby seeds over all suffixes.
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        std::string candidate = folder + "/" + TempNameWith(prefix, x);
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

TempFile::~TempFile()
{
    if (!keep_) {
        fd_.Close();
        ::unlink(path_.c_str());
    }
}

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

} // namespace tolvik::file_internals
