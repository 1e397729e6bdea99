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
    // files without a recovery file are removed on the way. Never this editor's own. Calling thread.
    std::vector<LeftRecovery> FindLeftRecoveries() const;
    // Removes what the ended editor `id` left (its recovery file was declined or held nothing new).
    void RemoveLeft(const std::string& id) const;

private:
    struct Task {
        enum class Kind { Keep, Forget, Adopt } kind;
        RecoveryRecord record;
        std::string id;
    };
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
