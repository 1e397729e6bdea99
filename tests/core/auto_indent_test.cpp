// Automatic indentation: Enter and a "}" typed at a line's start.
#include "editing/auto_indent.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// The rows use indentation width 4 and tab width 4. `closingBraceLine` is set only when the caret
// sits right after "{" and the rest starts with "}" after blanks. That "}" then gets its own line
// at the old indentation. For example, "\t  x" is a tab to column 4 plus two blanks, giving 6.
TEST(AutoIndent, EnterKeepsTheIndentationAndAddsALevelAfterAnOpeningBrace)
{
    const struct {
        const char* name;
        const char* before; // the line's text before the caret
        const char* after; // and after it
        int newLine;
        std::optional<int> closingBraceLine;
    } cases[] = {
        {"column 0", "int a;", "", 0, std::nullopt},
        {"kept", "    int a;", "", 4, std::nullopt},
        {"kept, three blanks", "   int a;", "", 3, std::nullopt},
        {"a tab counts to the next tab stop", "\t  x", "", 6, std::nullopt},
        {"after {", "    if (a) {", "", 8, std::nullopt},
        {"after { and trailing blanks", "class A{  \t", "", 4, std::nullopt},
        {"{ inside the line does not count", "    int[] a = {1};", "", 4, std::nullopt},
        {"} at the end does not count", "    }", "", 4, std::nullopt},
        {"text moved down", "    foo(", "x);", 4, std::nullopt},
        {"between { and }", "  void m() {", "}", 6, 2},
        {"between { and blanks and }", "  void m() { ", "  } // end", 6, 2},
        {"} not right after", "  void m() {", "x }", 6, std::nullopt},
        {"an empty line", "", "", 0, std::nullopt},
        {"a line of blanks", "      ", "", 6, std::nullopt},
        {"caret in the leading blanks: the line moves down as it was", "  ", "  foo();", 4, std::nullopt},
        {"caret before an indented }", "", "    }", 4, std::nullopt},
        {"caret between a blank and a tab", " ", "\tfoo();", 4, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineBreakIndentation result = IndentationAfterBreak(c.before, c.after, 4, 4);
        EXPECT_EQ(result.newLine, c.newLine);
        EXPECT_EQ(result.closingBraceLine, c.closingBraceLine);
    }
    // One level is the indentation width, not the tab width.
    EXPECT_EQ(IndentationAfterBreak("  a {", "", 2, 8).newLine, 4);
    EXPECT_EQ(IndentationAfterBreak("\ta {", "", 3, 8).newLine, 11);
}

// A known opening line's indentation wins, even when it is deeper than the current one. Without
// one, the brace goes back one level and stops at 0: 8 gives 4, and 2 gives 0.
TEST(AutoIndent, ClosingBraceGoesToItsBlockOrOneLevelBack)
{
    const struct {
        const char* name;
        int current;
        std::optional<int> opening;
        int expected;
    } cases[] = {
        {"the opening line's", 6, 3, 3},
        {"the opening line's, deeper than now", 0, 4, 4},
        {"unknown: one level back", 8, std::nullopt, 4},
        {"unknown: not below 0", 2, std::nullopt, 0},
        {"unknown at column 0", 0, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClosingBraceIndentation(c.current, c.opening, 4), c.expected);
    }
}

TEST(AutoIndent, IndentationColumnsAndBlankLines)
{
    EXPECT_EQ(IndentationColumns("", 4), 0);
    EXPECT_EQ(IndentationColumns("   x  ", 4), 3);
    // The blank reaches column 1 and the tab jumps to the next stop at 4. Blanks after the text
    // are not counted.
    EXPECT_EQ(IndentationColumns(" \tx", 4), 4);
    EXPECT_EQ(IndentationColumns("\t\t", 8), 16);
    EXPECT_TRUE(IsBlankLine(""));
    EXPECT_TRUE(IsBlankLine(" \t "));
    EXPECT_FALSE(IsBlankLine("  }"));
}

} // namespace
} // namespace tolvik
