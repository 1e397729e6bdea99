// What the fuzz targets of the writers share: the input cut into names, the checks, and bash's reading of a word.
#pragma once

#include "running/shell_quote.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tolvik::fuzz {

// Stops the run with the failed condition; libFuzzer then keeps the input that led here.
#define TOLVIK_FUZZ_CHECK(condition)                                                                                   \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                                       \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The input as `count` names, cut at NUL bytes (no file name holds one); missing names are empty.
inline std::vector<std::string> Names(const uint8_t* data, size_t size, size_t count)
{
    std::vector<std::string> names(count);
    size_t index = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && index + 1 < count)
            ++index;
        else
            names[index] += static_cast<char>(data[i]);
    }
    return names;
}

// The word bash reads from `written`: bare characters, '…' stretches and backslash-escaped characters, as
// ShellWord writes them.
inline std::string ReadBack(const std::string& written)
{
    std::string word;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '\'') {
            const size_t end = written.find('\'', i + 1);
            TOLVIK_FUZZ_CHECK(end != std::string::npos);
            word += written.substr(i + 1, end - i - 1);
            i = end;
        } else if (written[i] == '\\' && i + 1 < written.size()) {
            word += written[++i];
        } else {
            word += written[i];
        }
    }
    return word;
}

// A tool could read the word as an option or a file of options.
inline bool LooksLikeOption(const std::string& word)
{
    return !word.empty() && (word.front() == '-' || word.front() == '@');
}

inline bool NoLineHoldsAControlCharacter(const std::vector<std::string>& lines)
{
    for (const auto& line : lines) {
        if (HasControlCharacter(line))
            return false;
    }
    return true;
}

inline bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace tolvik::fuzz
