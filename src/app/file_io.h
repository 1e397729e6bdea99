// Whole-file reading and crash-safe saving. Paths and contents are byte strings (UTF-8 as held by the editor).
#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// True when `path` names an existing regular file (symbolic links are followed).
bool FileExists(const std::string& path);

// True when `path` names an existing folder (symbolic links are followed).
bool DirectoryExists(const std::string& path);

// Reads the whole file, bytes as they are. Throws CommandError (Russian text naming the file and the
// system's reason) when the file cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// Replaces the file at `path` by `bytes`, or creates it. The old content survives every failure:
// - a temporary file is written in the same folder, every write checked, flushed with fsync, then renamed
//   over the target, and the folder is flushed; no temporary file is left behind on failure;
// - the file's permission bits and, where allowed, its owner are kept (a new file gets the usual 0666 & ~umask);
// - saving through a symbolic link writes the file the link points to and leaves the link;
// - a file with several hard links is written in place after a backup copy, so the links survive; on failure
//   the original bytes are put back and the backup removed.
// Throws CommandError (Russian text naming the file and the system's reason) on failure.
void WriteFileSafely(const std::string& path, std::string_view bytes);

} // namespace tolvik
