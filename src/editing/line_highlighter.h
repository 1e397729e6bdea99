// One line's highlighting for the editor: a style byte per text byte (the token kind) plus the fold structure,
// from the lexer state and brace depth the previous line ended with. Styling can thus resume at any line.
#pragma once

#include "editing/java_tokenizer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct LineCarry {
    LexState state = LexState::Code;
    int depth = 0; // open braces and multi-line comments, never below 0
};

struct HighlightedLine {
    LineCarry end; // what the next line starts with
    int foldDepth; // the line's fold level: the lowest depth reached on it ("} else {" closes and reopens)
    bool foldHeader; // the line opens a fold (its end depth is above foldDepth)
};

// Fills `styles` with one TokenKind value per byte of `line` (given without its line end). Only the first
// `kindsEnd` bytes get their tokens' kinds, the others are left Space; the carry and the fold structure always
// take the whole line into account.
HighlightedLine HighlightLine(std::string_view line, LineCarry carry, std::vector<TokenSpan>& spanScratch,
    std::string& styles, std::size_t kindsEnd = std::string_view::npos);

} // namespace tolvik
