// The program's own files that must not outlive it (compile captures, a private fallback folder): removed at a
// normal exit by their owners, and by RemoveLeftovers when the program is ended by a signal (a logout sends
// SIGTERM or SIGHUP), which skips every destructor.
#pragma once

#include <string>

namespace tolvik {

// Adds `path` (a file, or an empty folder given with a final "/") to what RemoveLeftovers removes.
void RemoveAtExit(const std::string& path);

// Takes `path` off the list again (its owner removed it itself).
void KeepAtExit(const std::string& path);

// Removes every listed path: files first, then folders, in the reverse order of listing. Main thread only.
void RemoveLeftovers();

} // namespace tolvik
