// The hidden names a save uses beside the file it writes: its temporary files ".NAME.tolvik-XXXXXX.tmp" and the
// backup ".NAME.tolvik-backup" of a save that writes in place. Distinct endings, so a backup can never be taken for
// a stale temporary file. Only the foundation's own file code uses these.
#pragma once

#include <cstdint>
#include <string>

namespace tolvik::file_internals {

// The folder that holds `path`, and so the hidden files beside it, as open() and a "/" after it take it: "." for a
// bare name.
std::string FolderHolding(const std::string& path);

// ".NAME.tolvik-", the start of every temporary file name of the file called `name`.
std::string TempNamePrefix(const std::string& name);

// A temporary file name: `prefix` (TempNamePrefix), six letters and digits that `random` picks, ".tmp".
std::string TempNameWith(const std::string& prefix, std::uint64_t random);

// Whether the folder entry `entry` is a name TempNameWith(prefix, …) makes, for any random part.
bool IsTempNameOf(const std::string& entry, const std::string& prefix);

// The backup of the file `target` beside it: ".NAME.tolvik-backup" in the same folder.
std::string BackupPathOf(const std::string& target);

} // namespace tolvik::file_internals
