// The fragments of the "Вставить" menu: an import line, class and main skeletons, console input and output,
// the control statements, arrays, and short ArrayList and StringBuffer examples.
#pragma once

#include "templates/line_insertion.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct Snippet {
    const char* menuItem; // the menu item that inserts it
    InsertionPoint point;
    // Exact UTF-8 lines; many fragments end with a line of three blanks.
    std::vector<std::string> lines;
};

// The 19 fragments, in menu order.
const std::vector<Snippet>& Snippets();

// The fragment inserted by `menuItem` ("MenuItem99"); throws std::out_of_range for any other name.
const Snippet& FindSnippet(std::string_view menuItem);

} // namespace tolvik
