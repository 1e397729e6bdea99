// The source as the error explanations and the cause search read it: its tokens without blanks and comments, each
// with its line and place, its lines, the distance between two names, and the words pupils write in the wrong case.
#pragma once

#include "editing/java_tokenizer.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct SourceToken {
    std::string_view text; // a view into the source given to SignificantTokens
    TokenKind kind;
    int line; // 1-based
    std::size_t column; // byte offset in its line
    std::size_t offset; // byte offset in the source
};

// The source's tokens without blanks and comments, in order.
std::vector<SourceToken> SignificantTokens(std::string_view source);

// Line `line` (1-based) of `source` without its line end; empty past the last line.
std::string_view LineOf(std::string_view source, int line);

// The code points of UTF-8 `text`; an invalid byte counts as one point of its own value.
std::u32string CodePoints(std::string_view text);

// Letters changed, added, removed or two neighbours swapped, each counting one.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b);

// Java's words that pupils write with a capital letter; typed so, they are names javac does not know. "Double",
// "Long" and "Boolean" are not among them: they are classes of their own, and right where they stand.
const std::set<std::string>& LowerCaseKeywords();

// Standard classes pupils write with a small letter, with the right spelling.
const std::map<std::string, std::string>& CapitalizedClasses();

} // namespace tolvik
