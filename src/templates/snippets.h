// The fragments of the "Вставить" menu: an import line, class and main skeletons, console input and output,
// the control statements, arrays, and short ArrayList and StringBuffer examples.
#pragma once

#include "templates/line_insertion.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The fragments, in menu order.
enum class SnippetId {
    MultiLineComment,
    ImportScanner,
    ImportArrayList,
    ClassBlock,
    MainMethod,
    ScannerInput,
    PrintLine,
    If,
    IfElse,
    IfElseIf,
    SwitchCase,
    For,
    While,
    DoWhile,
    NewArray,
    ArrayWithValues,
    ThreeDimensionalArray,
    ArrayListExample,
    StringBufferExample,
};

// Where the caret goes once a fragment is in: where the pupil types next. It stands after the first `after` on the
// fragment's line `line` (at the line's end when `after` is empty), and the `selected` text that follows it is
// selected, a placeholder that typing replaces.
struct CaretPlace {
    int line = -1; // counted from 0 in the fragment; -1: its last line
    std::string after = {};
    std::string selected = {};
};

struct Snippet {
    SnippetId id;
    InsertionPoint point;
    // Exact UTF-8 lines; many fragments end with a line of three blanks.
    std::vector<std::string> lines;
    // By default the end of the fragment, where typing goes on below it. Nothing: the caret stays in the pupil's
    // text, which the fragment does not continue (the import lines at the top).
    std::optional<CaretPlace> caret = CaretPlace{};
};

// Where a fragment went and where the caret goes (lines of the whole text, columns in bytes).
struct SnippetPlacement {
    int firstLine;
    int lineCount;
    struct Caret {
        int line;
        int column;
        int selectedBytes;
    };
    std::optional<Caret> caret; // nothing: the caret stays in the pupil's text (Snippet::caret)
};

// Inserts `snippet` as InsertFragment does. A fragment inserted at the caret takes the indentation a new line below
// the line above it would get (IndentationAfterBreak: the same, one level more after "{"), its lines keeping their
// indentation relative to each other (IndentFragment); the import lines stay at the left edge.
SnippetPlacement InsertSnippetLines(LineBuffer& text, const Snippet& snippet, int indentWidth, int tabWidth);

// The 19 fragments, in menu order.
const std::vector<Snippet>& Snippets();

// The fragment `id`.
const Snippet& FindSnippet(SnippetId id);

} // namespace tolvik
