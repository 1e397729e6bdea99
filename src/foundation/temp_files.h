// The temporary files a save writes beside its target before renaming them into place, and the removal of those
// that killed saves left. Only the foundation's own file code uses these.
#pragma once

#include "foundation/file_handles.h"

#include <string>
#include <sys/types.h>

namespace tolvik::file_internals {

// A fresh file next to the target, removed on scope exit unless Keep() was called. Not mkstemp(): that always
// creates 0600, and a brand-new file must get 0666 minus the umask (and any default ACL of the folder) exactly as
// open(O_CREAT) gives it; reading the umask to fchmod later would race with other threads.
// The file stays locked (flock) until the object goes, even past Close(): a lock that is free tells a later save
// that the process which made the file is gone, so the file is garbage it may delete.
class TempFile {
public:
    // A file named after `name` (see TempNamePrefix) in `folder`, created with `mode`. Throws CommandError naming
    // `shown`, the path the user saves, when the folder refuses it.
    TempFile(const std::string& folder, const std::string& name, mode_t mode, const std::string& shown);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    Fd& fd() { return fd_; }
    const std::string& path() const { return path_; }
    void Keep() { keep_ = true; }

private:
    std::string path_;
    Fd fd_;
    Fd lock_;
    bool keep_ = false;
};

// Deletes the temporary files that saves of `name` left in `folder` when they were killed before renaming them.
// Only names of the exact form TempFile makes, only regular files, and only when nobody holds their lock (a save
// running in another window keeps its own). Best effort: anything unclear is left as it is.
void RemoveStaleTempFiles(const std::string& folder, const std::string& name);

} // namespace tolvik::file_internals
