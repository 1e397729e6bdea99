// Files and folders the program reads back after an earlier run wrote them (the backup of an interrupted save,
// compile captures, copies kept for recovery). In a folder other users may write (a class folder shared by a
// group, a sticky folder like /tmp, a home on a server) anyone could have put a file of that name there, so such a
// file is used only when nobody but the user could have written it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// True when `path` itself (a symbolic link is not followed, and is no own file) is a regular file owned by this
// user, writable by nobody else, in a folder where nobody else can swap it for another: one owned by the user or
// by root, or a sticky one (there only a file's owner may rename or delete it).
bool IsOwnFile(const std::string& path);

// An own file opened for reading: IsOwnFile's checks are made on the opened descriptor itself, so the file cannot be
// swapped between the check and the read. For readers that look at its size or its beginning before they decide
// to read the rest.
class OpenOwnFile {
public:
    explicit OpenOwnFile(const std::string& path);
    ~OpenOwnFile();
    OpenOwnFile(const OpenOwnFile&) = delete;
    OpenOwnFile& operator=(const OpenOwnFile&) = delete;

    // False when the file is missing, not the user's own, or cannot be opened.
    bool IsOpen() const { return fd_ >= 0; }
    // Its size when it was opened (fstat on the descriptor).
    std::uint64_t Size() const { return size_; }
    // Appends the next bytes, at most `count` of them (fewer only at the file's end), to `bytes`. 0 or the error
    // number. Memory is taken for what the file holds, never for more than `count`.
    int ReadUpTo(std::uint64_t count, std::string& bytes);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// What ReadOwnFile found.
struct OwnFileRead {
    enum class Outcome {
        Read,
        NotOwn, // missing, not the user's own, or unreadable
        TooLarge, // larger than the limit: nothing of it was read
    };
    Outcome outcome = Outcome::NotOwn;
    std::uint64_t size = 0; // by fstat on the opened file (Read and TooLarge)
    std::string bytes; // when Read
};

// The bytes of `path` when it is an own file (see OpenOwnFile) of at most `limit` bytes. Its size is taken from the
// opened descriptor before anything is read, and the reading stops after `limit` bytes should the file grow
// meanwhile: a larger file is refused without being read into memory.
OwnFileRead ReadOwnFile(const std::string& path, std::uint64_t limit);

// True when `folder` is a real folder (not a symbolic link) owned by the user: one the program keeps its own files
// in and may remove them from. MakeOwnFolder makes or accepts only such folders.
bool IsOwnFolder(const std::string& folder);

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
