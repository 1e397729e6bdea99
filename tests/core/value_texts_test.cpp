// The variables' texts as the pupil reads them, made from the helper's rows, and the marks of changed values.
#include "debugging/value_texts.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// Builds one helper row, giving scope "local" to a row whose parent is 0 and "item" to any other;
// `count` defaults to 0, which objects and scalars use.
VariableRow Row(int id, int parent, const char* kind, const char* name, const char* raw, int count = 0)
{
    return VariableRow{id, parent, parent == 0 ? "local" : "item", kind, count, name, raw};
}

TEST(ValueTextsTest, EachKindIsWrittenAsThePupilReadsIt)
{
    // One case is the rows of a frame and the text expected for its first, top-level row.
    struct Case {
        std::vector<VariableRow> rows;
        std::string expected;
    };
    // The array claims 1000 items but only kItemsShown item rows follow, so the text must stop
    // after them.
    std::vector<VariableRow> longArray{Row(1, 0, "array", "big", "int[]", 1000)};
    for (int i = 0; i < kItemsShown; ++i)
        longArray.push_back(Row(2 + i, 1, "primitive", "", std::to_string(i).c_str()));
    // Each shown item is followed by ", " and then the ellipsis closes the braces: with three
    // items shown this would be "{0, 1, 2, …}".
    std::string longText = "{";
    for (int i = 0; i < kItemsShown; ++i)
        longText += std::to_string(i) + ", ";
    longText += "…}";
    // Strings escape quotes, backslashes and newlines; an array whose count is above zero but has
    // no item rows ("deep") shows "{…}"; an object with no field rows shows its type name alone.
    const Case cases[] = {
        {{Row(1, 0, "primitive", "i", "3")}, "i = 3"},
        {{Row(1, 0, "primitive", "d", "2.5")}, "d = 2.5"},
        {{Row(1, 0, "null", "s", "")}, "s = null"},
        {{Row(1, 0, "string", "s", "hi")}, "s = \"hi\""},
        {{Row(1, 0, "string", "s", "a\"b\\c\nd")}, "s = \"a\\\"b\\\\c\\nd\""},
        {{Row(1, 0, "string", "s", "Привет")}, "s = \"Привет\""},
        {{Row(1, 0, "char", "c", "z")}, "c = 'z'"},
        {{Row(1, 0, "char", "c", "'")}, "c = '\\''"},
        {{Row(1, 0, "array", "a", "int[]", 3), Row(2, 1, "primitive", "[0]", "4"), Row(3, 1, "primitive", "[1]", "5"),
             Row(4, 1, "primitive", "[2]", "6")},
            "a = {4, 5, 6}"},
        {{Row(1, 0, "array", "e", "int[]", 0)}, "e = {}"},
        {{Row(1, 0, "array", "deep", "int[][]", 2)}, "deep = {…}"},
        {{Row(1, 0, "array", "w", "String[]", 2), Row(2, 1, "string", "[0]", "x"), Row(3, 1, "null", "[1]", "")},
            "w = {\"x\", null}"},
        {{Row(1, 0, "list", "list", "ArrayList", 2), Row(2, 1, "primitive", "[0]", "1"),
             Row(3, 1, "primitive", "[1]", "2")},
            "list = {1, 2}"},
        {{Row(1, 0, "map", "map", "HashMap", 1), Row(2, 1, "primitive", "\"a\"", "1")}, "map = {\"a\" = 1}"},
        {{Row(1, 0, "object", "p", "Point"), Row(2, 1, "primitive", "x", "1"), Row(3, 1, "primitive", "y", "2")},
            "p = Point {x = 1, y = 2}"},
        {{Row(1, 0, "object", "p", "Point")}, "p = Point"},
        {{Row(1, 0, "other", "in", "Scanner")}, "in = Scanner"},
        {longArray, "big = " + longText},
    };
    for (const Case& c : cases) {
        CallFrame frame;
        frame.rows = c.rows;
        // Only the first shown row, the variable itself, is compared here; the item rows are
        // checked in the next test.
        EXPECT_EQ(ShownRows(frame).front().text, c.expected);
    }
}

// Item rows come right after their array in input order and keep the array's id as parent, while
// the later local keeps parent 0.
TEST(ValueTextsTest, ItemsAreRowsOfTheirOwnUnderTheirArray)
{
    CallFrame frame;
    frame.rows = {Row(1, 0, "array", "a", "int[]", 2), Row(2, 1, "primitive", "[0]", "4"),
        Row(3, 1, "primitive", "[1]", "5"), Row(4, 0, "primitive", "i", "1")};
    const std::vector<ShownRow> rows = ShownRows(frame);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].text, "[0] = 4");
    EXPECT_EQ(rows[1].parent, 1);
    EXPECT_EQ(rows[3].text, "i = 1");
    EXPECT_EQ(rows[3].parent, 0);
}

// Every stop has the same method, line and rows; only the local `i` and the array's first item
// vary, so tests can choose which rows change between stops.
DebugStop StopWith(int i, int item)
{
    CallFrame frame;
    frame.method = "Main.main";
    frame.line = 18;
    frame.rows = {Row(1, 0, "array", "a", "int[]", 2), Row(2, 1, "primitive", "[0]", std::to_string(item).c_str()),
        Row(3, 1, "primitive", "[1]", "5"), Row(4, 0, "primitive", "i", std::to_string(i).c_str())};
    DebugStop stop;
    stop.reason = "breakpoint";
    stop.frames.push_back(frame);
    return stop;
}

// Mark compares the shown rows with the stop last passed to Remember, so each stop must be marked
// before it is remembered.
TEST(ValueTextsTest, ValuesChangedSinceTheLastStopAreMarked)
{
    ChangeMarks marks;
    const DebugStop first = StopWith(0, 4);
    std::vector<ShownRow> rows = ShownRows(first.frames[0]);
    marks.Mark(first, 0, rows);
    for (const ShownRow& row : rows)
        EXPECT_FALSE(row.changed) << row.text << ": the first stop has nothing to compare with";
    marks.Remember(first);

    // Only `i` went from 0 to 1: its row is marked, while the array and its items are not.
    const DebugStop second = StopWith(1, 4);
    rows = ShownRows(second.frames[0]);
    marks.Mark(second, 0, rows);
    EXPECT_FALSE(rows[0].changed);
    EXPECT_FALSE(rows[1].changed);
    EXPECT_TRUE(rows[3].changed) << rows[3].text;
    marks.Remember(second);

    // The first item went from 4 to 9 while `i` stayed 1 since the second stop: the item and the
    // array whose text holds it are marked, `i` is not.
    const DebugStop third = StopWith(1, 9);
    rows = ShownRows(third.frames[0]);
    marks.Mark(third, 0, rows);
    EXPECT_TRUE(rows[0].changed) << "the array's text changed with its item";
    EXPECT_TRUE(rows[1].changed) << rows[1].text;
    EXPECT_FALSE(rows[2].changed);
    EXPECT_FALSE(rows[3].changed);
}

} // namespace
} // namespace tolvik
