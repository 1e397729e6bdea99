// Errors while the pupil types: after a pause of half a second without a key, on leaving an edited line and on
// Save, the text the editor holds (not the file on disk) is sent to the compile service as a check with the
// program's folder as its source path; its errors are marked and explained by the compile errors view, lighter
// than a compile's. An answer for an older text is dropped. Nothing here waits: the answers come through the main
// loop, and nothing moves the caret, the scroll or the focus.
#pragma once

#include "compiling/typing_check_rules.h"

#include <functional>
#include <string>
#include <wx/timer.h>

class wxStyledTextEvent;

namespace tolvik {

struct AppState;
class CompileErrorsView;
class CompileServiceKeeper;
class SourceEditor;

class TypingCheck {
public:
    TypingCheck(SourceEditor& editor, CompileErrorsView& errors, CompileServiceKeeper& service, const AppState& state);
    ~TypingCheck();
    TypingCheck(const TypingCheck&) = delete;
    TypingCheck& operator=(const TypingCheck&) = delete;

    // The text was saved: checked when it changed since the last check (a large text only now).
    void Saved();
    // The editor holds another text (New, Open): an answer still awaited is not for it.
    void TextReplaced();
    // Called after an answer has been shown (benchmarks and tests wait for it).
    std::function<void()> onChecked;

private:
    void OnModified(wxStyledTextEvent& event);
    void OnUpdateUi(wxStyledTextEvent& event);
    void CheckAt(CheckMoment moment);
    void OnAnswer(const ProtocolMessage& message);

    SourceEditor& editor_;
    CompileErrorsView& errors_;
    CompileServiceKeeper& service_;
    const AppState& state_;
    TypingCheckPlan plan_;
    wxTimer pause_;
    int caretLine_ = 0;
    bool lineEdited_ = false; // the caret's line has been edited since the caret came to it
    std::string checkedFile_; // the file name the latest check was sent under
};

} // namespace tolvik
