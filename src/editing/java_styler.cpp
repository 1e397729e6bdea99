// Java highlighting for the editor control.
#include "editing/java_styler.h"

#include "editing/line_highlighter.h"
#include "editing/token_styles.h"

#include <algorithm>
#include <climits>
#include <wx/settings.h>

namespace tolvik {
namespace {

constexpr int kSciSetStylingEx = 2073; // SCI_SETSTYLINGEX, not wrapped by wxStyledTextCtrl
constexpr int kStateBits = 4;
constexpr int kDeepestPackedDepth = INT_MAX >> kStateBits;
// A long line is resynchronised with its old styles at one of the first blanks after the edit; if none of these agrees,
// the edit changed the rest of the line (it opened a comment, say) and all of it is sent.
constexpr int kResyncTries = 64;

int PackCarry(const LineCarry& carry)
{
    return static_cast<int>(carry.state) | (std::min(carry.depth, kDeepestPackedDepth) << kStateBits);
}

LineCarry UnpackCarry(int packed)
{
    return {static_cast<LexState>(packed & ((1 << kStateBits) - 1)), packed >> kStateBits};
}

int FoldLevelOf(const HighlightedLine& line)
{
    int level = std::min(wxSTC_FOLDLEVELBASE + line.foldDepth, JavaStyler::kDeepestFoldLevel);
    if (line.foldHeader)
        level |= wxSTC_FOLDLEVELHEADERFLAG;
    return level;
}

// While styling, the control's notifications of style, fold level and line state changes go to nobody; with them
// switched off, wx does not build and send an event for each one (most of the time of styling a large file went
// there), and each fold level set no longer reports a change of the text.
class QuietStyling {
public:
    explicit QuietStyling(wxStyledTextCtrl& editor)
        : editor_(editor)
        , mask_(editor.GetModEventMask())
    {
        editor_.SetModEventMask(mask_
            & ~(wxSTC_MOD_CHANGESTYLE | wxSTC_MOD_CHANGEFOLD | wxSTC_MOD_CHANGELINESTATE | wxSTC_MOD_CHANGEMARKER));
    }
    ~QuietStyling() { editor_.SetModEventMask(mask_); }
    QuietStyling(const QuietStyling&) = delete;
    QuietStyling& operator=(const QuietStyling&) = delete;

private:
    wxStyledTextCtrl& editor_;
    int mask_;
};

class Flag {
public:
    explicit Flag(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~Flag() { flag_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
};

// Index of the span that holds byte `offset`; the spans cover the line without gaps, in order.
std::size_t SpanAt(const std::vector<TokenSpan>& spans, int offset)
{
    const auto after = std::upper_bound(spans.begin(), spans.end(), static_cast<std::uint32_t>(offset),
        [](std::uint32_t value, const TokenSpan& span) { return value < span.start; });
    return after == spans.begin() ? 0 : static_cast<std::size_t>(after - spans.begin() - 1);
}

} // namespace

JavaStyler::JavaStyler(wxStyledTextCtrl& editor)
    : editor_(editor)
{
    editor_.SetLexer(wxSTC_LEX_CONTAINER);
    editor_.Bind(wxEVT_STC_STYLENEEDED, &JavaStyler::OnStyleNeeded, this);
    editor_.Bind(wxEVT_STC_MODIFIED, &JavaStyler::OnModified, this);
}

void JavaStyler::DefineStyles()
{
    const wxColour tooltip = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    for (int number = 0; number < kEditorStyleCount; ++number) {
        const TokenStyle style = StyleOf(KindOfStyle(number));
        if (style.hasColour)
            editor_.StyleSetForeground(number, wxColour(style.colour.r, style.colour.g, style.colour.b));
        if (style.tooltipBackground) {
            editor_.StyleSetBackground(number, tooltip);
            editor_.StyleSetForeground(number, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        }
    }
}

void JavaStyler::TextReplaced()
{
    ForgetChanges();
    knownLength_ = editor_.GetLength();
}

void JavaStyler::ForgetChanges()
{
    validEnd_ = 0;
    changeEnd_ = 0;
}

void JavaStyler::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    const bool inserted = (type & wxSTC_MOD_INSERTTEXT) != 0;
    if (!inserted && !(type & wxSTC_MOD_DELETETEXT))
        return;
    const int position = event.GetPosition();
    const int length = event.GetLength();
    const int lengthNow = editor_.GetLength();
    if ((inserted ? lengthNow - length : lengthNow + length) != knownLength_)
        ForgetChanges();
    knownLength_ = lengthNow;
    if (event.GetLinesAdded() != 0) {
        validEnd_ = std::min(validEnd_, position);
        return;
    }
    if (inserted) {
        if (validEnd_ > position)
            validEnd_ += length;
        if (changeEnd_ > position)
            changeEnd_ += length;
        changeEnd_ = std::max(changeEnd_, position + length);
    } else {
        if (validEnd_ > position)
            validEnd_ = std::max(position, validEnd_ - length);
        if (changeEnd_ > position)
            changeEnd_ = std::max(position, changeEnd_ - length);
        changeEnd_ = std::max(changeEnd_, position);
    }
}

void JavaStyler::OnStyleNeeded(wxStyledTextEvent& event)
{
    // Setting a fold level can make Scintilla ask again (a new fold header is expanded, which looks at the lines
    // below it and wants them styled first). The styling under way gets there by itself; answering the inner
    // request would recurse once per nested block and overflow the stack on deeply nested text.
    if (styling_)
        return;
    Flag styling(styling_);
    StyleUpTo(event.GetPosition());
}

void JavaStyler::StyleUpTo(int position)
{
    const int textLength = editor_.GetLength();
    if (textLength != knownLength_) {
        ForgetChanges();
        knownLength_ = textLength;
    }
    QuietStyling quiet(editor_);
    const int lineCount = editor_.GetLineCount();
    const auto lineStart = [&](int line) { return line < lineCount ? editor_.PositionFromLine(line) : textLength; };

    int line = editor_.LineFromPosition(editor_.GetEndStyled());
    const int lastLine = editor_.LineFromPosition(position);
    if (line > lastLine)
        return;
    int carry = line > 0 ? editor_.GetLineState(line - 1) : 0;
    bool carryAsBefore = true;
    bool firstLine = true;
    while (line <= lastLine) {
        const int oldCarry = editor_.GetLineState(line);
        carry = StyleLine(line, carry, firstLine);
        firstLine = false;
        carryAsBefore = carry == oldCarry;
        ++line;
        // The lines after an edit keep their styles and fold levels when they start with the carry they were styled
        // with and their text did not change: the styling need not go through them again.
        const int next = lineStart(line);
        if (line <= lastLine && carryAsBefore && next >= changeEnd_ && next < validEnd_) {
            const int firstNotValid = validEnd_ >= textLength ? lineCount : editor_.LineFromPosition(validEnd_);
            if (firstNotValid > line) {
                line = firstNotValid;
                carry = editor_.GetLineState(line - 1);
                editor_.StartStyling(lineStart(line));
            }
        }
    }
    // With another carry at its end, the lines after the styled ones were styled for a text that has changed.
    const int styledEnd = lineStart(line);
    validEnd_ = carryAsBefore ? std::max(validEnd_, styledEnd) : styledEnd;
    if (changeEnd_ <= styledEnd)
        changeEnd_ = 0;
}

int JavaStyler::StyleLine(int line, int packedCarry, bool holdsFirstChange)
{
    const int start = editor_.PositionFromLine(line);
    const int textEnd = editor_.GetLineEndPosition(line);
    const int nextStart = line + 1 < editor_.GetLineCount() ? editor_.PositionFromLine(line + 1) : textEnd;
    const int length = textEnd - start;
    const char* text = length > 0 ? editor_.GetRangePointer(start, length) : "";
    const std::string_view lineText(text, static_cast<size_t>(length));
    const HighlightedLine result = HighlightLine(lineText, UnpackCarry(packedCarry), spans_, styles_);

    // A long line is tokenized whole (its fold level and end state need all of it), but only the part an edit
    // changed is styled anew: from the token that holds the byte before the first change up to a blank after the
    // last change that was a blank in code before as well. The tokens before keep their kinds: the tokenizer
    // decides a kind from a token's first bytes, and a look-ahead past them either takes the bytes it looked at
    // into the token or leaves the kind as it is. From the blank on, the old and the new tokenizing see the same
    // bytes in the same state, so they agree up to the line end.
    int from = 0;
    int to = length;
    if (holdsFirstChange && length >= kLongLine) {
        const int firstChange = editor_.GetEndStyled() - start;
        if (firstChange > 0)
            from = static_cast<int>(spans_[SpanAt(spans_, firstChange - 1)].start);
        const int settled = std::max(changeEnd_ - start, firstChange);
        int tries = 0;
        for (std::size_t i = SpanAt(spans_, settled); i < spans_.size() && tries < kResyncTries; ++i) {
            const TokenSpan& span = spans_[i];
            if (span.kind != TokenKind::Space || static_cast<int>(span.start + span.length) <= settled)
                continue;
            const int candidate = std::max(static_cast<int>(span.start), settled);
            if (start + candidate >= validEnd_)
                break;
            ++tries;
            if (KindOfStyle(editor_.GetStyleAt(start + candidate)) == TokenKind::Space) {
                to = candidate;
                break;
            }
        }
    }
    for (std::size_t i = SpanAt(spans_, from); i < spans_.size() && static_cast<int>(spans_[i].start) < to; ++i) {
        if (spans_[i].length > kLongestUnpiecedToken)
            StyleToken(lineText, spans_[i], styles_.data());
    }
    if (to == length) {
        // The line end belongs to a comment that goes on to the next line.
        const bool endsInComment
            = result.end.state == LexState::BlockComment || result.end.state == LexState::DocComment;
        styles_.append(static_cast<size_t>(nextStart - textEnd),
            static_cast<char>(endsInComment ? TokenKind::Comment : TokenKind::Space));
        to += nextStart - textEnd;
    }
    editor_.StartStyling(start + from);
    editor_.SendMsg(kSciSetStylingEx, to - from, reinterpret_cast<wxIntPtr>(styles_.data() + from));
    if (start + to < nextStart)
        editor_.StartStyling(nextStart);

    const int level = FoldLevelOf(result);
    if (editor_.GetFoldLevel(line) != level)
        editor_.SetFoldLevel(line, level);
    const int carry = PackCarry(result.end);
    editor_.SetLineState(line, carry);
    return carry;
}

} // namespace tolvik
