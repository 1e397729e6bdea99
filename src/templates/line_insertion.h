// Putting ready-made lines into the edited text as whole lines: below the caret's line, below the line after
// it, or below the first line. The caret's line is never split; where the caret goes is the caller's choice.
#pragma once

#include "foundation/text_lines.h"

#include <string>
#include <vector>

namespace tolvik {

// Where the first inserted line goes, as a 0-based line index worked out from the caret's line number n
// (counted from 1).
enum class InsertionPoint {
    BelowCaretLine, // index n: directly below the caret's line
    BelowLineAfterCaret, // index n + 1: the line after the caret's line stays above the fragment
    BelowFirstLine, // index 1, wherever the caret is
};

// The common insertion steps: an editor without any line first gets one empty line; then one empty line is
// appended at the end (every use adds it, so the first index always lies within the text); then the fragment's
// lines go in at consecutive indexes from the insertion point. Lines above that point stay as they were; the
// lines from it on follow the fragment. With the caret below the last line (after a final line end) the
// fragment goes at the end of the text. Gives the index of the fragment's first line.
int InsertFragment(LineBuffer& text, InsertionPoint point, const std::vector<std::string>& fragment);

// The first two of those steps: the empty lines that every use adds. Gives the index the fragment's first line
// goes to.
int PrepareFragmentPlace(LineBuffer& text, InsertionPoint point);

// `fragment` moved as a whole to start at `indentation` columns: each line loses the leading columns its least
// indented non-blank line has and gets `indentation` blanks more, so the lines keep their indentation relative to
// each other; a line of blanks only becomes `indentation` blanks. Leading blanks are written as spaces.
std::vector<std::string> IndentFragment(const std::vector<std::string>& fragment, int indentation, int tabWidth);

} // namespace tolvik
