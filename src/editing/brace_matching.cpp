/*
 * Finds the partner of a brace within a piece of text where each character is followed by its
 * Scintilla style byte, stepping one character at a time away from the brace and counting nesting
 * depth. Partner both names the other brace of a pair and rejects non-braces with '\0', while
 * KindOfStyle on the style bytes keeps braces in strings or comments apart from those in code.
 */
#include "editing/brace_matching.h"

#include "editing/token_styles.h"

namespace tolvik {
namespace {

char Partner(char brace)
{
    switch (brace) {
    case '(':
        return ')';
    case ')':
        return '(';
    case '[':
        return ']';
    case ']':
        return '[';
    case '{':
        return '}';
    case '}':
        return '{';
    default:
        return '\0';
    }
}

} // namespace

bool IsOpeningBrace(char c)
{
    return c == '(' || c == '[' || c == '{';
}

std::optional<std::size_t> MatchingBrace(std::string_view styled, std::size_t at, std::size_t unstyledFrom)
{
    const std::size_t count = styled.size() / 2;
    if (at >= count)
        return std::nullopt;
    const char brace = styled[2 * at];
    const char partner = Partner(brace);
    if (partner == '\0')
        return std::nullopt;
    const TokenKind kind = KindOfStyle(static_cast<unsigned char>(styled[2 * at + 1]));
    const bool forward = IsOpeningBrace(brace);
    std::size_t depth = 1;
    // The step comes before the test, so `at` itself is never counted, and the loop stops at
    // either end of the piece. In "(a(b))" from 0, depth becomes 2 at index 2, 1 at index 4 and 0
    // at index 5, which is returned.
    for (std::size_t i = at; forward ? i + 1 < count : i > 0;) {
        i = forward ? i + 1 : i - 1;
        const char c = styled[2 * i];
        if (c != brace && c != partner)
            continue;
        // From unstyledFrom on, every brace or partner counts, whatever its style byte holds.
        if (i < unstyledFrom && KindOfStyle(static_cast<unsigned char>(styled[2 * i + 1])) != kind)
            continue;
        depth += c == brace ? 1 : -1;
        if (depth == 0)
            return i;
    }
    return std::nullopt;
}

} // namespace tolvik
