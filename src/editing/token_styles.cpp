// Colours of the token kinds, and the pieces long tokens are styled in.
#include "editing/token_styles.h"

#include <algorithm>
#include <cstring>

namespace tolvik {

TokenStyle StyleOf(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Annotation:
        return {true, {128, 0, 0}, false}; // maroon
    case TokenKind::Comment:
    case TokenKind::DocComment:
        return {true, {0, 128, 0}, false}; // green
    case TokenKind::Keyword:
        return {true, {0, 0, 255}, false}; // blue
    case TokenKind::Number:
        return {true, {255, 0, 0}, false}; // red
    case TokenKind::String:
        return {true, {0, 0, 128}, false}; // navy
    case TokenKind::Invalid:
        return {false, {0, 0, 0}, true};
    case TokenKind::Space:
    case TokenKind::Identifier:
    case TokenKind::Symbol:
        break;
    }
    return {false, {0, 0, 0}, false};
}

namespace {

constexpr std::size_t kShortestPiece = 4;

bool IsUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// A small hash of the three bytes ending at `at`; a piece may end where its low bits are zero (one place in eight
// on average). Words of a text repeat, and so do the pieces cut from them this way.
bool IsCutPlace(const unsigned char* p, std::size_t at)
{
    const std::uint32_t h = (p[at - 2] * 0x9E3779B1u) ^ (p[at - 1] * 0x85EBCA77u) ^ (p[at] * 0xC2B2AE3Du);
    return ((h >> 13) & 7) == 0;
}

} // namespace

void StyleToken(std::string_view text, const TokenSpan& span, char* styles)
{
    const int kind = static_cast<int>(span.kind);
    // Blanks are never cut: the editor finds the place where an edit stops mattering by looking for a blank that
    // was one before, and that has to be the plain Space style.
    if (span.length <= kLongestUnpiecedToken || span.kind == TokenKind::Space) {
        std::memset(styles + span.start, kind, span.length);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = static_cast<std::size_t>(span.start) + span.length;
    int previous = -1;
    std::size_t pieceStart = span.start;
    while (pieceStart < end) {
        // The piece ends after a blank, at a cut place or at the longest length, but never inside a character.
        std::size_t i = pieceStart;
        for (;;) {
            const std::size_t length = i + 1 - pieceStart;
            if (i + 1 >= end)
                break;
            const bool mayEnd
                = (length >= kShortestPiece && (p[i] == ' ' || IsCutPlace(p, i))) || length >= kLongestPiece;
            // Valid UTF-8 ends a character within three more bytes; the hard limit is for invalid byte runs.
            if ((mayEnd && !IsUtf8Continuation(p[i + 1])) || length >= kLongestPiece + 4)
                break;
            ++i;
        }
        const std::size_t pieceEnd = i + 1;
        // The token starts in its kind's own style. The other pieces take a variant that follows from their first
        // bytes, so it too comes out the same once the pieces after an edit are cut as before; it only has to differ
        // from the piece before, or Scintilla would join the two.
        int variant = 0;
        if (previous >= 0) {
            const unsigned second = pieceStart + 1 < end ? p[pieceStart + 1] : 0;
            variant = static_cast<int>((p[pieceStart] + 7u * second) % kStyleVariants);
            if (variant == previous)
                variant = (variant + 1) % kStyleVariants;
        }
        previous = variant;
        std::memset(styles + pieceStart, kind + variant * kTokenKindCount, pieceEnd - pieceStart);
        pieceStart = pieceEnd;
    }
}

void StylePlainText(std::string_view text, std::size_t from, char* styles)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t end = text.size();
    bool variant = false;
    for (std::size_t pieceStart = from; pieceStart < end;) {
        std::size_t i = pieceStart;
        for (std::size_t characters = 0; characters < kPlainPieceCharacters && i < end; ++characters) {
            // A character's continuation bytes stay in its piece (at most three: invalid runs are cut anyway).
            const std::size_t characterEnd = std::min(end, i + 4);
            for (++i; i < characterEnd && IsUtf8Continuation(p[i]);)
                ++i;
        }
        std::memset(styles + pieceStart, variant ? kPlainStyleVariant : kPlainStyle, i - pieceStart);
        variant = !variant;
        pieceStart = i;
    }
}

} // namespace tolvik
