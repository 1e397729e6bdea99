// The incremental styling keeps track of what is styled; whatever order the text is styled in and whatever edits come
// between, it must end with exactly the styles and fold levels that styling the whole text at once gives.
#include "editing/incremental_styling.h"
#include "editing/java_tokenizer.h"
#include "editing/line_highlighter.h"
#include "editing/token_styles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tolvik {
namespace {

// A text with styles and fold levels kept as a Scintilla control keeps them: an edit moves the styles and fold
// levels after it, gives inserted bytes style 0 and lowers the styled end to the edit. Edits go through Insert and
// Erase, which tell the styling as the control's modification events would.
class BufferDocument : public StyledDocument {
public:
    explicit BufferDocument(std::string text)
        : text_(std::move(text))
        , styles_(text_.size(), '\0')
    {
        FindLines();
        levels_.assign(lineStarts_.size(), kFoldLevelBase);
    }

    int Length() const override { return static_cast<int>(text_.size()); }
    int LineCount() const override { return static_cast<int>(lineStarts_.size()); }
    int LineStart(int line) const override { return lineStarts_[static_cast<std::size_t>(line)]; }
    int LineOf(int position) const override
    {
        return static_cast<int>(
                   std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position) - lineStarts_.begin())
            - 1;
    }
    const char* Bytes(int start, int) override { return text_.data() + start; }
    int StyleAt(int position) const override { return styles_[static_cast<std::size_t>(position)]; }
    int StyledEnd() const override { return styledEnd_; }
    void SetStyles(int start, std::string_view styles) override
    {
        styles_.replace(static_cast<std::size_t>(start), styles.size(), styles);
        styledEnd_ = start + static_cast<int>(styles.size());
    }
    int FoldLevel(int line) const override { return levels_[static_cast<std::size_t>(line)]; }
    void SetFoldLevel(int line, int level) override { levels_[static_cast<std::size_t>(line)] = level; }

    void Insert(IncrementalStyling& styling, int position, const std::string& bytes)
    {
        const auto newLines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
        const auto firstNew = static_cast<std::size_t>(LineOf(position)) + 1;
        // A new line takes the fold level of the line it is put before, as Scintilla's do.
        const int level = firstNew < levels_.size() ? levels_[firstNew] : kFoldLevelBase;
        levels_.insert(
            levels_.begin() + static_cast<std::ptrdiff_t>(firstNew), static_cast<std::size_t>(newLines), level);
        text_.insert(static_cast<std::size_t>(position), bytes);
        styles_.insert(static_cast<std::size_t>(position), bytes.size(), '\0');
        Changed(styling, true, position, static_cast<int>(bytes.size()), newLines);
    }

    void Erase(IncrementalStyling& styling, int position, int length)
    {
        const auto from = text_.begin() + position;
        const auto goneLines = static_cast<int>(std::count(from, from + length, '\n'));
        const auto firstGone = static_cast<std::ptrdiff_t>(LineOf(position)) + 1;
        levels_.erase(levels_.begin() + firstGone, levels_.begin() + firstGone + goneLines);
        text_.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        styles_.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        Changed(styling, false, position, length, -goneLines);
    }

    const std::string& Text() const { return text_; }
    const std::string& Styles() const { return styles_; }
    const std::vector<int>& Levels() const { return levels_; }

private:
    void FindLines()
    {
        lineStarts_.assign(1, 0);
        for (std::size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == '\n')
                lineStarts_.push_back(static_cast<int>(i + 1));
    }

    void Changed(IncrementalStyling& styling, bool inserted, int position, int length, int linesAdded)
    {
        FindLines();
        styledEnd_ = std::min(styledEnd_, position);
        styling.TextChanged(inserted, position, length, linesAdded);
    }

    std::string text_;
    std::string styles_;
    std::vector<int> levels_;
    std::vector<int> lineStarts_;
    int styledEnd_ = 0;
};

// A document with its styling, the text loaded as the editor loads a file.
struct Styled {
    explicit Styled(const std::string& text)
        : document(text)
        , styling(document)
    {
        styling.TextReplaced();
    }
    void StyleToEnd() { styling.StyleUpTo(document.Length()); }

    BufferDocument document;
    IncrementalStyling styling;
};

// Whether `document` holds the styles and fold levels that styling its whole text at once gives.
::testing::AssertionResult StyledAsWhole(const BufferDocument& document)
{
    Styled whole(document.Text());
    whole.StyleToEnd();
    if (document.StyledEnd() != document.Length())
        return ::testing::AssertionFailure() << "styled up to " << document.StyledEnd() << " of " << document.Length();
    const auto& expected = whole.document.Styles();
    const auto& actual = document.Styles();
    const auto byte = std::mismatch(expected.begin(), expected.end(), actual.begin()).first - expected.begin();
    if (byte < static_cast<std::ptrdiff_t>(expected.size()))
        return ::testing::AssertionFailure()
            << "style " << static_cast<int>(actual[byte]) << " instead of " << static_cast<int>(expected[byte])
            << " at byte " << byte << " in \"" << document.Text().substr(std::max<std::ptrdiff_t>(byte - 10, 0), 20)
            << "\"";
    const auto& levels = whole.document.Levels();
    const auto line = std::mismatch(levels.begin(), levels.end(), document.Levels().begin()).first - levels.begin();
    if (line < static_cast<std::ptrdiff_t>(levels.size()))
        return ::testing::AssertionFailure()
            << "fold level " << document.Levels()[line] << " instead of " << levels[line] << " on line " << line;
    return ::testing::AssertionSuccess();
}

// Styling the whole text at once gives the kinds the tokenizer gives the whole text, line ends aside.
TEST(IncrementalStyling, TheWholeTextStyledAtOnceHasTheTokenizersKinds)
{
    const std::string text = "/** doc\n * more */\nclass A {\n    String s = \"\"\"\n        block\n        \"\"\";\n"
                             "    /* open\n    { */ int x = 0x1F; // end\n    @Override char c = 'c';\n}\n";
    Styled whole(text);
    whole.StyleToEnd();
    for (const TokenSpan& span : TokenizeText(text)) {
        for (std::uint32_t i = span.start; i < span.start + span.length; ++i) {
            if (text[i] != '\n') {
                EXPECT_EQ(KindOfStyle(whole.document.Styles()[i]), span.kind) << "at byte " << i;
            }
        }
    }
}

std::string ManyLines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

// Lines over the long-line length, where only the part an edit changed is restyled.
std::string LongLine()
{
    std::string line = "    int[] data = {";
    for (int i = 0; line.size() < 3 * IncrementalStyling::kLongLine; ++i)
        line += std::to_string(i * 7919 % 1000) + ", value" + std::to_string(i % 97) + ", ";
    line += "0}; String text = \"";
    while (line.size() < 5 * IncrementalStyling::kLongLine)
        line += "съешь же ещё этих мягких французских булок ";
    return line + "\"; int end;\n";
}

// A line of generated code past the longest highlighted length: declarations one after another, ending with `tail`.
std::string OverlongLine(std::size_t bytes, const std::string& tail)
{
    std::string line = "class OneLine {";
    for (int i = 0; line.size() < bytes; ++i)
        line += " int v" + std::to_string(i) + " = " + std::to_string(i) + ";";
    return line + tail;
}

const std::string kCode = "class A {\n    int a;\n    String s = \"x\";\n    void f() {\n        a++;\n    }\n}\n";

TEST(IncrementalStyling, StyledInPiecesGivesTheStylesOfTheWhole)
{
    const std::string texts[] = {
        "",
        "x",
        "\n\n\n",
        kCode,
        "/* a comment\n   over lines\n   { still\n*/ int after;\n",
        "String t = \"\"\"\n    a text block /* not a comment\n    \"\"\"; int b;\n",
        "class A { // no final line end\n  int a; }",
        "{\n{\n{\n}\n}\n}\n/**\n * doc\n */\n",
        kCode + LongLine() + kCode,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        for (const int step : {1, 2, 7}) {
            SCOPED_TRACE("lines at a time: " + std::to_string(step));
            Styled pieces(text);
            for (int line = 0; line < pieces.document.LineCount(); line += step)
                pieces.styling.StyleUpTo(pieces.document.LineStart(line));
            pieces.StyleToEnd();
            EXPECT_TRUE(StyledAsWhole(pieces.document));
        }
    }
}

// An edit: `erase` bytes removed and `insert` put in at `offset` bytes after the first `marker` (the text's end
// when the marker is empty).
struct Edit {
    std::string marker;
    int offset;
    int erase;
    std::string insert;
};

// When the styling runs between the edits.
enum class Between {
    Nothing, // all edits first, then one styling
    EditedLine, // up to the edited line, as a repaint of the lines around the caret
    Everything, // to the end after each edit, each time checked against the whole
};

void Apply(Styled& styled, const Edit& edit, Between between)
{
    const std::string& text = styled.document.Text();
    const std::size_t found = edit.marker.empty() ? text.size() : text.find(edit.marker);
    ASSERT_NE(found, std::string::npos) << edit.marker;
    const int position = static_cast<int>(found) + edit.offset;
    if (edit.erase > 0)
        styled.document.Erase(styled.styling, position, edit.erase);
    if (!edit.insert.empty())
        styled.document.Insert(styled.styling, position, edit.insert);
    if (between == Between::EditedLine)
        styled.styling.StyleUpTo(position);
    if (between == Between::Everything) {
        styled.StyleToEnd();
        EXPECT_TRUE(StyledAsWhole(styled.document)) << "after an edit at \"" << edit.marker << "\"";
    }
}

TEST(IncrementalStyling, EditsGiveTheStylesOfTheWholeEditedText)
{
    const std::string farBelow = ManyLines(300, "    int x = 1; // a line far below\n");
    const struct {
        const char* what;
        std::string text;
        std::vector<Edit> edits;
    } cases[] = {
        {"a letter typed", kCode, {{"int a;", 5, 0, "b"}, {"int ab;", 6, 0, "c"}}},
        {"a line added and one joined", kCode, {{"int a;", 6, 0, "\n    int b;"}, {"int b;", 6, 1, ""}}},
        {"a block comment opened at a line start, then closed", kCode,
            {{"    int a", 0, 0, "/*"}, {"a++;", 4, 0, "*/"}}},
        {"a block comment opened, then its opening taken back", kCode, {{"    int a", 0, 0, "/*"}, {"/*", 0, 2, ""}}},
        {"a doc comment opened over lines", kCode, {{"    void", 0, 0, "/**\n"}}},
        {"a text block opened and closed", kCode, {{"String s = ", 11, 3, "\"\"\"\n"}, {"a++;", 4, 0, "\"\"\";"}}},
        {"a comment that covered lines closed early", "/* one\ntwo {\nthree\n*/ int a;\n" + farBelow,
            {{"two", 3, 0, " */"}}},
        {"a comment reopened far above", "/* top */\nclass A {\n" + farBelow + "}\n", {{"*/", 0, 2, ""}}},
        {"a comment reopened far above, then closed again", "/* top */\nclass A {\n" + farBelow + "}\n",
            {{"*/", 0, 2, ""}, {"class A", 0, 0, "*/"}}},
        {"a brace opened far above", "class A\n" + farBelow + "}\n", {{"class A", 7, 0, " {"}}},
        {"typing at the end of the last line", "int a;\nint b;", {{"", 0, 0, " /* c"}, {"", 0, 0, "\n*/ int d;"}}},
        {"the last line end deleted", kCode, {{"}\n", 1, 1, ""}}},
        {"the last line emptied", "int a;\nint b;", {{"int b;", 0, 6, ""}}},
        {"an empty text filled and emptied", "", {{"", 0, 0, kCode}, {"class", 0, static_cast<int>(kCode.size()), ""}}},
        {"everything deleted", kCode, {{"class", 0, static_cast<int>(kCode.size()), ""}}},
        {"a long line edited inside its string", kCode + LongLine() + kCode, {{"съешь", 0, 0, "ёж "}}},
        {"a long line edited in its numbers", kCode + LongLine() + kCode, {{"value5,", 5, 1, "55"}}},
        {"a comment opened inside a long line", kCode + LongLine() + kCode,
            {{"value7,", 0, 0, "/* "}, {"}; String", 0, 0, "*/"}}},
        {"a long line's string closed early", kCode + LongLine() + kCode, {{"съешь", 0, 0, "\" + \""}}},
        {"a line end typed in a long line", kCode + LongLine() + kCode, {{"0}; String", 3, 0, "\n"}}},
        {"a letter typed at the start of a line past the highlighted length",
            kCode + OverlongLine(40000, " }\n") + kCode, {{"class OneLine", 0, 0, "x"}, {"xclass", 0, 1, ""}}},
        {"a letter typed in the plain rest", kCode + OverlongLine(40000, " }\n") + kCode,
            {{"int v2000 ", 4, 0, "x"}, {"int v2100 ", 4, 0, "\xd1\x8f"}}},
        {"a comment opened in the plain rest, then closed", kCode + OverlongLine(40000, " }\n") + kCode,
            {{"int v2000 ", 0, 0, "/*"}, {"int v2100 ", 0, 0, "*/"}}},
        {"a line shortened below the highlighted length and grown again",
            kCode + OverlongLine(IncrementalStyling::kLongestHighlightedLine + 100, " }\n") + kCode,
            {{"int v10 ", 0, 200, ""}, {"int v200 ", 0, 0, std::string(300, 'y')}}},
        {"a line end typed in the plain rest", kCode + OverlongLine(40000, " }\n") + kCode,
            {{"int v2000 ", 0, 0, "\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Between between : {Between::Nothing, Between::EditedLine, Between::Everything}) {
            SCOPED_TRACE("styled between the edits: " + std::to_string(static_cast<int>(between)));
            Styled styled(c.text);
            styled.StyleToEnd();
            for (const Edit& edit : c.edits)
                Apply(styled, edit, between);
            styled.StyleToEnd();
            EXPECT_TRUE(StyledAsWhole(styled.document));
        }
    }
}

// A screen far beyond the styled text is styled alone, from a carry guessed from the lines above it: a comment open
// at its top is found. The styled end stays where it was, and the styling ahead then gives the styles of the whole.
TEST(IncrementalStyling, AScreenStyledAloneGetsTheStylesOfTheWholeAndTheRestCatchesUp)
{
    std::string text;
    while (text.size() < IncrementalStyling::kScreenAloneDistance)
        text += "class C { int a; }\n";
    text += "/**\n" + ManyLines(50, " * a doc comment over the screen's top, class if while\n") + " */\n" + kCode;
    Styled styled(text);
    BufferDocument& document = styled.document;
    const int lastLine = document.LineCount() - 1;
    const int firstShown = lastLine - 40;
    ASSERT_TRUE(styled.styling.StyleScreenAlone(document.Length(), firstShown, lastLine));
    EXPECT_EQ(document.StyledEnd(), 0);

    Styled whole(text);
    whole.StyleToEnd();
    const auto screen = static_cast<std::size_t>(document.LineStart(firstShown));
    EXPECT_EQ(document.Styles().substr(screen), whole.document.Styles().substr(screen));

    // Not alone: a request that does not come from painting the screen, or a screen near the styled text.
    EXPECT_FALSE(styled.styling.StyleScreenAlone(document.LineStart(10), firstShown, lastLine));
    styled.styling.StyleUpTo(document.LineStart(firstShown - 30));
    EXPECT_FALSE(styled.styling.StyleScreenAlone(document.Length(), firstShown, lastLine));

    styled.StyleToEnd();
    EXPECT_TRUE(StyledAsWhole(document));
}

// A line past the longest highlighted length is highlighted up to there and plain after it, without looking at its
// tokens there, yet it leaves the lines after it what it leaves open: a comment, a text block, braces. Lines up to the
// length keep the tokenizer's kinds everywhere.
TEST(IncrementalStyling, ALinePastTheHighlightedLengthIsPlainAfterItAndLeavesTheLinesAfterItsState)
{
    constexpr int kLongest = IncrementalStyling::kLongestHighlightedLine;
    const std::string next = "int after; */ int more;\n";
    const struct {
        const char* what;
        std::string line;
        bool plain;
    } cases[] = {
        {"1 MiB, ending inside a block comment", OverlongLine(1 << 20, " /* open\n"), true},
        {"ending inside a doc comment", OverlongLine(40000, " /** open\n"), true},
        {"ending inside a text block", OverlongLine(40000, " String s = \"\"\"\n"), true},
        {"opening two blocks and closing one", OverlongLine(40000, " void f() { {\n"), true},
        {"closing the comment it opened at its start", "/*" + OverlongLine(40000, " */\n"), true},
        {"Cyrillic across the length", std::string(kLongest - 2, ' ') + "\"\xd1\x8f\xd1\x8f\" /*\n", true},
        {"of the longest highlighted length", OverlongLine(kLongest, "").substr(0, kLongest - 3) + " /*\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.line + next + kCode;
        Styled styled(text);
        styled.StyleToEnd();
        const std::string& styles = styled.document.Styles();
        const std::size_t lineLength = c.line.size() - 1;
        ASSERT_EQ(lineLength > static_cast<std::size_t>(kLongest), c.plain);

        // The line: the tokenizer's kinds up to the length, plain after it from the first character there on.
        const std::vector<TokenSpan> spans = TokenizeText(text);
        std::size_t highlightedEnd = std::min<std::size_t>(lineLength, kLongest);
        while (highlightedEnd < lineLength && (static_cast<unsigned char>(text[highlightedEnd]) & 0xC0) == 0x80)
            ++highlightedEnd;
        for (const TokenSpan& span : spans) {
            for (std::size_t i = span.start; i < std::min<std::size_t>(span.start + span.length, highlightedEnd); ++i)
                ASSERT_EQ(KindOfStyle(styles[i]), span.kind) << "at byte " << i;
        }
        for (std::size_t i = highlightedEnd; i < lineLength; ++i)
            ASSERT_TRUE(IsPlainStyle(static_cast<unsigned char>(styles[i]))) << "at byte " << i;

        // The lines after it: as the tokenizer gives them for the whole text, fold levels as line by line.
        for (const TokenSpan& span : spans) {
            for (std::size_t i = std::max<std::size_t>(span.start, c.line.size()); i < span.start + span.length; ++i) {
                if (text[i] != '\n') {
                    ASSERT_EQ(KindOfStyle(styles[i]), span.kind) << "at byte " << i << " after the line";
                }
            }
        }
        EXPECT_TRUE(StyledAsWhole(styled.document));
        std::vector<TokenSpan> scratch;
        std::string kinds;
        LineCarry carry;
        for (int line = 0; line < styled.document.LineCount(); ++line) {
            const int start = styled.document.LineStart(line);
            const int end = line + 1 < styled.document.LineCount() ? styled.document.LineStart(line + 1) - 1
                                                                   : styled.document.Length();
            const HighlightedLine expected
                = HighlightLine(std::string_view(text).substr(start, end - start), carry, scratch, kinds);
            const int level = std::min(kFoldLevelBase + expected.foldDepth, IncrementalStyling::kDeepestFoldLevel)
                | (expected.foldHeader ? kFoldLevelHeaderFlag : 0);
            EXPECT_EQ(styled.document.Levels()[static_cast<std::size_t>(line)], level) << "line " << line;
            carry = expected.end;
        }
    }
}

} // namespace
} // namespace tolvik
