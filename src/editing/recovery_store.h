// The recovery folder as one running editor uses it: its own recovery file, written by a worker thread so that a
// large text never holds up typing; its lock, held while it runs; and the recovery files editors that have ended
// left behind.
#pragma once

#include "editing/recovery.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tolvik {

// This process as an EditorInstance (host name, boot id, pid, start time).
EditorInstance ThisEditorInstance();
// The start time of process `pid` (clock ticks after boot); nothing when no such process runs.
std::optional<unsigned long long> ProcessStartTime(long pid);

// What reading a recovery file found.
struct RecoveryFileRead {
    enum class Outcome {
        Read,
        NotOwn, // missing, not the user's own (see ReadOwnFile), or unreadable: not read
        TooLarge, // larger than any file the editor writes (kLargestRecoveryFile): not read
        SizeMismatch, // cut or grown: not the size its header gives; the text was not read
        Damaged, // no header, or the checksum does not match
    };
    Outcome outcome = Outcome::NotOwn;
    std::uint64_t size = 0; // by fstat on the opened file
    std::uint64_t bytesRead = 0; // how much of it was read into memory
    std::optional<RecoveryRecord> record; // when Read
};
// Reads the recovery file `path`: its size first, then its header, and the text only when the file is as large as
// the header says, so a huge or damaged file costs no more than its header.
RecoveryFileRead ReadRecoveryFile(const std::string& path);

// A recovery file whose editor has ended: its record, or why it cannot be used.
struct LeftRecovery {
    std::string id; // of the instance that wrote it
    std::string file; // its path
    std::optional<RecoveryRecord> record;
    std::string problem; // Russian, for the message line, when there is no record
};

class RecoveryStore {
public:
    // `folder` ends with "/"; it is made (0700) on the first write. Nothing is written or locked before that.
    RecoveryStore(std::string folder, EditorInstance self);
    // Finishes what was asked, then gives up the lock (its file goes unless a recovery file stays): a recovery file
    // still there is offered at the next start.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const std::string& Folder() const { return folder_; }
    const EditorInstance& Self() const { return self_; }
    std::string OwnFile() const { return folder_ + RecoveryFileName(self_); }

    // These return at once; the worker does them in order. A newer Keep replaces one not yet begun.
    // Writes `record` as this editor's recovery file (safely, durably).
    void Keep(RecoveryRecord record);
    // Removes this editor's recovery file (the text was saved, or dropped on purpose).
    void Forget();
    // Makes the recovery file an ended editor (`id`) left this editor's own, and removes that editor's lock.
    void Adopt(const std::string& id);
    // Waits until everything asked before has been done.
    void WaitUntilDone();

    // Called on the worker thread after each write: nothing on success, else the Russian warning.
    std::function<void(const std::optional<std::string>& failure)> onWritten;

    // The recovery files of editors that have ended (see OwnerHasEnded), newest first; their temporary and lock
    // files without a recovery file are removed on the way. A recovery file that cannot be used because it is too
    // large or damaged is moved aside (SetAsideName) and its problem says where to: it may hold the pupil's work,
    // so it is never removed, and it is read only once. Never this editor's own. Nothing at all in a folder that
    // is not the user's own (IsOwnFolder): the editor does not use it, and its files may be another user's.
    // Calling thread.
    std::vector<LeftRecovery> FindLeftRecoveries() const;
    // Removes what the ended editor `id` left (its recovery file was declined or held nothing new): only the
    // user's own files, and only in a folder of the user's own.
    void RemoveLeft(const std::string& id) const;
    // Where a recovery file of `id` that cannot be used is moved: a name no editor reads as a recovery file.
    std::string SetAsideName(const std::string& id) const { return folder_ + id + ".recovery.set-aside"; }

private:
    struct Task {
        enum class Kind { Keep, Forget, Adopt };
        Kind kind = Kind::Forget;
        RecoveryRecord record; // Keep
        std::string id; // Adopt
    };
    // Queues `task`, in place of a Keep not yet begun when `replacesKeep`.
    void Queue(Task task, bool replacesKeep);
    void Work();
    void Do(Task& task);
    // Makes the folder and takes the lock; 0 or the error number.
    int Prepare();
    OwnerFacts FactsOf(const std::string& id, std::int64_t savedAt) const;

    const std::string folder_;
    const EditorInstance self_;
    int lockFd_ = -1; // worker thread only
    bool prepared_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace tolvik
