// The fragments of the "Вставить" menu: an import line, class and main skeletons, console input and output,
// the control statements, arrays, and short ArrayList and StringBuffer examples.
#pragma once

#include "templates/line_insertion.h"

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

struct Snippet {
    SnippetId id;
    InsertionPoint point;
    // Exact UTF-8 lines; many fragments end with a line of three blanks.
    std::vector<std::string> lines;
};

// The 19 fragments, in menu order.
const std::vector<Snippet>& Snippets();

// The fragment `id`.
const Snippet& FindSnippet(SnippetId id);

} // namespace tolvik
