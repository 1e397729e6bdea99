// Cells of the widest line, from which the editor sets its horizontal scroll range.
#include "editing/line_columns.h"

#include <gtest/gtest.h>
#include <string>

namespace tolvik {
namespace {

TEST(LineColumns, CountsCellsOfTheWidestLine)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t columns;
    } cases[] = {
        {"empty", "", 0},
        {"the widest of several lines", "int a;\nSystem.out.println(a);\n}\n", 22},
        {"the last line without its end", "a\nbcdef", 5},
        {"CR and CR LF end lines too", "abcd\r\nab\rabcdef", 6},
        {"a tab reaches the next stop", "\tx\nab\tx", 5},
        {"a tab on a stop takes a whole step", "abcd\tx", 9},
        {"Cyrillic: one cell a letter", "привет", 6},
        {"wide scripts: two cells", "日本", 4},
        {"a character outside the BMP: two cells", "\xF0\x9F\x98\x80", 2},
        {"control characters are boxes", std::string("a\0b", 3), 6},
        {"a stray continuation byte is a box", "a\x80", 5},
        {"an invalid lead byte is a box", "\xFF", 4},
        {"a cut sequence is a box", "\xD0x", 5},
        {"a cut sequence at the end is a box", "\xE0\xA0", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidestLineColumns(c.text, 4), c.columns) << c.name;
}

TEST(LineColumns, NeverCountsALineNarrowerThanItsCharacters)
{
    // Whatever the bytes, a line of printable ASCII is at least as wide as its length: the scroll range reaches it.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>(i % 256);
    const std::string line(1000, 'x');
    EXPECT_GE(WidestLineColumns(text + "\n" + line + "\n" + text, 8), line.size());
}

} // namespace
} // namespace tolvik
