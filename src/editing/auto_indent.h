// Automatic indentation: what Enter and a typed "}" do to a line's leading blanks. Decided from the text of the
// caret's line alone, so that a huge text costs no more than a small one. Columns count a tab to the next multiple
// of the tab width; one level is the editor's indentation width.
#pragma once

#include <optional>
#include <string_view>

namespace tolvik {

// The columns the blanks at the start of `line` fill.
int IndentationColumns(std::string_view line, int tabWidth);

// True when `line` holds nothing but blanks (or nothing at all).
bool IsBlankLine(std::string_view line);

struct LineBreakIndentation {
    int newLine; // the indentation of the line the caret goes to
    // Enter between "{" and "}": the "}" goes to a line of its own below the caret's, with this indentation.
    std::optional<int> closingBraceLine;
};

// Enter split a line into `beforeCaret` and `afterCaret`. The new line keeps the line's indentation, one level more
// after a "{" that ends `beforeCaret` (trailing blanks ignored). With the caret in the leading blanks the line just
// moves down as it was.
LineBreakIndentation IndentationAfterBreak(
    std::string_view beforeCaret, std::string_view afterCaret, int indentWidth, int tabWidth);

// The indentation of a line that "}" was just typed on as its first non-blank character, when it had `current`
// columns: those of the line with the matching "{" when that line is known, else one level less (never below 0).
int ClosingBraceIndentation(int current, std::optional<int> openingLineIndentation, int indentWidth);

} // namespace tolvik
