// The Java highlighting of a text, kept up to date line by line as the text changes: each line keeps its lexer state
// and brace depth (its carry) so that an edit restyles only from its line on, and only as far as the edit changes
// anything. It styles a StyledDocument, which the editor backs with its Scintilla control (JavaStyler) and the tests
// with a plain buffer; so this holds no window code, and what it keeps track of can be checked without a display.
#pragma once

#include "editing/java_tokenizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// Scintilla's fold levels: the level number counts from kFoldLevelBase in the low 12 bits, the flags lie above.
constexpr int kFoldLevelBase = 0x400;
constexpr int kFoldLevelNumberMask = 0x0FFF;
constexpr int kFoldLevelHeaderFlag = 0x2000;

// The text being styled, as a Scintilla control holds it: a style byte for each text byte, a fold level for each
// line, and the position up to which the text counts as styled (an edit lowers it to the edit's position).
class StyledDocument {
public:
    virtual ~StyledDocument() = default;

    virtual int Length() const = 0;
    virtual int LineCount() const = 0;
    virtual int LineStart(int line) const = 0;
    virtual int LineOf(int position) const = 0;
    // The bytes [start, start + length); the pointer stays valid while the text does not change.
    virtual const char* Bytes(int start, int length) = 0;

    virtual int StyleAt(int position) const = 0;
    virtual int StyledEnd() const = 0;
    // Sets the styles of the bytes from `start` on; the text then counts as styled up to their end (up to `start`
    // when there are none).
    virtual void SetStyles(int start, std::string_view styles) = 0;

    virtual int FoldLevel(int line) const = 0;
    virtual void SetFoldLevel(int line, int level) = 0;
};

class IncrementalStyling {
public:
    explicit IncrementalStyling(StyledDocument& document);
    IncrementalStyling(const IncrementalStyling&) = delete;
    IncrementalStyling& operator=(const IncrementalStyling&) = delete;

    // After the text was replaced without TextChanged calls: none of the old styles can be trusted any more.
    void TextReplaced();
    // After an edit: `length` bytes were inserted (or deleted) at `position`, adding `linesAdded` lines (removing,
    // when negative).
    void TextChanged(bool inserted, int position, int length, int linesAdded);

    // Styles from the styled end up to the end of the line of `position` and sets those lines' fold levels.
    void StyleUpTo(int position);
    // For a request from painting far beyond the styled text, with lines [firstShown, lastPainted] on the screen:
    // styles the lines on the screen alone, up to the line of `position`, and tells whether it did. See screenFirst_.
    bool StyleScreenAlone(int position, int firstShown, int lastPainted);

    // Scintilla keeps a fold level in 12 bits, above them are its flags; deeper blocks all get this level.
    static constexpr int kDeepestFoldLevel = kFoldLevelNumberMask;
    // Lines at least this long are restyled only where an edit changed their styles.
    static constexpr int kLongLine = 4096;
    // A line is highlighted up to about this many bytes (up to the first character that starts there or after);
    // the rest of a longer line is drawn as plain text (StylePlainText), without looking at its tokens, and an edit
    // on the line restyles it from the edit to the line's end. The whole line is still tokenized for what it leaves
    // open (a comment, a text block) and its braces, so the lines after it are styled and folded as ever. Generated
    // code on one line of a megabyte otherwise costs Scintilla hundreds of milliseconds per key; editors of this kind
    // stop at a similar length (20,000 characters is a common default).
    static constexpr int kLongestHighlightedLine = 32 * 1024;
    // A screen that begins this many bytes or more after the styled text gets styles of its own at once, and the
    // text before it is left to the styling ahead.
    static constexpr int kScreenAloneDistance = 256 * 1024;

private:
    // Which bytes of a line StyleLine styled anew: [from, to) from the line's start; to may reach past the line end.
    struct StyledPart {
        int from;
        int to;
        int carry; // the packed carry the line ends with
        int foldLevel;
    };

    // Styles one line into styles_ and gives its fold level. The first line styled holds the first change.
    StyledPart StyleLine(int start, int nextStart, const char* text, int packedCarry, bool holdsFirstChange);
    // Hands the styles gathered since `batchStart_` to the document in one call.
    void FlushStyles();
    void ForgetChanges();

    StyledDocument& document_;

    // What the styling knows about the document's styles: those before validEnd_ are its own and right for the
    // text and the carries, except for the text changed since, which lies before changeEnd_. Edits that add or
    // remove lines shift the carries, and a styling that ends on another carry than before leaves the lines after
    // it styled for the old one: both end the valid part there.
    int validEnd_ = 0;
    int changeEnd_ = 0;
    int knownLength_ = 0; // the text length after the last edit seen; another length means an edit was missed

    // The packed carry each line ends with. Kept here, not in the control's line states: each line state the
    // control changes outside a paint redraws the whole window.
    std::vector<int> carries_;
    bool carriesLost_ = false; // an edit went by unseen: the carries no longer match the lines

    // Lines [screenFirst_, screenEnd_) were styled for the screen alone, ahead of the styled text, starting from a
    // guessed carry and without fold levels; the document still counts them as not styled, so the styling ahead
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
