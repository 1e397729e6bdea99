// The common insertion steps of templates and snippets: where the lines go for every caret position.
#include "support/line_lists.h"
#include "templates/file_templates.h"
#include "templates/line_insertion.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

const std::vector<std::string> kFragment = {"  first ", "   ", "last"};

using testing::Concat;
using testing::Numbered;

TEST(TemplateInsertion, FragmentGoesToItsIndexAndOneEmptyLineIsAppended)
{
    using P = InsertionPoint;
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int caretLine;
        InsertionPoint point;
        std::vector<std::string> expected;
    } cases[] = {
        {"index n, empty editor", {}, 1, P::BelowCaretLine, Concat({{""}, kFragment, {""}})},
        {"index n, caret on line 2 of 5", Numbered(1, 5), 2, P::BelowCaretLine,
            Concat({Numbered(1, 2), kFragment, Numbered(3, 5), {""}})},
        {"index n, caret on the last line", Numbered(1, 5), 5, P::BelowCaretLine,
            Concat({Numbered(1, 5), kFragment, {""}})},
        {"index n, caret after the final line end", Numbered(1, 2), 3, P::BelowCaretLine,
            Concat({Numbered(1, 2), {""}, kFragment})},
        {"index n+1, caret on line 3 of 10", Numbered(1, 10), 3, P::BelowLineAfterCaret,
            Concat({Numbered(1, 4), kFragment, Numbered(5, 10), {""}})},
        {"index n+1, caret on the last line", Numbered(1, 10), 10, P::BelowLineAfterCaret,
            Concat({Numbered(1, 10), {""}, kFragment})},
        {"index n+1, empty editor", {}, 1, P::BelowLineAfterCaret, Concat({{"", ""}, kFragment})},
        {"index n+1, caret after the final line end", Numbered(1, 2), 3, P::BelowLineAfterCaret,
            Concat({Numbered(1, 2), {""}, kFragment})},
        {"index 1, caret on line 4", Numbered(1, 5), 4, P::BelowFirstLine,
            Concat({Numbered(1, 1), kFragment, Numbered(2, 5), {""}})},
        {"index 1, empty editor", {}, 1, P::BelowFirstLine, Concat({{""}, kFragment, {""}})},
        {"index 1, one line", Numbered(1, 1), 1, P::BelowFirstLine, Concat({Numbered(1, 1), kFragment, {""}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VectorLineBuffer buffer(c.lines, c.caretLine);
        InsertFragment(buffer, c.point, kFragment);
        EXPECT_EQ(buffer.Lines(), c.expected);
    }
}

TEST(TemplateInsertion, RepeatingInsertsAgain)
{
    VectorLineBuffer buffer(Numbered(1, 2), 1);
    InsertFragment(buffer, InsertionPoint::BelowCaretLine, kFragment);
    InsertFragment(buffer, InsertionPoint::BelowCaretLine, kFragment);
    EXPECT_EQ(buffer.Lines(), Concat({Numbered(1, 1), kFragment, kFragment, Numbered(2, 2), {"", ""}}));
}

TEST(TemplateInsertion, SumTemplateIntoAnEmptyEditor)
{
    const std::vector<std::string>& sum = FindFileTemplate(NewFileTemplate::Sum).lines;
    VectorLineBuffer buffer;
    InsertFragment(buffer, InsertionPoint::BelowCaretLine, sum);
    ASSERT_EQ(buffer.LineCount(), 19);
    EXPECT_EQ(buffer.Line(0), "");
    EXPECT_EQ(std::vector<std::string>(buffer.Lines().begin() + 1, buffer.Lines().begin() + 18), sum);
    EXPECT_EQ(buffer.Line(18), "");
}

} // namespace
} // namespace tolvik
