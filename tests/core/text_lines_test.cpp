// Texts as line lists: reading with any line end, writing with LF.
#include "foundation/text_lines.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(TextLines, SplitAndSave)
{
    const struct {
        std::string text;
        std::vector<std::string> lines;
        std::string saved;
    } cases[] = {
        {"", {}, ""},
        {"a\nb\n", {"a", "b"}, "a\nb\n"},
        {"a\nb", {"a", "b"}, "a\nb\n"},
        {"a\r\nb\r\n", {"a", "b"}, "a\nb\n"},
        {"a\rb\r", {"a", "b"}, "a\nb\n"},
        {"a\r\rb", {"a", "", "b"}, "a\n\nb\n"},
        {"\n", {""}, "\n"},
        {"\n\n", {"", ""}, "\n\n"},
        {std::string("x\0y\n\xff\xfe", 6), {std::string("x\0y", 3), "\xff\xfe"}, std::string("x\0y\n\xff\xfe\n", 7)},
        {"\xEF\xBB\xBF"
         "bom\n",
            {"\xEF\xBB\xBF"
             "bom"},
            "\xEF\xBB\xBF"
            "bom\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.lines);
        EXPECT_EQ(TextForSaving(c.text), c.saved);
        // Joining the split lines must give the same text as TextForSaving, so splitting then
        // joining only changes the line ends.
        EXPECT_EQ(JoinLines(c.lines), c.saved);
    }
}

TEST(TextLines, VectorBufferInsertsByIndex)
{
    VectorLineBuffer buffer({"a", "b"}, 2);
    buffer.InsertLine(0, "first");
    // Index 3 equals the line count after the first insert, so this appends; index 9 is past the
    // end and throws. The caret line given at construction is expected to stay 2 after the
    // inserts.
    buffer.InsertLine(3, "last");
    buffer.AppendLine("appended");
    EXPECT_EQ(buffer.Lines(), (std::vector<std::string>{"first", "a", "b", "last", "appended"}));
    EXPECT_EQ(buffer.CaretLineNumber(), 2);
    EXPECT_THROW(buffer.InsertLine(9, "x"), std::out_of_range);
}

} // namespace
} // namespace tolvik
