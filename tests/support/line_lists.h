// Line lists for tests of the code that inserts lines into the editor's text.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace tolvik::testing {

// "line from" … "line to".
inline std::vector<std::string> Numbered(int from, int to)
{
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace tolvik::testing
