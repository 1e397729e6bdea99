// How each token kind is drawn, shared by the editor's highlighting and the HTML export so both agree.
#pragma once

#include "editing/java_tokenizer.h"

#include <cstdint>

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

} // namespace tolvik
