// Java highlighting for the editor control.
#include "editing/java_styler.h"

#include "editing/line_highlighter.h"
#include "editing/token_styles.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <wx/event.h>
#include <wx/settings.h>

namespace tolvik {
namespace {

constexpr int kSciSetStylingEx = 2073; // SCI_SETSTYLINGEX, not wrapped by wxStyledTextCtrl
constexpr int kStateBits = 4;
constexpr int kDeepestPackedDepth = INT_MAX >> kStateBits;
// A long line is resynchronised with its old styles at one of the first blanks after the edit; if none of these agrees,
// the edit changed the rest of the line (it opened a comment, say) and all of it is sent.
constexpr int kResyncTries = 64;
// Styles are handed to the control in pieces of about this size: one call for many lines, without a copy of a whole
// large file.
constexpr std::size_t kBatchBytes = 1 << 20;
// Idle styling checks the time after each step of this many lines.
constexpr int kIdleStepLines = 200;
// A screen styled alone takes its carry from reading this many lines above it from code on: a comment or text block
// open at its top is found unless it began further up.
constexpr int kGuessLines = 200;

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

// The line ends of `text` as the control knows them: LF, CR LF or CR.
std::string_view WithoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

JavaStyler::JavaStyler(wxStyledTextCtrl& editor)
    : editor_(editor)
{
    editor_.SetLexer(wxSTC_LEX_CONTAINER);
    editor_.Bind(wxEVT_STC_STYLENEEDED, &JavaStyler::OnStyleNeeded, this);
    editor_.Bind(wxEVT_STC_MODIFIED, &JavaStyler::OnModified, this);
    editor_.Bind(wxEVT_IDLE, &JavaStyler::OnIdle, this);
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
    screenFirst_ = screenEnd_ = -1;
    carriesLost_ = true;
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
    screenFirst_ = screenEnd_ = -1;
    const int position = event.GetPosition();
    const int length = event.GetLength();
    const int lengthNow = editor_.GetLength();
    if ((inserted ? lengthNow - length : lengthNow + length) != knownLength_) {
        ForgetChanges();
        carriesLost_ = true;
    }
    knownLength_ = lengthNow;
    if (const int added = event.GetLinesAdded(); added != 0) {
        validEnd_ = std::min(validEnd_, position);
        // The carries move with their lines, as the control's line states would: lines added or removed below the
        // edit's first line.
        const auto after = static_cast<std::size_t>(editor_.LineFromPosition(position)) + 1;
        if (after <= carries_.size()) {
            if (added > 0)
                carries_.insert(
                    carries_.begin() + static_cast<std::ptrdiff_t>(after), static_cast<std::size_t>(added), 0);
            else
                carries_.erase(carries_.begin() + static_cast<std::ptrdiff_t>(after),
                    carries_.begin() + static_cast<std::ptrdiff_t>(std::min(carries_.size(), after - added)));
        }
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
    if (!StyleScreenAlone(event.GetPosition()))
        StyleUpTo(event.GetPosition());
}

void JavaStyler::StyleToEnd()
{
    if (styling_)
        return;
    Flag styling(styling_);
    StyleUpTo(editor_.GetLength());
}

bool JavaStyler::StyleScreenAlone(int position)
{
    const int styledEnd = editor_.GetEndStyled();
    const int topRow = editor_.GetFirstVisibleLine();
    const int firstShown = editor_.DocLineFromVisible(topRow);
    // Painting asks for the text up to the start of the line after the painted area, which reaches a line or two
    // past the fully shown lines. Anything else (folding, say) wants all of the text.
    const int lastPainted = editor_.DocLineFromVisible(topRow + editor_.LinesOnScreen() + 3);
    const int lastLine = editor_.LineFromPosition(position);
    if (lastLine < firstShown || lastLine > lastPainted
        || editor_.PositionFromLine(firstShown) - styledEnd < kScreenAloneDistance)
        return false;
    const bool known = screenFirst_ >= 0 && firstShown >= screenFirst_;
    if (known && lastLine < screenEnd_)
        return true;

    const int lineCount = editor_.GetLineCount();
    const int textLength = editor_.GetLength();
    const auto lineStart = [&](int at) { return at < lineCount ? editor_.PositionFromLine(at) : textLength; };
    // After an edit above, the screen's styles are still those the styler gave its lines, right unless the edit
    // changed the carry into them; the styling ahead finds that out and restyles them then. A guess from the lines
    // above could only make them worse, and the styling ahead, seeing the carry unchanged, would keep the guess.
    if (lineStart(firstShown) >= changeEnd_ && lineStart(lastLine + 1) <= validEnd_)
        return true;
    int line = firstShown;
    LineCarry carry;
    if (known && firstShown <= screenEnd_) {
        // Scrolled down a little: the screen goes on from the lines styled before.
        line = screenEnd_;
        carry = UnpackCarry(screenCarry_);
    } else {
        const int guessStart = lineStart(std::max(firstShown - kGuessLines, 0));
        const int guessEnd = lineStart(firstShown);
        std::string_view guess(editor_.GetRangePointer(guessStart, guessEnd - guessStart),
            static_cast<std::size_t>(guessEnd - guessStart));
        while (!guess.empty()) {
            const std::size_t end = std::min(guess.find('\n'), guess.size() - 1) + 1;
            carry = HighlightLine(WithoutLineEnd(guess.substr(0, end)), carry, spans_, styles_).end;
            guess.remove_prefix(end);
        }
        screenFirst_ = firstShown;
    }

    QuietStyling quiet(editor_);
    const int rangeStart = lineStart(line);
    const int rangeEnd = lineStart(lastLine + 1);
    const char* const range = rangeEnd > rangeStart ? editor_.GetRangePointer(rangeStart, rangeEnd - rangeStart) : "";
    // The styles about to be guessed are not the styler's own: the styling ahead must go through them again.
    validEnd_ = std::min(validEnd_, rangeStart);
    int packed = PackCarry(carry);
    batch_.clear();
    batchStart_ = rangeStart;
    for (int start = rangeStart; line <= lastLine; ++line) {
        const int next = lineStart(line + 1);
        const StyledPart part = StyleLine(start, next, range + (start - rangeStart), packed, false);
        batch_.append(styles_, static_cast<std::size_t>(part.from), static_cast<std::size_t>(part.to - part.from));
        packed = part.carry;
        start = next;
    }
    FlushStyles();
    // The control counts the text from the styled end on as not styled yet, these lines included.
    editor_.StartStyling(styledEnd);
    screenEnd_ = lastLine + 1;
    screenCarry_ = packed;
    return true;
}

void JavaStyler::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    const int length = editor_.GetLength();
    if (styling_ || editor_.GetEndStyled() >= length)
        return;
    Flag styling(styling_);
    const auto sliceStart = std::chrono::steady_clock::now();
    const int lastLine = editor_.GetLineCount() - 1;
    // In steps of some hundred lines, until the slice's time is used up.
    for (;;) {
        const int line = std::min(editor_.LineFromPosition(editor_.GetEndStyled()) + kIdleStepLines, lastLine);
        StyleUpTo(editor_.PositionFromLine(line));
        if (editor_.GetEndStyled() >= length)
            return;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - sliceStart;
        if (spent.count() >= kIdleSliceMilliseconds)
            break;
    }
    event.RequestMore();
}

void JavaStyler::StyleUpTo(int position)
{
    const int textLength = editor_.GetLength();
    if (textLength != knownLength_) {
        ForgetChanges();
        carriesLost_ = true;
        knownLength_ = textLength;
    }
    const int lineCount = editor_.GetLineCount();
    if (carries_.size() != static_cast<std::size_t>(lineCount))
        carriesLost_ = true;
    // Without the carries of the lines before, the styling starts again from the top.
    int line = carriesLost_ ? 0 : editor_.LineFromPosition(editor_.GetEndStyled());
    const int lastLine = editor_.LineFromPosition(position);
    if (line > lastLine)
        return;
    if (carriesLost_) {
        carries_.assign(static_cast<std::size_t>(lineCount), 0);
        carriesLost_ = false;
    }
    QuietStyling quiet(editor_);
    const auto lineStart = [&](int at) { return at < lineCount ? editor_.PositionFromLine(at) : textLength; };

    // The text of all the lines to style at once: the pointer stays valid, as styling does not change the text.
    const int rangeStart = lineStart(line);
    const int rangeEnd = lineStart(lastLine + 1);
    const char* const range = rangeEnd > rangeStart ? editor_.GetRangePointer(rangeStart, rangeEnd - rangeStart) : "";

    int carry = line > 0 ? carries_[static_cast<std::size_t>(line - 1)] : 0;
    bool carryAsBefore = true;
    bool firstLine = true;
    batch_.clear();
    batchStart_ = rangeStart;
    int start = rangeStart;
    while (line <= lastLine) {
        const int next = lineStart(line + 1);
        const int oldCarry = carries_[static_cast<std::size_t>(line)];
        const StyledPart part = StyleLine(start, next, range + (start - rangeStart), carry, firstLine);
        firstLine = false;
        // Only changed levels are set: each one set makes the control look at the fold structure around the line.
        if (editor_.GetFoldLevel(line) != part.foldLevel)
            editor_.SetFoldLevel(line, part.foldLevel);
        if (start + part.from != batchStart_ + static_cast<int>(batch_.size())) {
            FlushStyles();
            batchStart_ = start + part.from;
        }
        batch_.append(styles_, static_cast<std::size_t>(part.from), static_cast<std::size_t>(part.to - part.from));
        if (start + part.to < next || batch_.size() >= kBatchBytes) {
            FlushStyles();
            batchStart_ = std::max(batchStart_, next);
        }
        carry = part.carry;
        carries_[static_cast<std::size_t>(line)] = carry;
        carryAsBefore = carry == oldCarry;
        ++line;
        start = next;
        // The lines after an edit keep their styles and fold levels when they start with the carry they were styled
        // with and their text did not change: the styling need not go through them again.
        if (line <= lastLine && carryAsBefore && next >= changeEnd_ && next < validEnd_) {
            const int firstNotValid = validEnd_ >= textLength ? lineCount : editor_.LineFromPosition(validEnd_);
            if (firstNotValid > line) {
                FlushStyles();
                line = firstNotValid;
                carry = carries_[static_cast<std::size_t>(line - 1)];
                start = lineStart(line);
                batchStart_ = start;
            }
        }
    }
    FlushStyles();
    // With another carry at its end, the lines after the styled ones were styled for a text that has changed.
    const int styledEnd = start;
    validEnd_ = carryAsBefore ? std::max(validEnd_, styledEnd) : styledEnd;
    if (changeEnd_ <= styledEnd)
        changeEnd_ = 0;
}

void JavaStyler::FlushStyles()
{
    // Styling ends where it was started and then set: the control takes the text up to there as styled.
    editor_.StartStyling(batchStart_);
    if (!batch_.empty()) {
        editor_.SendMsg(
            kSciSetStylingEx, static_cast<wxUIntPtr>(batch_.size()), reinterpret_cast<wxIntPtr>(batch_.data()));
        batchStart_ += static_cast<int>(batch_.size());
        batch_.clear();
    }
}

JavaStyler::StyledPart JavaStyler::StyleLine(
    int start, int nextStart, const char* text, int packedCarry, bool holdsFirstChange)
{
    // The line's text ends before its line end: LF, CR LF or CR, the ends the control knows.
    int textEnd = nextStart;
    if (textEnd > start && text[textEnd - start - 1] == '\n')
        --textEnd;
    if (textEnd > start && text[textEnd - start - 1] == '\r')
        --textEnd;
    const int length = textEnd - start;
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

    return {from, to, PackCarry(result.end), FoldLevelOf(result)};
}

} // namespace tolvik
