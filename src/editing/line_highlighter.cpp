// Styles and fold levels of one line.
#include "editing/line_highlighter.h"

#include <algorithm>

namespace tolvik {

// Tokenizes the line, writes each span's kind into styles, then tracks brace depth over
// single-byte Symbol spans; the returned carry must be passed in for the next line so fold levels
// stay consistent.
HighlightedLine HighlightLine(std::string_view line, LineCarry carry, std::vector<TokenSpan>& spanScratch,
    std::string& styles, std::size_t kindsEnd)
{
    spanScratch.clear();
    const LexState endState = TokenizeLine(line, carry.state, spanScratch);
    styles.assign(line.size(), static_cast<char>(TokenKind::Space));

    int depth = carry.depth;
    int lowest = depth;
    // A multi-line comment that closes on this line was counted as an opening on the line where it began.
    const bool startsInComment = carry.state == LexState::BlockComment || carry.state == LexState::DocComment;
    const bool endsInComment = endState == LexState::BlockComment || endState == LexState::DocComment;
    if (startsInComment && !endsInComment) {
        depth = std::max(0, depth - 1);
        lowest = depth;
    }
    for (const auto& span : spanScratch) {
        // Spans past kindsEnd stay Space but still count for braces below.
        if (span.start < kindsEnd)
            std::fill_n(styles.begin() + span.start, std::min<std::size_t>(span.length, kindsEnd - span.start),
                static_cast<char>(span.kind));
        if (span.kind != TokenKind::Symbol || span.length != 1)
            continue;
        const char c = line[span.start];
        if (c == '{') {
            ++depth;
        } else if (c == '}' && depth > 0) {
            --depth;
            lowest = std::min(lowest, depth);
        }
    }
    // Added after the loop, so the comment's opening line keeps its starting fold level and
    // becomes a header.
    if (endsInComment && !startsInComment)
        ++depth;
    return {{endState, depth}, lowest, depth > lowest};
}

} // namespace tolvik
