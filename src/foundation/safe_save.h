// Crash-safe saving: the user's files and the scripts the commands run, and the backup an interrupted save leaves.
// Paths and contents are byte strings (UTF-8 as held by the editor).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// Replaces the file at `path` by `bytes`, or creates it. The old content survives every failure:
// - a file the user may not write (its permission bits or ACL say so, it is immutable, or it lies on a read-only
//   file system) is refused with a Russian explanation, although the folder would allow replacing it; root may
//   write any file;
// - normally a temporary file ".NAME.tolvik-XXXXXX.tmp" is written in the same folder, every write checked,
//   flushed with fsync, then renamed over the target, and the folder is flushed; no temporary file is left behind
//   on failure, and those that earlier saves of the same file left when they were killed are removed;
// - the replacement gets what the old file had: permission bits, owner and group, ACL and extended attributes;
//   a new file gets the usual 0666 & ~umask and whatever the folder's default ACL gives;
// - when the replacement cannot get all of that (the file belongs to another user, or to a group the user is not
//   a member of, or carries an attribute the user may not set) and when the file has several hard links, the
//   file is written in place instead, after a complete copy of its old content has been stored beside it as
//   InterruptedSaveBackup names it; on failure the old bytes are put back and the copy removed; a save killed
//   midway leaves the copy for the Open command to offer;
// - saving through a symbolic link writes the file the link points to and leaves the link;
// - once the save has succeeded, a backup left by an earlier interrupted save of the file is removed: the file
//   now holds what the user saved.
// Throws CommandError (Russian text naming the file, what happened and what to do) on failure.
void WriteFileSafely(const std::string& path, std::string_view bytes);

// Replaces (or creates) the script at `path` by `bytes`, executable (mode 0755 whatever the umask): written to a
// temporary file beside it, then renamed over it. Not flushed to the disk, unlike WriteFileSafely: scripts are made
// again from the source for each command. Throws CommandError as WriteFileSafely does.
void WriteExecutableScript(const std::string& path, std::string_view bytes);

// Whether a save of `path` was interrupted while it wrote the file in place, and where the file's earlier content
// is: the path of the backup ".NAME.tolvik-backup" beside the file `path` names (symbolic links followed), or
// std::nullopt when there is none. Only a backup the user's own save can have left counts (IsOwnFile): in a
// folder others may write, a file of that name could hold anybody's text.
// When it exists, a save that wrote the file in place was killed, crashed or lost power before it finished, or
// failed and could not put the old bytes back. The backup then holds the complete content the file had before
// that save; the file itself may hold the old bytes, the new ones or a mix of both, so the user should choose.
// Looks at the folder entry only; never throws (a path that cannot be examined has no backup).
// To go back to the earlier content: WriteFileSafely(path, ReadFileBytes(*backup)), which removes the backup once
// it has succeeded. To keep the file as it is: RemoveInterruptedSaveBackup(path).
std::optional<std::string> InterruptedSaveBackup(const std::string& path);

// A file under the backup's name beside `path` that is not the user's own (another user's, a link, writable by
// others): never offered, never deleted, and a save that would need its place is refused. std::nullopt when there
// is none.
std::optional<std::string> ForeignSaveBackup(const std::string& path);

// Deletes the backup InterruptedSaveBackup(path) names; does nothing when there is none. Throws CommandError
// (Russian text naming the backup and the system's reason) when it exists but cannot be deleted.
void RemoveInterruptedSaveBackup(const std::string& path);

} // namespace tolvik
