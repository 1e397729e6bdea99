// The timer and the events that decide when the editor's unsaved text is handed to the recovery store.
#include "editing/recovery_keeper.h"

#include "editing/source_editor.h"

#include <wx/stc/stc.h>
#include <wx/toplevel.h>

namespace tolvik {

RecoveryKeeper::RecoveryKeeper(SourceEditor& editor, wxWindow& frame, std::string folder,
    std::function<std::string()> documentPath, std::function<void(const std::string&)> warn)
    : editor_(editor)
    , documentPath_(std::move(documentPath))
    , warn_(std::move(warn))
    , timer_(this)
{
    if (folder.empty())
        return;
    store_ = std::make_unique<RecoveryStore>(std::move(folder), ThisEditorInstance());
    // The worker reports each write; the message line is the editor thread's, so the report goes through the queue.
    store_->onWritten = [this](const std::optional<std::string>& failure) {
        CallAfter([this, failure] {
            if (!failure) {
                warned_ = false;
            } else if (!warned_) {
                warned_ = true;
                warn_(*failure);
            }
        });
    };
    Bind(wxEVT_TIMER, &RecoveryKeeper::OnTimer, this);
    editor_.Bind(wxEVT_STC_MODIFIED, &RecoveryKeeper::OnModified, this);
    editor_.Bind(wxEVT_KILL_FOCUS, &RecoveryKeeper::OnEditorFocusLost, this);
    frame.Bind(wxEVT_ACTIVATE, &RecoveryKeeper::OnActivate, this);
}

void RecoveryKeeper::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
        Changed();
}

void RecoveryKeeper::OnEditorFocusLost(wxFocusEvent& event)
{
    event.Skip();
    KeepNow();
}

void RecoveryKeeper::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        KeepNow();
}

void RecoveryKeeper::OnTimer(wxTimerEvent&)
{
    KeepNow();
}

RecoveryKeeper::~RecoveryKeeper()
{
    timer_.Stop();
    // The worker ends here, before this handler's queue goes, so no report of it is left to arrive.
    store_.reset();
}

void RecoveryKeeper::Changed()
{
    // Counted from the first change not yet kept, not from the last key: a pupil who types without a pause for
    // minutes still loses at most kDelay of it.
    if (pending_)
        return;
    pending_ = true;
    timer_.StartOnce(static_cast<int>(kDelay.count()));
}

void RecoveryKeeper::KeepNow(bool wait)
{
    if (!store_)
        return;
    if (pending_) {
        pending_ = false;
        timer_.Stop();
        if (editor_.IsModified()) {
            RecoveryRecord record;
            record.documentPath = documentPath_();
            record.savedAt
                = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
            record.owner = store_->Self().Id();
            // One copy of the text on this thread; encoding, writing and flushing are the worker's.
            record.text = editor_.Bytes();
            store_->Keep(std::move(record));
        } else {
            // Undone back to the saved text: nothing is unsaved any more.
            store_->Forget();
        }
    }
    if (wait)
        store_->WaitUntilDone();
}

void RecoveryKeeper::TextReplaced()
{
    if (!store_)
        return;
    pending_ = false;
    timer_.Stop();
    store_->Forget();
}

void RecoveryKeeper::EndNormally()
{
    if (!store_)
        return;
    TextReplaced();
    store_->WaitUntilDone();
}

} // namespace tolvik
