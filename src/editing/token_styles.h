// How each token kind is drawn, shared by the editor's highlighting and the HTML export so both agree.
#pragma once

#include "editing/java_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvik {

struct Rgb {
    std::uint8_t r, g, b;
};

struct TokenStyle {
    bool hasColour; // false: the default text colour
    Rgb colour;
    bool tooltipBackground; // drawn on the desktop's tooltip background (invalid tokens)
};

TokenStyle StyleOf(TokenKind kind);

// Number of token kinds; they double as the editor's style numbers 0 .. kTokenKindCount - 1.
constexpr int kTokenKindCount = static_cast<int>(TokenKind::Invalid) + 1;

// The editor's style numbers. Scintilla measures the text of a line in runs of one style and keeps the widths of
// runs shorter than 30 bytes in its position cache; a longer run is measured afresh, all of it, whenever its line is
// laid out again, which is on every key typed on that line. A string or comment of a megabyte on one line would thus
// be measured on each key. Such a long token is therefore styled in short pieces, alternating between the kind's own
// style and two look-alikes drawn the same way, so that every piece is found in the cache.
constexpr int kStyleVariants = 3;
constexpr int kEditorStyleCount = kTokenKindCount * kStyleVariants;

// The token kind an editor style number stands for.
constexpr TokenKind KindOfStyle(int style)
{
    return static_cast<TokenKind>(style % kTokenKindCount);
}

// Tokens up to this length keep their kind's own style; longer ones are styled in pieces.
constexpr std::size_t kLongestUnpiecedToken = 29;
// A piece is at most this long, plus the rest of a UTF-8 character (pieces never split one): under 30 bytes.
constexpr std::size_t kLongestPiece = 24;

// Writes the editor styles of the token `span` of `text` into `styles` (one byte per byte of `text`, at the same
// offsets). A run of blanks in code (a Space token) is never cut. Where a piece ends depends only on the few bytes
// around that place, so an edit inside a long token changes the pieces near the edit and leaves those further on as
// they were: the cache still knows them.
void StyleToken(std::string_view text, const TokenSpan& span, char* styles);

// The rest of a line too long to be highlighted whole (see IncrementalStyling::kLongestHighlightedLine) is drawn as
// plain text, in the default look. Scintilla still lays out such a line whole on every key, measuring each run of
// one style: one plain run of a megabyte would be measured afresh, all of it, each time (as slow as a bare control),
// and runs cut at places that depend on the text (as in StyleToken) are nearly all different in generated code
// (`int v17 = 17; int v18 = 18;`), more than the cache holds. So the rest is cut into pieces of this many characters
// in two alternating look-alike styles: pieces of few characters repeat in any text, and the cache holds them all.
constexpr std::size_t kPlainPieceCharacters = 3;
// The two editor styles the pieces alternate between: the look-alikes of Symbol, drawn as the default text. No token
// has them (symbols are too short to be cut into pieces), so they tell where a line's plain rest is.
constexpr int kPlainStyle = static_cast<int>(TokenKind::Symbol) + kTokenKindCount;
constexpr int kPlainStyleVariant = kPlainStyle + kTokenKindCount;

constexpr bool IsPlainStyle(int style)
{
    return style == kPlainStyle || style == kPlainStyleVariant;
}

// Writes the plain styles of `text` from byte `from` (the start of a character) to its end into `styles`.
void StylePlainText(std::string_view text, std::size_t from, char* styles);

} // namespace tolvik
