// The common insertion steps of the templates and snippets.
#include "templates/line_insertion.h"

#include <algorithm>

namespace tolvik {

void InsertFragment(LineBuffer& text, InsertionPoint point, const std::vector<std::string>& fragment)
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
    index = std::clamp(index, 0, text.LineCount());

    for (const std::string& line : fragment)
        text.InsertLine(index++, line);
}

} // namespace tolvik
