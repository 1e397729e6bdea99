// The bounded brace search: direction, nesting, other kinds of braces, braces in strings and comments, the part of
// the text that has no styles yet, and partners outside the piece searched.
#include "editing/brace_matching.h"

#include <gtest/gtest.h>
#include <string>

namespace tolvik {
namespace {

// The piece as Scintilla hands it out: each byte of `text` followed by its style, the digit at the same place in
// `styles` (code when `styles` is shorter).
std::string Styled(const std::string& text, const std::string& styles = "")
{
    std::string styled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        styled += text[i];
        styled += static_cast<char>(i < styles.size() ? styles[i] - '0' : 0);
    }
    return styled;
}

TEST(BraceMatchingTest, FindsThePartnerOrNothing)
{
    constexpr int kNone = -1;
    const struct {
        const char* what;
        std::string text;
        std::string styles;
        std::size_t at;
        std::size_t unstyledFrom;
        int expected;
    } cases[] = {
        {"opening looks forward", "{ a }", "", 0, 99, 4},
        {"closing looks back", "(a(b)c)", "", 6, 99, 0},
        {"nesting of the same kind", "{{}{}}", "", 0, 99, 5},
        {"other kinds do not count", "{ [ ( ) ] }", "", 0, 99, 10},
        {"inner pair", "f(a[i](b))", "", 3, 99, 5},
        {"a brace in a string is no partner", "{ \"}\" }", "0011100", 0, 99, 6},
        {"a brace in a comment is no partner, back", "{ /*{*/ }", "001111100", 8, 99, 0},
        {"unstyled text counts every brace", "{ \"}\" }", "0011100", 0, 2, 3},
        // '<' is style 12, a look-alike of Symbol (2): the plain rest of a very long line, or a piece of a long token.
        {"look-alike styles of one kind are partners", "{ a }", "2<<<<", 0, 99, 4},
        {"a look-alike style of another kind is no partner", "{ }", "25;", 0, 99, kNone},
        {"Cyrillic between", "{ \xd1\x8f }", "", 0, 99, 5},
        {"unmatched", "{ ( }", "", 2, 99, kNone},
        {"partner outside the piece", "{ a b c", "", 0, 99, kNone},
        {"not a brace", "a{}", "", 0, 99, kNone},
        {"an angle bracket is not a brace", "<a>", "", 0, 99, kNone},
        {"past the piece", "{}", "", 2, 99, kNone},
        {"empty piece", "", "", 0, 99, kNone},
    };
    for (const auto& c : cases) {
        const auto match = MatchingBrace(Styled(c.text, c.styles), c.at, c.unstyledFrom);
        EXPECT_EQ(match ? static_cast<int>(*match) : kNone, c.expected) << c.what;
    }
}

} // namespace
} // namespace tolvik
