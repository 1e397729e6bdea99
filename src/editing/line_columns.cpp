// Cells of the widest line, counted in one pass over the bytes.
#include "editing/line_columns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tolvik {
namespace {

constexpr std::size_t kBlobColumns = 4;

// Whether any of the 8 bytes of `word` is other than printable ASCII (below a blank, DEL, or above 0x7F), tested
// for all eight at once: most of a source text is printable ASCII.
bool HasSpecialByte(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const std::uint64_t below = (word - kOnes * 0x20) & ~word;
    const std::uint64_t del = word ^ (kOnes * 0x7F);
    const std::uint64_t isDel = (del - kOnes) & ~del;
    return ((below | isDel | word) & kHighs) != 0;
}

} // namespace

std::size_t WidestLineColumns(std::string_view text, int tabWidth)
{
    const std::size_t tab = static_cast<std::size_t>(std::max(1, tabWidth));
    std::size_t widest = 0;
    std::size_t columns = 0;
    int pending = 0; // continuation bytes still expected by the current UTF-8 sequence
    const std::size_t size = text.size();
    for (std::size_t at = 0; at < size; ++at) {
        if (pending == 0) {
            std::uint64_t word;
            while (at + sizeof word <= size
                && (std::memcpy(&word, text.data() + at, sizeof word), !HasSpecialByte(word))) {
                columns += sizeof word;
                at += sizeof word;
            }
            if (at == size)
                break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80 && byte < 0xC0) {
            if (pending > 0)
                --pending;
            else
                columns += kBlobColumns; // a continuation byte without its lead
            continue;
        }
        if (pending > 0) {
            // The sequence was cut short: its lead byte is shown as a box.
            columns += kBlobColumns - 1;
            pending = 0;
        }
        if (byte < 0x80) {
            if (byte == '\n' || byte == '\r') {
                widest = std::max(widest, columns);
                columns = 0;
            } else if (byte == '\t') {
                columns += tab - columns % tab;
            } else if (byte < 0x20 || byte == 0x7F) {
                columns += kBlobColumns;
            } else {
                ++columns;
            }
        } else if (byte < 0xC2 || byte > 0xF4) {
            columns += kBlobColumns;
        } else if (byte < 0xE0) {
            ++columns;
            pending = 1;
        } else if (byte < 0xF0) {
            columns += byte >= 0xE3 ? 2 : 1;
            pending = 2;
        } else {
            columns += 2;
            pending = 3;
        }
    }
    if (pending > 0)
        columns += kBlobColumns - 1;
    return std::max(widest, columns);
}

} // namespace tolvik
