// Styles and fold structure of lines, carried from line to line.
#include "editing/line_highlighter.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// foldDepth is the lowest depth reached on the line, not just the lower of start and end: "} else
// {" goes 3→2→3 and reports 2. A line is a header when it ends deeper than that lowest depth.
// Braces inside strings and comments are not counted, and an opening block comment adds a level of
// its own.
TEST(LineHighlighter, FoldLevelsFollowBracesAndBlockComments)
{
    const struct {
        const char* line;
        int foldDepth;
        bool header;
        int depthAfter;
    } lines[] = {
        {"class A {", 0, true, 1}, {"  void f() {", 1, true, 2}, {"    if (x) {", 2, true, 3},
        {"    } else {", 2, true, 3}, {"    String s = \"{\"; // {", 3, false, 3}, {"    }", 2, false, 2},
        {"  /* a", 2, true, 3}, {"     { b */", 2, false, 2}, {"  } }", 0, false, 0},
        {"}", 0, false, 0}, // an extra closing brace does not go below zero
    };
    // Each line starts from the previous line's end state. Without that, every line would begin at
    // depth 0, and an open block comment would be lost. The spans and styles buffers are reused
    // for every line.
    LineCarry carry;
    std::vector<TokenSpan> spans;
    std::string styles;
    for (const auto& expected : lines) {
        SCOPED_TRACE(expected.line);
        const HighlightedLine result = HighlightLine(expected.line, carry, spans, styles);
        EXPECT_EQ(result.foldDepth, expected.foldDepth);
        EXPECT_EQ(result.foldHeader, expected.header);
        EXPECT_EQ(result.end.depth, expected.depthAfter);
        // styles holds exactly one byte for each byte of the line.
        EXPECT_EQ(styles.size(), std::string_view(expected.line).size());
        carry = result.end;
    }
}

TEST(LineHighlighter, StylesAreTokenKindsPerByte)
{
    std::vector<TokenSpan> spans;
    std::string styles;
    // A default LineCarry starts at depth zero, outside any comment.
    HighlightLine("int x = 1; // c", {}, spans, styles);
    const auto k = [](TokenKind kind) { return static_cast<char>(kind); };
    // Each style byte is a TokenKind cast to char. Offset 0 is in "int", 4 is "x", 8 is "1", and
    // the last byte falls inside "// c".
    EXPECT_EQ(styles[0], k(TokenKind::Keyword));
    EXPECT_EQ(styles[4], k(TokenKind::Identifier));
    EXPECT_EQ(styles[8], k(TokenKind::Number));
    EXPECT_EQ(styles.back(), k(TokenKind::Comment));
}

} // namespace
} // namespace tolvik
