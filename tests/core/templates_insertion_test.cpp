// The common insertion steps of templates and snippets: where the lines go for every caret position.
#include "support/line_lists.h"
#include "templates/file_templates.h"
#include "templates/line_insertion.h"
#include "templates/snippets.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// Leading, trailing and all-blank lines show that the fragment's lines are inserted without
// trimming.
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

// Nothing is merged: each call adds the fragment and another empty line, so the text ends with two
// empty lines.
TEST(TemplateInsertion, RepeatingInsertsAgain)
{
    VectorLineBuffer buffer(Numbered(1, 2), 1);
    InsertFragment(buffer, InsertionPoint::BelowCaretLine, kFragment);
    InsertFragment(buffer, InsertionPoint::BelowCaretLine, kFragment);
    EXPECT_EQ(buffer.Lines(), Concat({Numbered(1, 1), kFragment, kFragment, Numbered(2, 2), {"", ""}}));
}

// The Sum template has 17 lines; in an empty editor the existing empty line stays at index 0 and
// the appended one lands at index 18, 1 + 17 + 1 = 19 lines.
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

// As the cases expect, the smallest indentation among lines with text is removed and `indentation`
// spaces are added, TABs first widened to four columns: "\ta" and "\t\tb" have 4 and 8, minus 4
// plus 1 gives 1 and 5 spaces. An empty or all-blank line does not lower the minimum and becomes
// just the new indentation.
TEST(TemplateInsertion, IndentFragmentKeepsTheLinesRelativeIndentation)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int indentation;
        std::vector<std::string> expected;
    } cases[] = {
        {"to the left edge", {"    a;", "      b; ", "   "}, 0, {"a;", "  b; ", ""}},
        {"one level in", {"if(x){", "    y;", "}"}, 4, {"    if(x){", "        y;", "    }"}},
        {"three blanks", {"  main(){ }", "   "}, 3, {"   main(){ }", "   "}},
        {"an empty line takes the indentation", {"a", "", "b"}, 2, {"  a", "  ", "  b"}},
        {"tabs become spaces", {"\ta", "\t\tb"}, 1, {" a", "     b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IndentFragment(c.lines, c.indentation, 4), c.expected);
    }
}

// The caret of each fragment: where its table says, after the fragment is indented for the place it goes to.
TEST(TemplateInsertion, SnippetCaretGoesWhereThePupilTypesNext)
{
    const std::vector<std::string> method = {"class A {", "    void m() {", "    }", "}"};
    const struct {
        SnippetId id;
        int caretLine; // from 1, in `method`
        int line; // the caret's line in the result, from 0
        std::string beforeCaret; // that line up to the caret
        std::string selected;
    } cases[] = {
        {SnippetId::PrintLine, 2, 2, "        System.out.println(\"", "Шаблон программы!"},
        {SnippetId::MainMethod, 1, 1, "    public static void main(String[] args){", ""},
        {SnippetId::ClassBlock, 4, 4, "public class ", "first"}, {SnippetId::MultiLineComment, 2, 4, "    ", ""},
        {SnippetId::ScannerInput, 2, 3, "        ", ""}, {SnippetId::If, 2, 6, "        }", ""},
        {SnippetId::NewArray, 1, 3, "        ", ""}, // below the line after the caret's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeCaret);
        VectorLineBuffer buffer(method, c.caretLine);
        const SnippetPlacement placement = InsertSnippetLines(buffer, FindSnippet(c.id), 4, 4);
        ASSERT_TRUE(placement.caret);
        EXPECT_EQ(placement.caret->line, c.line);
        const std::string line = buffer.Line(placement.caret->line);
        EXPECT_EQ(line.substr(0, static_cast<size_t>(placement.caret->column)), c.beforeCaret);
        EXPECT_EQ(line.substr(static_cast<size_t>(placement.caret->column),
                      static_cast<size_t>(placement.caret->selectedBytes)),
            c.selected);
    }
    // The import lines stay at the left edge and leave the caret to the pupil's text.
    VectorLineBuffer buffer(method, 3);
    // The import goes below the first line with no indentation although the caret's line is
    // indented; with no caret, firstLine and lineCount report the two inserted lines starting at
    // index 1.
    const SnippetPlacement placement = InsertSnippetLines(buffer, FindSnippet(SnippetId::ImportScanner), 4, 4);
    EXPECT_FALSE(placement.caret);
    EXPECT_EQ(placement.firstLine, 1);
    EXPECT_EQ(placement.lineCount, 2);
    EXPECT_EQ(buffer.Line(1), "import java.util.Scanner;");
}

// Every caret place of the table names text its fragment has, so no entry falls back to a line's end by mistake.
TEST(TemplateInsertion, EverySnippetCaretPlaceIsInItsFragment)
{
    // A negative line means the fragment's last line, an empty `after` means the line's end,
    // otherwise the caret follows the first occurrence of `after`; `selected` must be the text
    // right after the caret.
    for (const Snippet& snippet : Snippets()) {
        if (!snippet.caret)
            continue;
        const CaretPlace& place = *snippet.caret;
        SCOPED_TRACE(snippet.lines.front());
        // Stops before indexing past the fragment when a caret line is out of range.
        ASSERT_LT(place.line, static_cast<int>(snippet.lines.size()));
        const std::string& line
            = place.line < 0 ? snippet.lines.back() : snippet.lines[static_cast<size_t>(place.line)];
        const size_t found = place.after.empty() ? line.size() : line.find(place.after);
        ASSERT_NE(found, std::string::npos);
        const size_t caret = place.after.empty() ? found : found + place.after.size();
        EXPECT_EQ(line.compare(caret, place.selected.size(), place.selected), 0);
    }
}

} // namespace
} // namespace tolvik
