// Files and folders of a shared folder reached relative to a folder already opened, never through a symbolic link:
// in a folder other users may write, a name can be swapped for a link between a look and an open, so every open
// itself refuses links (O_NOFOLLOW, O_DIRECTORY) and what was opened is looked at (fstat).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvik {

// Owns one descriptor.
class FolderFd {
public:
    explicit FolderFd(int fd = -1)
        : fd_(fd)
    {
    }
    ~FolderFd();
    FolderFd(const FolderFd&) = delete;
    FolderFd& operator=(const FolderFd&) = delete;
    FolderFd(FolderFd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens the folder `name` inside `parent` (AT_FDCWD and a path for the first one) without following a link;
// invalid with errno set when it is a link, not a folder, or cannot be opened. A folder this user may enter but not
// read (the mailbox, for a pupil) is opened as a path (O_PATH): good for the *at calls and fstat, not for reading.
FolderFd OpenFolderAt(int parent, const std::string& name, bool followLink = false);

// The names in the opened folder but "." and "..", at most `most` of them; `cut` set when there were more.
// std::nullopt (errno set) when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(int folder, std::size_t most, bool& cut);

enum class ReadRefusal { None, Missing, Link, NotRegular, TooLarge, Unreadable };

// Reads the regular file `name` of the opened folder: no link followed, no waiting on a FIFO, not more than `limit`
// bytes (a larger file is refused before anything is read).
ReadRefusal ReadFileAt(int folder, const std::string& name, std::size_t limit, std::string& bytes);

// Removes the folder `name` of `parent` with the files in it (one level: what a hand-in holds), no link followed.
void RemoveFlatFolderAt(int parent, const std::string& name);

} // namespace tolvik
