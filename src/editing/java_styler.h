// Applies the Java highlighting to a Scintilla control as it asks for it: IncrementalStyling decides what to style
// and keeps track of what is styled; this hands it the control's text, requests and edits. In idle time it styles
// ahead of the view, a few milliseconds at a time, so that a jump far into a large file finds the text styled; a jump
// there before that styles only the screen.
#pragma once

#include "editing/incremental_styling.h"

#include <memory>
#include <wx/stc/stc.h>

class wxIdleEvent;

namespace tolvik {

class JavaStyler {
public:
    explicit JavaStyler(wxStyledTextCtrl& editor);
    ~JavaStyler();
    JavaStyler(const JavaStyler&) = delete;
    JavaStyler& operator=(const JavaStyler&) = delete;

    // Sets up the styles (colours of the token kinds) on top of the editor's default style.
    void DefineStyles();

    // To be called after the text was replaced with modification events switched off: the styler can then no
    // longer tell which of the old styles still fit the text, so it keeps none of them.
    void TextReplaced();

    // Styles the whole text and sets every line's fold level now, for commands that need them all (folding).
    void StyleToEnd();

    // The deepest fold level a line gets (see IncrementalStyling).
    static constexpr int kDeepestFoldLevel = IncrementalStyling::kDeepestFoldLevel;
    // Styling ahead in idle time stops after this long, and goes on at the next idle time.
    static constexpr double kIdleSliceMilliseconds = 12;

private:
    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxStyledTextCtrl& editor_;
    std::unique_ptr<StyledDocument> document_; // the control, as the styling sees it
    IncrementalStyling incremental_;
    bool styling_ = false; // setting a fold level makes Scintilla ask for styling again, from inside the styling
};

} // namespace tolvik
