// Case folding for Latin and Cyrillic letters, and collation on the folded texts.
#include "foundation/text_case.h"

#include "foundation/utf8_text.h"

#include <cstring>

namespace tolvik {
namespace {

// `length` must come from ValidSequenceLength, so every byte is already checked and only the
// marker bits are masked off. Example: D0 94 gives ((0xD0 & 0x1F) << 6) | (0x94 & 0x3F) = 0x400 |
// 0x14 = U+0414.
char32_t Decode(std::string_view text, std::size_t at, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    default:
        return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
    }
}

bool Between(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// Blocks where a capital and its small letter sit side by side, the capital on an even (or odd) code point.
bool IsPairedCapital(char32_t c)
{
    // The parity decides which member of a pair is the capital. U+0100 is even and in range, so it
    // maps to U+0101. U+0139 is odd and in the odd-capital range, so it maps to U+013A.
    const bool even = c % 2 == 0;
    return (even
               && (Between(c, 0x0100, 0x0137) || Between(c, 0x014A, 0x0177) || Between(c, 0x0460, 0x0481)
                   || Between(c, 0x048A, 0x04BF) || Between(c, 0x04D0, 0x052F)))
        || (!even && (Between(c, 0x0139, 0x0148) || Between(c, 0x0179, 0x017E) || Between(c, 0x04C1, 0x04CE)));
}

char32_t ToSmall(char32_t c)
{
    if (Between(c, 'A', 'Z'))
        return c + 0x20;
    // Outside A–Z, nothing below U+00C0 has a case here, so it returns unchanged before the range
    // tests.
    if (c < 0xC0)
        return c;
    // U+00D7 lies among the Latin-1 capitals but has no small form, so it is excluded from the
    // +0x20 shift.
    if (Between(c, 0xC0, 0xDE) && c != 0xD7)
        return c + 0x20;
    if (c == 0x0178)
        return 0x00FF;
    // Here the small letters sit 0x50 higher. Example: U+0401 maps to U+0451.
    if (Between(c, 0x0400, 0x040F))
        return c + 0x50;
    // The basic Cyrillic capitals sit 0x20 below their small letters. Example: U+0410 maps to
    // U+0430.
    if (Between(c, 0x0410, 0x042F))
        return c + 0x20;
    // Its small letter is not adjacent, so the paired-block rule cannot produce it.
    if (c == 0x04C0)
        return 0x04CF;
    if (IsPairedCapital(c))
        return c + 1;
    return c;
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ValidSequenceLength(text, i);
        // An invalid byte is copied on its own and scanning resumes at the next byte. This way a
        // broken sequence never hides the valid characters that follow it.
        if (length == 0) {
            result += text[i++];
            continue;
        }
        const char32_t c = Decode(text, i, length);
        const char32_t small = ToSmall(c);
        // Unchanged characters keep their original bytes instead of being encoded again.
        if (small == c)
            result.append(text.substr(i, length));
        else
            AppendUtf8(result, small);
        i += length;
    }
    return result;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return FoldCase(a) == FoldCase(b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    const std::string folded = FoldCase(text);
    const std::string foldedPrefix = FoldCase(prefix);
    return folded.compare(0, foldedPrefix.size(), foldedPrefix) == 0;
}

bool CollatesBeforeIgnoringCase(std::string_view a, std::string_view b)
{
    // strcoll reads C strings, so comparison stops at the first NUL byte in either folded text.
    return std::strcoll(FoldCase(a).c_str(), FoldCase(b).c_str()) < 0;
}

} // namespace tolvik
