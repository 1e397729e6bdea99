// Splitting a command line into words, as the process objects do with a command given as one string.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// White space is blank, tab, LF and CR. A word runs to the next white space outside a quoted stretch; a double or
// single quote opens a stretch that ends at the next same quote, and the quote characters stay in the word. A word
// whose first and last characters are the same quote character loses those two; quotes elsewhere stay. Empty
// words are dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

} // namespace tolvik
