// What is on disk: whether files and folders exist, what a file is (its stamp), its whole content; and the
// program's own private folders. Paths and contents are byte strings (UTF-8 as held by the editor).
#pragma once

#include <cstdint>
#include <string>

namespace tolvik {

// True when `path` names an existing regular file (symbolic links are followed).
bool FileExists(const std::string& path);

// True when `path` names an existing folder (symbolic links are followed).
bool DirectoryExists(const std::string& path);

// Creates `folder` and the folders above it that are missing, each private to the user (0700), as the program's
// own folders are. 0, or the error number of the step that failed.
int CreatePrivateFolders(const std::string& folder);

// What a regular file is on disk, to tell afterwards whether it was replaced or written: a program that writes a
// new file and renames it over the old one gives it another inode, a write in place another time or size.
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
// The stamp of the regular file at `path`; one that does not exist when there is none.
FileStamp StampOf(const std::string& path);

// Reads the whole file, bytes as they are. Throws CommandError (Russian text naming the file and the
// system's reason) when the file cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// Appends to `bytes` what `fd` gives, up to `count` bytes or its end, whichever comes first: a file that grows
// while it is read never takes more memory than the caller allowed. 0, or the errno of a failed read.
int ReadUpTo(int fd, std::uint64_t count, std::string& bytes);

} // namespace tolvik
