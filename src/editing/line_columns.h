// How wide the text's lines are in character cells of a monospaced font, for the editor's horizontal scroll range.
// Scintilla can track the widest line itself, but it widens the range on a timer after painting and then repaints
// the whole text area; counting cells here lets the editor set the range only when a line grows past it.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvik {

// The cells of the widest line of `text` (lines end at LF or CR). A tab reaches the next multiple of `tabWidth`;
// a UTF-8 character takes one cell, one of the wide scripts (U+3000 and above, in three or four bytes) two; a
// control character or a byte of no valid sequence, which Scintilla shows as a small box with its name, four.
// Errs on the wide side where a cell count cannot be exact.
std::size_t WidestLineColumns(std::string_view text, int tabWidth);

} // namespace tolvik
