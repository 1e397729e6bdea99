// Comparing UTF-8 texts without regard to letter case (Latin and Cyrillic), as the word list editor and the class
// selector do.
#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// `text` with the capital letters of the Latin and Cyrillic alphabets (ASCII, Latin-1, Latin Extended-A and the
// Cyrillic blocks) turned into small ones. Other characters and bytes that are not valid UTF-8 stay as they are.
std::string FoldCase(std::string_view text);

bool EqualIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The order of the current C locale's collation (LC_COLLATE), letter case ignored: true when `a` goes before
// `b`. Texts are compared up to a NUL byte.
bool CollatesBeforeIgnoringCase(std::string_view a, std::string_view b);

} // namespace tolvik
