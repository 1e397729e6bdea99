// Small UTF-8 helpers for text that must be shown or written as valid UTF-8 although the editor may hold any
// bytes (invalid sequences, NUL).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvik {

// U+FFFD REPLACEMENT CHARACTER in UTF-8: stands for a byte that is not part of a valid sequence.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Appends the UTF-8 form of `codePoint` (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the valid UTF-8 sequence that starts at `text[at]` (1 for ASCII), or 0 when the byte there does
// not start one (stray continuation bytes, overlong forms, surrogates, values above U+10FFFF, cut sequences).
std::size_t ValidSequenceLength(std::string_view text, std::size_t at);

// `text` with every byte that is not part of a valid sequence replaced by U+FFFD; valid text comes back as it is.
std::string ToValidUtf8(std::string_view text);

} // namespace tolvik
