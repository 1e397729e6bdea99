// The copies of unsaved text that outlive a crash or a power cut: their file format, their names, and which of them
// may be offered back. Plain data in and out; the files themselves are recovery_store.h's business.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvik {

// One editor process. Its id names its files in the recovery folder: "<host>-<boot>-<pid>-<start>", with the host
// name reduced to letters, digits, "." and "_" so that no name can leave the folder or break the pattern. The boot
// id and the process's start time tell a reused pid from the process that wrote the file.
struct EditorInstance {
    std::string host; // as reduced for names
    std::string boot; // the first characters of the kernel's boot id, or "0" when unknown
    long pid = 0;
    unsigned long long start = 0; // clock ticks after boot at which the process started

    std::string Id() const;
    bool operator==(const EditorInstance& other) const;
};

// `host` as it goes into an instance id: at most 64 characters of [A-Za-z0-9._], others become "_"; "host" when empty.
std::string HostForNames(std::string_view host);
// The instance an id names; nothing when `id` is not of that form.
std::optional<EditorInstance> ParseInstanceId(std::string_view id);

// The files of an instance in the recovery folder. The lock file is held (flock) for the instance's whole life.
std::string RecoveryFileName(const EditorInstance& instance); // "<id>.recovery"
std::string LockFileName(const EditorInstance& instance); // "<id>.lock"
// The instance whose recovery or lock file (or the temporary file of a recovery file) `fileName` is, and whether it
// is the recovery file itself. Nothing for any other name.
struct RecoveryFileKind {
    std::string id;
    enum class Kind { Recovery, Lock, Temporary } kind;
};
std::optional<RecoveryFileKind> ClassifyRecoveryFileName(std::string_view fileName);

// The folder of the recovery files: $XDG_STATE_HOME/tolvik-mini/recovery/, else ~/.local/state/tolvik-mini/recovery/,
// ending with "/"; empty when neither is absolute. Pass the variables' values, nullptr when unset.
std::string RecoveryFolderFor(const char* xdgStateHome, const char* home);

// What a recovery file holds. Texts are bytes (UTF-8 as the editor holds them).
struct RecoveryRecord {
    std::string documentPath; // empty: a document without a file
    std::int64_t savedAt = 0; // seconds since the epoch
    std::string owner; // the id of the instance that wrote it
    std::string text;
};

// The file's bytes: a header line naming the format and its version, the path (with "\" and every control byte
// escaped, so no name can add or break a line), the owner, the time, the text's length, the checksum, an empty
// line, then the text as it is. The checksum covers every byte of the file but its own line: a damaged path, time
// or length is told from the one written as surely as a damaged text.
std::string EncodeRecovery(const RecoveryRecord& record);
// The record, or nothing when `bytes` is not a complete recovery file: another file's bytes, a damaged or cut
// file, a text whose length or checksum does not match. Files of the first version, whose checksum covers only
// the text, are still read by that check (see recovery.cpp).
std::optional<RecoveryRecord> DecodeRecovery(std::string_view bytes);

// The longest text a recovery file can hold: the editor's positions are ints (wxStyledTextCtrl), so no text it
// holds, and therefore none it keeps, is longer.
inline constexpr std::uint64_t kLongestKeptText = 0x7fffffff;
// More than any header can be: the escaped path of the longest path Linux opens (4,096 bytes, 4 bytes each at
// worst), the owner's id and the numbers.
inline constexpr std::uint64_t kLongestRecoveryHeader = 32 * 1024;
// A recovery file larger than this was not written by the editor, or has grown since: it is refused unread.
inline constexpr std::uint64_t kLargestRecoveryFile = kLongestRecoveryHeader + kLongestKeptText;

// The size the recovery file must have whose first bytes are `head` (at least its whole header), as its header
// says; nothing when `head` starts with no complete header. Lets a reader refuse a cut or grown file before it
// reads the text.
std::optional<std::uint64_t> RecoveryFileSize(std::string_view head);

// `path` with "\" and every control byte written as "\\", "\n", "\r", "\t" or "\xHH"; UnescapePath reverses it
// (nothing for an unfinished or unknown escape).
std::string EscapePath(std::string_view path);
std::optional<std::string> UnescapePath(std::string_view escaped);

// A name as it may stand in a question or on the message line: control bytes (a new line in a file name) become "?".
std::string ShownName(std::string_view name);

// What is known of the instance that wrote a recovery file.
enum class LockState {
    Held, // someone holds its lock file: the instance runs
    Free, // the lock file exists and nobody holds it
    Unknown, // no lock file, or the folder's file system keeps no locks (some network shares)
};
struct OwnerFacts {
    bool sameHost = false; // its host name and boot id are ours
    bool processAlive = false; // on our host: a process with its pid and start time runs
    LockState lock = LockState::Unknown;
    std::int64_t ageSeconds = 0; // since the recovery file was written
};

// A file left by another computer that shares the home folder, where locks tell nothing, is taken for a running
// editor's until it is this old: an editor open that long without a change has been forgotten or has ended.
inline constexpr std::int64_t kForeignOwnerPatienceSeconds = 24 * 60 * 60;

// Whether the instance that wrote a recovery file has ended, so that its text may be offered: never while its lock
// is held; on our host when no process with its pid and start time runs; on another host when its lock is free, or,
// where locks tell nothing, once the file is older than kForeignOwnerPatienceSeconds.
bool OwnerHasEnded(const OwnerFacts& facts);

// Whether the kept text differs from the file's bytes. The editor holds LF line ends and a save adds a final LF, so
// a kept text that the file's bytes give back once loaded, or that a save would write as those bytes, is the same.
bool KeptTextDiffers(const std::string& keptText, const std::string& fileBytes);

// The question asked before the kept text is loaded; `time` as the person reads it ("17.12.2026 14:05").
std::string RecoveryQuestion(const std::string& documentName, const std::string& time);
// `savedAt` in local time as "DD.MM.YYYY HH:MM".
std::string ShownTime(std::int64_t savedAt);

} // namespace tolvik
