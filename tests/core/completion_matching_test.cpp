// The completion rules: typed text, selected entry, replaced characters, shown entries, the class selector.
#include "editing/completion_matching.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(Completion, TypedTextIsWalkedLeftOverNonBlanksUntilABracket)
{
    const struct {
        std::string line;
        std::size_t caret;
        std::string typed;
    } cases[] = {
        {"    System.out.pri", 18, "System.out.pri"},
        {"x = Sys", 7, "Sys"},
        {"if(", 3, ""},
        {"foo(ba", 6, "ba"},
        {"a[i].len", 8, ".len"},
        {"{}x", 3, "x"},
        {"s = \"ab;c", 9, "\"ab;c"},
        {"\tint", 4, "int"},
        {"word", 2, "wo"},
        {"", 0, ""},
        {"abc", 7, ""}, // the caret beyond the end of the line's text
        {"x = Приве", 14, "Приве"},
        {std::string("a\x01"
                     "b",
             3),
            3, "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TypedTextBefore(c.line, c.caret), c.typed);
    }
}

TEST(Completion, SelectionIsTheFirstEntryStartingWithTheTypedTextCaseSensitive)
{
    const std::vector<std::string> entries = {"abs", "Abs", "Abs", "System.out.println();", "", "if () {"};
    const struct {
        std::string typed;
        std::size_t current;
        std::size_t selected;
    } cases[] = {
        {"A", 0, 1}, // abs and Abs: A selects Abs
        {"a", 3, 0},
        {"Abs", 0, 1}, // a repeated entry: the first one
        {"System.out.pri", 0, 3},
        {"", 4, 0}, // every entry begins with the empty text
        {"Z", 0, 0}, // no match: the selection stays
        {"Z", 5, 5},
        {"abs(", 2, 2},
        {"if (", 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SelectedEntry(entries, c.typed, c.current), c.selected);
    }
    EXPECT_FALSE(FirstEntryStartingWith(entries, "Z").has_value());
    EXPECT_FALSE(FirstEntryStartingWith({}, "").has_value());
}

TEST(Completion, AcceptingReplacesTheIdentifierAroundTheCaret)
{
    const struct {
        std::string line;
        std::size_t caret;
        bool shift;
        ColumnRange replaced;
    } cases[] = {
        {"System.out.pri", 14, false, {11, 14}}, // only pri, not the whole typed text
        {"Sys", 3, false, {0, 3}},
        {"x = Sys", 7, false, {4, 7}},
        {"printlnXY", 5, false, {0, 5}},
        {"printlnXY", 5, true, {0, 9}}, // with Shift also the part right of the caret
        {"a.b_c1(d)", 4, true, {2, 6}},
        {"if(", 3, false, {3, 3}},
        {"(abc)", 1, true, {1, 4}},
        {"ab", 5, true, {5, 5}}, // beyond the end of the line's text: nothing
        {"имя", 6, false, {0, 6}},
        {"", 0, true, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + (c.shift ? " shift" : ""));
        EXPECT_EQ(ReplacedColumns(c.line, c.caret, c.shift), c.replaced);
    }
}

// Applies an accepted entry to a line the way the pop-up does (a caret in virtual space is not needed here).
std::string Accepted(const std::string& line, std::size_t caret, const std::string& entry, bool shift)
{
    const ColumnRange replaced = ReplacedColumnsFor(entry, line, caret, shift);
    return line.substr(0, replaced.start) + entry + line.substr(replaced.end);
}

TEST(Completion, AfterADotThePartAfterItIsMatchedAndReplacedUnlessAnEntryBeginsWithAllTypedText)
{
    const std::vector<std::string> keywords
        = {"public", "System.out.println();", "System.out.print();", "sc.nextInt();", "private"};
    const std::vector<std::string> stringWords = {"length()", "charAt(", "substring(", "isEmpty()"};
    const struct {
        std::string line;
        std::size_t caret;
        bool shift;
        const std::vector<std::string>& entries;
        std::string matched;
        std::size_t selected; // row 0 also when nothing matches: the selection stays on the first row
        std::string result; // after accepting the selected entry
    } cases[] = {
        {"    System.out.pri", 18, false, keywords, "System.out.pri", 1, "    System.out.println();"},
        {"System.out.print", 14, true, keywords, "System.out.pri", 1, "System.out.println();"},
        {"sc.", 3, false, keywords, "sc.", 3, "sc.nextInt();"},
        {"pu", 2, false, keywords, "pu", 0, "public"},
        {"out.pri", 7, false, keywords, "pri", 4, "out.private"},
        {"sss.su", 6, false, stringWords, "su", 2, "sss.substring("},
        {"x = s.", 6, false, stringWords, "", 0, "x = s.length()"},
        {"a.b.cha", 7, false, stringWords, "cha", 1, "a.b.charAt("},
        {"s.charAt(0).is", 14, false, stringWords, "is", 3, "s.charAt(0).isEmpty()"},
        {"str.leng", 6, true, stringWords, "le", 0, "str.length()"},
        {"sss.zz", 6, false, stringWords, "zz", 0, "sss.length()"}, // nothing matches: only "zz" is replaced
        {"su", 2, false, stringWords, "su", 2, "substring("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + (c.shift ? " shift" : ""));
        const std::string_view matched = MatchedText(c.entries, TypedTextBefore(c.line, c.caret));
        EXPECT_EQ(matched, c.matched);
        const std::size_t selected = SelectedEntry(c.entries, matched, 0);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(Accepted(c.line, c.caret, c.entries[selected], c.shift), c.result);
    }
}

TEST(Completion, AcceptedEntryReplacesTheTextItCompletesElseTheIdentifier)
{
    const struct {
        std::string line;
        std::size_t caret;
        std::string entry;
        ColumnRange replaced;
    } cases[] = {
        {"x = System.out.pri", 18, "System.out.println();", {4, 18}}, // all the typed text
        {"x = System.out.pri", 18, "println();", {15, 18}}, // the part after the last dot
        {"x = System.out.pri", 18, "public", {15, 18}}, // neither: the identifier left of the caret
        {"s = \"ab", 7, "\"abc\"", {4, 7}}, // the typed text need not be an identifier
        {"s = \"ab", 7, "abs", {5, 7}}, {"sc.", 3, "nextInt();", {3, 3}},
        {"ab", 5, "x.y", {5, 5}}, // beyond the end of the line's text: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + " / " + c.entry);
        EXPECT_EQ(ReplacedColumnsFor(c.entry, c.line, c.caret, false), c.replaced);
    }
}

TEST(Completion, EveryEntryGetsARowOfItsOwn)
{
    const std::vector<std::string> entries = {"a b", "", "x?1", "\tfor", std::string("n\0ul", 4), "caf\xE9", "итог"};
    std::vector<std::string> shown;
    for (const auto& entry : entries)
        shown.push_back(ShownEntry(entry));
    EXPECT_EQ(shown, (std::vector<std::string>{"a b", " ", "x?1", " for", "n ul", "caf\xEF\xBF\xBD", "итог"}));
    // A row ends at a line end or another control character: no shown entry holds one.
    for (const auto& row : shown)
        EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
            << row;
}

TEST(Completion, ClassSelectorProposesTheFirstItemIgnoringCase)
{
    const std::vector<std::string> items = {"", "String", "StringBuilder", "Scanner", "System", "Строка"};
    const struct {
        std::string typed;
        std::optional<std::size_t> proposed;
    } cases[] = {
        {"s", 1},
        {"STRINGB", 2},
        {"sc", 3},
        {"sy", 4},
        {"стр", 5},
        {"Math", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FirstItemStartingWithIgnoringCase(items, c.typed), c.proposed);
    }
}

} // namespace
} // namespace tolvik
