// Link-proof access to shared folders.
#include "classroom/folder_access.h"

#include "foundation/file_queries.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

FolderFd::~FolderFd()
{
    if (fd_ >= 0)
        close(fd_);
}

FolderFd OpenFolderAt(int parent, const std::string& name, bool followLink)
{
    const int flags = O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    const int fd = openat(parent, name.c_str(), O_RDONLY | flags);
    // A pupil may enter the mailbox and write into it but not read it: a path descriptor still anchors the *at
    // calls (mkdirat, openat, renameat2, fstat) there, so the hand-in needs no right to list.
    if (fd < 0 && errno == EACCES)
        return FolderFd(openat(parent, name.c_str(), O_PATH | flags));
    return FolderFd(fd);
}

std::optional<std::vector<std::string>> NamesIn(int folder, std::size_t most, bool& cut)
{
    cut = false;
    // fdopendir takes the descriptor it is given; the caller keeps its own.
    const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0)
        return std::nullopt;
    DIR* dir = fdopendir(copy);
    if (!dir) {
        const int err = errno;
        close(copy);
        errno = err;
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (names.size() == most) {
            cut = true;
            break;
        }
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

ReadRefusal ReadFileAt(int folder, const std::string& name, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadRefusal::Missing : errno == ELOOP ? ReadRefusal::Link : ReadRefusal::Unreadable;
    FolderFd holder(fd);
    struct stat info;
    if (fstat(fd, &info) != 0)
        return ReadRefusal::Unreadable;
    if (!S_ISREG(info.st_mode))
        return ReadRefusal::NotRegular;
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return ReadRefusal::TooLarge;
    // A file that grows while it is read is cut at the limit and refused all the same.
    if (ReadUpTo(fd, limit + 1, bytes) != 0)
        return ReadRefusal::Unreadable;
    return bytes.size() > limit ? ReadRefusal::TooLarge : ReadRefusal::None;
}

void RemoveFlatFolderAt(int parent, const std::string& name)
{
    const FolderFd folder = OpenFolderAt(parent, name);
    if (folder.valid()) {
        bool cut = false;
        if (const auto names = NamesIn(folder.get(), 100000, cut))
            for (const auto& each : *names)
                unlinkat(folder.get(), each.c_str(), 0);
    }
    unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

} // namespace tolvik
