// Applies the Java highlighting to a Scintilla control as it asks for it, line by line from the first line that
// needs styling; each line keeps its lexer state and brace depth so that an edit restyles only from its line on, and
// only as far as the edit changes anything. In idle time it styles ahead of the view, a few milliseconds at a time,
// so that a jump far into a large file finds the text styled; a jump there before that styles only the screen.
#pragma once

#include "editing/java_tokenizer.h"

#include <string>
#include <vector>
#include <wx/stc/stc.h>

class wxIdleEvent;

namespace tolvik {

class JavaStyler {
public:
    explicit JavaStyler(wxStyledTextCtrl& editor);
    JavaStyler(const JavaStyler&) = delete;
    JavaStyler& operator=(const JavaStyler&) = delete;

    // Sets up the styles (colours of the token kinds) on top of the editor's default style.
    void DefineStyles();

    // To be called after the text was replaced with modification events switched off: the styler can then no
    // longer tell which of the old styles still fit the text, so it keeps none of them.
    void TextReplaced();

    // Styles the whole text and sets every line's fold level now, for commands that need them all (folding).
    void StyleToEnd();

    // Scintilla keeps a fold level in 12 bits, above them are its flags; deeper blocks all get this level.
    static constexpr int kDeepestFoldLevel = wxSTC_FOLDLEVELNUMBERMASK;
    // Lines at least this long are restyled only where an edit changed their styles.
    static constexpr int kLongLine = 4096;
    // Styling ahead in idle time stops after this long, and goes on at the next idle time.
    static constexpr double kIdleSliceMilliseconds = 12;
    // A screen that begins this many bytes or more after the styled text gets styles of its own at once, and the
    // text before it is left to the styling ahead in idle time.
    static constexpr int kScreenAloneDistance = 256 * 1024;

private:
    // Which bytes of a line StyleLine styled anew: [from, to) from the line's start; to may reach past the line end.
    struct StyledPart {
        int from;
        int to;
        int carry; // the packed carry the line ends with
        int foldLevel;
    };

    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void OnIdle(wxIdleEvent& event);
    void StyleUpTo(int position);
    // For a request from painting far beyond the styled text: styles the lines on the screen alone, up to the line
    // of `position`, and tells whether it did. See screenFirst_.
    bool StyleScreenAlone(int position);
    // Styles one line into styles_ and gives its fold level. The first line styled holds the first change.
    StyledPart StyleLine(int start, int nextStart, const char* text, int packedCarry, bool holdsFirstChange);
    // Hands the styles gathered since `batchStart_` to the control in one call.
    void FlushStyles();
    void ForgetChanges();

    wxStyledTextCtrl& editor_;
    bool styling_ = false; // setting a fold level makes Scintilla ask for styling again, from inside the styling

    // What the styler knows about the styles in the control: those before validEnd_ are its own and right for the
    // text and the line states, except for the text changed since, which lies before changeEnd_. Edits that add or
    // remove lines shift the line states Scintilla keeps, and a styling that ends on another carry than before leaves
    // the lines after it styled for the old one: both end the valid part there.
    int validEnd_ = 0;
    int changeEnd_ = 0;
    int knownLength_ = 0; // the text length after the last edit seen; another length means an edit was missed

    // The packed carry each line ends with. Kept here, not in the control's line states: each line state the
    // control changes outside a paint redraws the whole window.
    std::vector<int> carries_;
    bool carriesLost_ = false; // an edit went by unseen: the carries no longer match the lines

    // Lines [screenFirst_, screenEnd_) were styled for the screen alone, ahead of the styled text, starting from a
    // guessed carry and without fold levels; the control still counts them as not styled, so the styling ahead
    // restyles them properly when it gets there. screenCarry_ is the carry the last of them ends with. Any edit
    // forgets them (their lines may have moved); the next paint styles the screen again.
    int screenFirst_ = -1;
    int screenEnd_ = -1;
    int screenCarry_ = 0;

    std::vector<TokenSpan> spans_;
    std::string styles_;
    int batchStart_ = 0; // where the styles in batch_ begin
    std::string batch_;
};

} // namespace tolvik
