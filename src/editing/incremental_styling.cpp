// Java highlighting kept up to date line by line.
#include "editing/incremental_styling.h"

#include "editing/line_highlighter.h"
#include "editing/token_styles.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace tolvik {
namespace {

constexpr int kStateBits = 4;
constexpr int kDeepestPackedDepth = INT_MAX >> kStateBits;
// A long line is resynchronised with its old styles at one of the first blanks after the edit; if none of these agrees,
// the edit changed the rest of the line (it opened a comment, say) and all of it is sent.
constexpr int kResyncTries = 64;
// Styles are handed to the document in pieces of about this size: one call for many lines, without a copy of a whole
// large file.
constexpr std::size_t kBatchBytes = 1 << 20;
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
    int level = std::min(kFoldLevelBase + line.foldDepth, IncrementalStyling::kDeepestFoldLevel);
    if (line.foldHeader)
        level |= kFoldLevelHeaderFlag;
    return level;
}

// Where the highlighting of `line` ends: its length, or on a line over the longest highlighted length the first
// character that starts there or after.
int HighlightedEnd(std::string_view line)
{
    auto end = static_cast<std::size_t>(IncrementalStyling::kLongestHighlightedLine);
    if (line.size() <= end)
        return static_cast<int>(line.size());
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        ++end;
    return static_cast<int>(end);
}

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

IncrementalStyling::IncrementalStyling(StyledDocument& document)
    : document_(document)
{
}

void IncrementalStyling::TextReplaced()
{
    ForgetChanges();
    screenFirst_ = screenEnd_ = -1;
    carriesLost_ = true;
    knownLength_ = document_.Length();
}

void IncrementalStyling::ForgetChanges()
{
    validEnd_ = 0;
    changeEnd_ = 0;
}

void IncrementalStyling::TextChanged(bool inserted, int position, int length, int linesAdded)
{
    screenFirst_ = screenEnd_ = -1;
    const int lengthNow = document_.Length();
    if ((inserted ? lengthNow - length : lengthNow + length) != knownLength_) {
        ForgetChanges();
        carriesLost_ = true;
    }
    knownLength_ = lengthNow;
    if (linesAdded != 0) {
        validEnd_ = std::min(validEnd_, position);
        // The carries move with their lines, as the control's line states would: lines added or removed below the
        // edit's first line.
        const auto after = static_cast<std::size_t>(document_.LineOf(position)) + 1;
        if (after <= carries_.size()) {
            if (linesAdded > 0)
                carries_.insert(
                    carries_.begin() + static_cast<std::ptrdiff_t>(after), static_cast<std::size_t>(linesAdded), 0);
            else
                carries_.erase(carries_.begin() + static_cast<std::ptrdiff_t>(after),
                    carries_.begin() + static_cast<std::ptrdiff_t>(std::min(carries_.size(), after - linesAdded)));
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

bool IncrementalStyling::StyleScreenAlone(int position, int firstShown, int lastPainted)
{
    const int styledEnd = document_.StyledEnd();
    const int lastLine = document_.LineOf(position);
    if (lastLine < firstShown || lastLine > lastPainted
        || document_.LineStart(firstShown) - styledEnd < kScreenAloneDistance)
        return false;
    const bool known = screenFirst_ >= 0 && firstShown >= screenFirst_;
    if (known && lastLine < screenEnd_)
        return true;

    const int lineCount = document_.LineCount();
    const int textLength = document_.Length();
    const auto lineStart = [&](int at) { return at < lineCount ? document_.LineStart(at) : textLength; };
    // After an edit above, the screen's styles are still those the styling gave its lines, right unless the edit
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
        std::string_view guess(
            document_.Bytes(guessStart, guessEnd - guessStart), static_cast<std::size_t>(guessEnd - guessStart));
        while (!guess.empty()) {
            const std::size_t end = std::min(guess.find('\n'), guess.size() - 1) + 1;
            carry = HighlightLine(WithoutLineEnd(guess.substr(0, end)), carry, spans_, styles_).end;
            guess.remove_prefix(end);
        }
        screenFirst_ = firstShown;
    }

    const int rangeStart = lineStart(line);
    const int rangeEnd = lineStart(lastLine + 1);
    const char* const range = rangeEnd > rangeStart ? document_.Bytes(rangeStart, rangeEnd - rangeStart) : "";
    // The styles about to be guessed are not the styling's own: the styling ahead must go through them again.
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
    // The document counts the text from the styled end on as not styled yet, these lines included.
    document_.SetStyles(styledEnd, {});
    screenEnd_ = lastLine + 1;
    screenCarry_ = packed;
    return true;
}

void IncrementalStyling::StyleUpTo(int position)
{
    const int textLength = document_.Length();
    if (textLength != knownLength_) {
        ForgetChanges();
        carriesLost_ = true;
        knownLength_ = textLength;
    }
    const int lineCount = document_.LineCount();
    if (carries_.size() != static_cast<std::size_t>(lineCount))
        carriesLost_ = true;
    // Without the carries of the lines before, the styling starts again from the top.
    int line = carriesLost_ ? 0 : document_.LineOf(document_.StyledEnd());
    const int lastLine = document_.LineOf(position);
    if (line > lastLine)
        return;
    if (carriesLost_) {
        carries_.assign(static_cast<std::size_t>(lineCount), 0);
        carriesLost_ = false;
    }
    const auto lineStart = [&](int at) { return at < lineCount ? document_.LineStart(at) : textLength; };

    // The text of all the lines to style at once: the pointer stays valid, as styling does not change the text.
    const int rangeStart = lineStart(line);
    const int rangeEnd = lineStart(lastLine + 1);
    const char* const range = rangeEnd > rangeStart ? document_.Bytes(rangeStart, rangeEnd - rangeStart) : "";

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
        if (document_.FoldLevel(line) != part.foldLevel)
            document_.SetFoldLevel(line, part.foldLevel);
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
            const int firstNotValid = validEnd_ >= textLength ? lineCount : document_.LineOf(validEnd_);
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

void IncrementalStyling::FlushStyles()
{
    // The document takes the text up to the end of the styles set as styled.
    document_.SetStyles(batchStart_, batch_);
    batchStart_ += static_cast<int>(batch_.size());
    batch_.clear();
}

IncrementalStyling::StyledPart IncrementalStyling::StyleLine(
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
    const int highlightedEnd = HighlightedEnd(lineText);
    const HighlightedLine result
        = HighlightLine(lineText, UnpackCarry(packedCarry), spans_, styles_, static_cast<std::size_t>(highlightedEnd));

    // A long line is tokenized whole (its fold level and end state need all of it), but only the part an edit
    // changed is styled anew: from the token that holds the byte before the first change up to a blank after the
    // last change that was a blank in code before as well. The tokens before keep their kinds: the tokenizer
    // decides a kind from a token's first bytes, and a look-ahead past them either takes the bytes it looked at
    // into the token or leaves the kind as it is. From the blank on, the old and the new tokenizing see the same
    // bytes in the same state, so they agree up to the line end. On a line with a plain rest, the pieces of the
    // rest after the edit move with the bytes, so everything from the edit on is styled anew.
    int from = 0;
    int to = length;
    if (holdsFirstChange && length >= kLongLine) {
        const int firstChange = document_.StyledEnd() - start;
        if (firstChange > 0)
            from = static_cast<int>(spans_[SpanAt(spans_, firstChange - 1)].start);
        const int settled = std::max(changeEnd_ - start, firstChange);
        // A plain rest the line had before the edit (now within the highlighted length) is to be highlighted anew.
        const bool plainRestBefore = length > settled && IsPlainStyle(document_.StyleAt(start + length - 1));
        int tries = 0;
        for (std::size_t i = SpanAt(spans_, settled);
             highlightedEnd == length && !plainRestBefore && i < spans_.size() && tries < kResyncTries; ++i) {
            const TokenSpan& span = spans_[i];
            if (span.kind != TokenKind::Space || static_cast<int>(span.start + span.length) <= settled)
                continue;
            const int candidate = std::max(static_cast<int>(span.start), settled);
            if (start + candidate >= validEnd_)
                break;
            ++tries;
            if (KindOfStyle(document_.StyleAt(start + candidate)) == TokenKind::Space) {
                to = candidate;
                break;
            }
        }
    }
    const int piecedEnd = std::min(to, highlightedEnd);
    for (std::size_t i = SpanAt(spans_, from); i < spans_.size() && static_cast<int>(spans_[i].start) < piecedEnd;
         ++i) {
        if (spans_[i].length > kLongestUnpiecedToken)
            StyleToken(lineText, spans_[i], styles_.data());
    }
    if (highlightedEnd < length)
        StylePlainText(lineText, static_cast<std::size_t>(highlightedEnd), styles_.data());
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
