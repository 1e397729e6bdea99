// Keeps the unsaved text of the editor in its recovery file (recovery_store.h) while the pupil works: written at the
// latest 2 s after a change, and when the window loses the focus, by the store's worker thread; the editor thread
// only copies the text once.
#pragma once

#include "editing/recovery_store.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <wx/event.h>
#include <wx/timer.h>

class wxActivateEvent;
class wxStyledTextEvent;
class wxWindow;

namespace tolvik {

class SourceEditor;

class RecoveryKeeper : public wxEvtHandler {
public:
    // The longest a change waits before it is written, typing or not: what a crash may lose.
    static constexpr std::chrono::milliseconds kDelay{2000};

    // Watches `editor` and the top window `frame`; `documentPath` gives the document's file ("" for none) when the
    // text is written; `warn` puts a warning on the message line (once, until a write succeeds again). With an empty
    // `folder` nothing is kept.
    RecoveryKeeper(SourceEditor& editor, wxWindow& frame, std::string folder, std::function<std::string()> documentPath,
        std::function<void(const std::string&)> warn);
    ~RecoveryKeeper() override;
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // The store, for the offers at start and at Open; nullptr when nothing is kept.
    RecoveryStore* Store() { return store_.get(); }

    // The text was replaced, saved or dropped on purpose: its recovery file goes.
    void TextReplaced();
    // Writes a change not yet kept now (the window lost the focus, the program is being ended); `wait` until it is
    // on the disk.
    void KeepNow(bool wait = false);
    // At a normal exit, after the pupil saved or dropped the changes: the recovery file goes.
    void EndNormally();

private:
    // Bound as methods of this handler, so wx drops the bindings when it goes before the editor and the frame.
    void OnModified(wxStyledTextEvent& event);
    void OnEditorFocusLost(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Changed();

    SourceEditor& editor_;
    std::unique_ptr<RecoveryStore> store_;
    std::function<std::string()> documentPath_;
    std::function<void(const std::string&)> warn_;
    wxTimer timer_;
    bool pending_ = false; // a change not yet handed to the store
    bool warned_ = false;
};

} // namespace tolvik
