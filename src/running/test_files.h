// Reading a test's files (NAME.in, NAME.out) where other users may reach them: a class folder shared by a group, a
// sticky folder, a teacher's folder. Such a file is opened without waiting (a FIFO put in its place would hold the
// editor for as long as nobody writes to it) and without following a symbolic link (a link planted by another user
// could show the pupil's own private file as a test); what was opened is looked at itself (fstat), so nothing can
// be swapped between the look and the read. A refused file is said in Russian, with what to do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// The most of a test file a check reads: the input is copied for each run and the answer kept while it runs.
inline constexpr std::size_t kMostTestFileBytes = 64 * 1024 * 1024;

struct TestFileRead {
    std::optional<std::string> bytes; // std::nullopt when the file was refused or could not be read
    bool cut = false; // the file holds more than the bytes read
    std::string refusal; // Russian: why there are no bytes, and what to do
};

// Reads at most `limit` bytes of `path`. Refused: a symbolic link; anything but a regular file (a FIFO, a device, a
// folder); a file of another ordinary user (not this user, not root) in a folder whose group or others may write,
// where anyone could have put it. A teacher's file in a folder only the teacher (or root) may write is read.
TestFileRead ReadTestFile(const std::string& path, std::size_t limit);

// Whether `bytes` can be shown as text: no NUL byte and no control character other than tab, line ends, form feed
// and escape.
bool LooksLikeText(std::string_view bytes);

// A test file as the check window shows it: its first `most` bytes followed by "\n…" when it is longer; a note in
// Russian in brackets instead when it was refused or is not text.
std::string TestFileForShowing(const std::string& path, std::size_t most);

} // namespace tolvik
