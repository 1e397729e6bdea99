// Files and folders the program reads back after an earlier run wrote them (the backup of an interrupted save,
// compile captures, copies kept for recovery). In a folder other users may write (a class folder shared by a
// group, a sticky folder like /tmp, a home on a server) anyone could have put a file of that name there, so such a
// file is used only when nobody but the user could have written it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// True when `path` itself (a symbolic link is not followed, and is no own file) is a regular file owned by this
// user, writable by nobody else, in a folder where nobody else can swap it for another: one owned by the user or
// by root, or a sticky one (there only a file's owner may rename or delete it).
bool IsOwnFile(const std::string& path);

// The bytes of `path` when it is an own file (as IsOwnFile says, checked on the opened file itself, so it cannot be
// swapped between the check and the read); std::nullopt when it is missing, not the user's own, or unreadable.
std::optional<std::string> ReadOwnFile(const std::string& path);

// Makes `folder` and the missing folders above it (0700), or checks the one that exists: a real folder (not a
// symbolic link) owned by the user; when it is the user's, a looser mode is tightened to 0700. 0, EPERM when the
// folder is someone else's or a link, or the error number of the step that failed.
int MakeOwnFolder(const std::string& folder);

// Replaces (or creates) `path`, in a folder of the user's own, by `bytes` with mode 0600, as a save does: the
// bytes go to "PATH.tmp" first (a name only this writer uses), are flushed with fsync, renamed over `path`, and
// the folder is flushed. After a crash or a power cut the file holds either the complete new bytes or the complete
// old ones. 0, or the error number of the step that failed (nothing of `path` changed then; the temporary file is
// removed).
int WriteOwnFileDurably(const std::string& path, std::string_view bytes);

// A new folder only this user can enter, "tolvik-mini-XXXXXX/" under $TMPDIR (else /tmp), for when the usual
// folder cannot be trusted; ends with "/". Empty when none could be made.
std::string MakeFallbackFolder();

} // namespace tolvik
