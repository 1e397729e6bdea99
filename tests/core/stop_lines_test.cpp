// The stop-on-close lines: where they go for every caret position.
#include "running/stop_lines.h"
#include "support/line_lists.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// The three lines expected after the caret's line, each indented by four spaces: a marker comment,
// then a Scanner on System.in whose nextLine call reads one line of input.
const std::vector<std::string> kStop
    = {"    //остановка закрытия окна", "    Scanner s = new Scanner(System.in);", "    s.nextLine();"};

using testing::Concat;
using testing::Numbered;

TEST(StopLines, InsertedBelowTheCaretLine)
{
    const std::vector<std::string> import = {"import java.util.Scanner;"};
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int caretLine;
        std::vector<std::string> expected;
    } cases[] = {
        {"caret on line 5 of 10", Numbered(1, 10), 5, Concat({import, Numbered(1, 5), kStop, Numbered(6, 10), {""}})},
        {"caret on the last line", Numbered(1, 3), 3, Concat({import, Numbered(1, 3), kStop, {""}})},
        {"caret on the first line", Numbered(1, 2), 1, Concat({import, Numbered(1, 1), kStop, Numbered(2, 2), {""}})},
        {"empty editor", {}, 1, Concat({import, {""}, kStop})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VectorLineBuffer buffer(c.lines, c.caretLine);
        InsertStopLines(buffer);
        EXPECT_EQ(buffer.Lines(), c.expected);
    }

    // No check for earlier stop lines is expected: a second call adds the import and the stop
    // lines once more.
    VectorLineBuffer twice(Numbered(1, 2), 2);
    InsertStopLines(twice);
    InsertStopLines(twice);
    EXPECT_EQ(std::count(twice.Lines().begin(), twice.Lines().end(), import[0]), 2);
    EXPECT_EQ(std::count(twice.Lines().begin(), twice.Lines().end(), kStop[2]), 2);
}

} // namespace
} // namespace tolvik
