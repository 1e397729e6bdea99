// Automatic indentation rules.
#include "editing/auto_indent.h"

#include <algorithm>

namespace tolvik {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The column the leading blanks of `text` reach when it starts at column `columns`.
int ColumnAfterBlanks(int columns, std::string_view text, int tabWidth)
{
    // With a tab width of 4, starting at 0, the text " \t x" gives: the space 1, the tab 4, the
    // space 5, and 'x' stops. A tab width of 0 or less counts a tab as a single column.
    for (const char c : text) {
        if (c == ' ')
            ++columns;
        else if (c == '\t')
            columns = tabWidth > 0 ? (columns / tabWidth + 1) * tabWidth : columns + 1;
        else
            break;
    }
    return columns;
}

} // namespace

int IndentationColumns(std::string_view line, int tabWidth)
{
    return ColumnAfterBlanks(0, line, tabWidth);
}

bool IsBlankLine(std::string_view line)
{
    return WithoutLeadingBlanks(line).empty();
}

LineBreakIndentation IndentationAfterBreak(
    std::string_view beforeCaret, std::string_view afterCaret, int indentWidth, int tabWidth)
{
    const int indentation = IndentationColumns(beforeCaret, tabWidth);
    // With the caret in the leading blanks, the new line gets the blanks before the caret plus
    // those after it, so the code keeps its column: "  " | "  foo" gives 4.
    if (IsBlankLine(beforeCaret))
        return {ColumnAfterBlanks(indentation, afterCaret, tabWidth), std::nullopt};
    const std::string_view code = WithoutTrailingBlanks(beforeCaret);
    // `code` cannot be empty here, since a blank beforeCaret has already returned.
    if (code.back() != '{')
        return {indentation, std::nullopt};
    // An indentation width below 1 counts as 1, so a "{" always adds at least a column: "    if
    // (x) {" with width 4 gives 8.
    const int inner = indentation + std::max(indentWidth, 1);
    // A "}" right after the caret (blanks skipped) gets its own line at the opening line's
    // indentation: "  {" | "}" with width 2 gives {4, 2}.
    if (WithoutLeadingBlanks(afterCaret).substr(0, 1) == "}")
        return {inner, indentation};
    return {inner, std::nullopt};
}

int ClosingBraceIndentation(int current, std::optional<int> openingLineIndentation, int indentWidth)
{
    // Without a known opening line, one level is taken off: current 8 with width 4 gives 4, and
    // current 2 gives 0, not -2.
    if (openingLineIndentation)
        return *openingLineIndentation;
    return std::max(0, current - std::max(indentWidth, 1));
}

} // namespace tolvik
