// The common insertion steps of the templates and snippets.
#include "templates/line_insertion.h"

#include "editing/auto_indent.h"

#include <algorithm>
#include <climits>

namespace tolvik {

int PrepareFragmentPlace(LineBuffer& text, InsertionPoint point)
{
    if (text.LineCount() == 0)
        text.AppendLine("");
    // Read before anything is appended; the import entries do not depend on the caret at all.
    const int caretLine = point == InsertionPoint::BelowFirstLine ? 0 : text.CaretLineNumber();
    text.AppendLine("");

    int index = 1;
    if (point == InsertionPoint::BelowCaretLine)
        index = caretLine;
    else if (point == InsertionPoint::BelowLineAfterCaret)
        index = caretLine + 1;
    // The caret can stand on the empty place after a final line end, one line beyond the last line.
    return std::clamp(index, 0, text.LineCount());
}

int InsertFragment(LineBuffer& text, InsertionPoint point, const std::vector<std::string>& fragment)
{
    const int first = PrepareFragmentPlace(text, point);
    int index = first;
    for (const std::string& line : fragment)
        text.InsertLine(index++, line);
    return first;
}

std::vector<std::string> IndentFragment(const std::vector<std::string>& fragment, int indentation, int tabWidth)
{
    int least = INT_MAX;
    for (const std::string& line : fragment) {
        if (!IsBlankLine(line))
            least = std::min(least, IndentationColumns(line, tabWidth));
    }
    std::vector<std::string> indented;
    indented.reserve(fragment.size());
    for (const std::string& line : fragment) {
        if (IsBlankLine(line)) {
            indented.emplace_back(static_cast<size_t>(indentation), ' ');
            continue;
        }
        const size_t text = line.find_first_not_of(" \t");
        const int columns = indentation + IndentationColumns(line, tabWidth) - least;
        indented.push_back(std::string(static_cast<size_t>(columns), ' ') + line.substr(text));
    }
    return indented;
}

} // namespace tolvik
