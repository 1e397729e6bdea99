// Highlighting and folding of texts that used to break the editor: thousands of nested blocks, and typing on a line
// hundreds of kilobytes long.
#include "editing/java_styler.h"
#include "editing/line_highlighter.h"
#include "editing/token_styles.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvik::testing {
namespace {

constexpr int kNesting = 10000; // the fold level number runs out at 3,071; the stack ran out at about 4,300

struct DeepText {
    const char* name;
    std::string text;
};

std::vector<DeepText> DeepTexts()
{
    std::string braces;
    std::string commentBlocks;
    for (int i = 0; i < kNesting; ++i) {
        braces += "{\n";
        // Each block opens with a comment over two lines: a fold of its own inside the block's.
        commentBlocks += "/* level " + std::to_string(i) + "\n*/ {\n";
    }
    for (int i = 0; i < kNesting; ++i) {
        braces += "}\n";
        commentBlocks += "}\n";
    }
    return {{"nested braces", braces}, {"nested blocks that open with a comment", commentBlocks}};
}

// The fold levels line-by-line highlighting gives, limited to the levels Scintilla holds.
std::vector<int> ExpectedFoldLevels(const std::string& text)
{
    std::vector<int> levels;
    std::vector<TokenSpan> spans;
    std::string styles;
    LineCarry carry;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const HighlightedLine line
            = HighlightLine(std::string_view(text).substr(start, end - start), carry, spans, styles);
        levels.push_back(std::min(wxSTC_FOLDLEVELBASE + line.foldDepth, JavaStyler::kDeepestFoldLevel)
            | (line.foldHeader ? wxSTC_FOLDLEVELHEADERFLAG : 0));
        carry = line.end;
        if (end == text.size())
            return levels;
        start = end + 1;
    }
}

// The first line whose fold level differs from the expected one, or -1.
int FirstWrongFoldLevel(SourceEditor& editor, const std::vector<int>& expected)
{
    if (editor.GetLineCount() != static_cast<int>(expected.size()))
        return 0;
    for (int line = 0; line < editor.GetLineCount(); ++line)
        if (editor.GetFoldLevel(line) != expected[static_cast<std::size_t>(line)])
            return line;
    return -1;
}

class EditorStylingTest : public MainWindowTest {
protected:
    void Restart(std::vector<std::string> args = {})
    {
        if (window) {
            window->Destroy();
            wxTheApp->Yield(true);
            window = nullptr;
        }
        Start(std::move(args));
    }
};

TEST_F(EditorStylingTest, DeeplyNestedTextIsStyledWithBoundedStackAndLimitedFoldLevels)
{
    for (const DeepText& deep : DeepTexts()) {
        SCOPED_TRACE(deep.name);
        Restart();
        Editor().LoadBytes(deep.text);
        // Bound last, this handler sees each request for styling before the styler does, the nested ones included;
        // their stack addresses show how deep the styling went.
        std::uintptr_t highest = 0;
        std::uintptr_t lowest = UINTPTR_MAX;
        int requests = 0;
        Editor().Bind(wxEVT_STC_STYLENEEDED, [&](wxStyledTextEvent& event) {
            const char here = 0;
            highest = std::max(highest, reinterpret_cast<std::uintptr_t>(&here));
            lowest = std::min(lowest, reinterpret_cast<std::uintptr_t>(&here));
            ++requests;
            event.Skip();
        });
        Editor().Colourise(0, -1);
        ASSERT_GT(requests, 0);
        EXPECT_LT(highest - lowest, 256u * 1024) << "the styling recursed";
        EXPECT_EQ(Editor().GetEndStyled(), Editor().GetLength());

        EXPECT_EQ(FirstWrongFoldLevel(Editor(), ExpectedFoldLevels(deep.text)), -1);
        // A line deeper than Scintilla's levels go: the deepest level, still a fold header, no flag set by an overflow.
        const int deepest = Editor().GetFoldLevel(Editor().GetLineCount() / 2 - 2);
        EXPECT_EQ(deepest & wxSTC_FOLDLEVELNUMBERMASK, JavaStyler::kDeepestFoldLevel);
        EXPECT_TRUE(deepest & wxSTC_FOLDLEVELHEADERFLAG);
        EXPECT_FALSE(deepest & wxSTC_FOLDLEVELWHITEFLAG);
    }
}

TEST_F(EditorStylingTest, DeeplyNestedFileOpensShowsAndScrollsToTheEnd)
{
    for (const DeepText& deep : DeepTexts()) {
        SCOPED_TRACE(deep.name);
        const std::string file = workDir.Write("Deep.java", deep.text);
        Restart({file});
        ASSERT_TRUE(ShowAndFocus(*window)) << "the window did not show";
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &Editor(); })) << "the editor has no focus";
        ASSERT_EQ(Editor().Bytes(), deep.text);

        PressKeys("ctrl+End");
        const bool atEnd = WaitFor([&] {
            SourceEditor& editor = Editor();
            return editor.GetCurrentPos() == editor.GetLength()
                && editor.GetFirstVisibleLine() + editor.LinesOnScreen() >= editor.GetLineCount()
                && editor.GetEndStyled() == editor.GetLength();
        });
        ASSERT_TRUE(atEnd) << "Ctrl+End did not show the styled end of the text; caret at " << Editor().GetCurrentPos()
                           << " of " << Editor().GetLength();
        EXPECT_TRUE(window->IsShownOnScreen());
        EXPECT_EQ(FirstWrongFoldLevel(Editor(), ExpectedFoldLevels(deep.text)), -1);
    }
}

// Short lines with multi-line comments around one long line: numbers and names, a long string with Cyrillic
// words, a block comment and a line comment.
std::string LongLineText()
{
    std::string line = "    int[] data = {";
    for (int i = 0; line.size() < 100000; ++i)
        line += std::to_string(i * 7919 % 100000) + ", value" + std::to_string(i % 97) + ", ";
    line += "0}; String text = \"";
    for (int i = 0; line.size() < 180000; ++i)
        line += "съешь же ещё этих мягких французских булок " + std::to_string(i) + " ";
    line += "\"; /* b c d";
    for (int i = 0; line.size() < 220000; ++i)
        line += " a comment that goes on and on";
    line += " */ int c; //";
    for (int i = 0; line.size() < 260000; ++i)
        line += " and a line comment";
    return "class Long {\n    /* a comment\n       over lines */\n    int a;\n" + line
        + "\n    int b;\n    /* another\n       comment */\n}\n";
}

// Whether the editor's styles and fold levels are those that styling `text` afresh gives.
// A line past the longest highlighted length is plain from the first character that starts there on.
::testing::AssertionResult StyledAfresh(SourceEditor& editor, const std::string& text)
{
    const wxMemoryBuffer styled = editor.GetStyledText(0, editor.GetLength());
    const auto* cells = static_cast<const unsigned char*>(styled.GetData());
    std::vector<bool> plain(text.size(), false);
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        std::size_t from = start + IncrementalStyling::kLongestHighlightedLine;
        while (from < end && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            ++from;
        for (std::size_t i = from; i < end; ++i)
            plain[i] = true;
    }
    for (const TokenSpan& span : TokenizeText(text)) {
        for (std::uint32_t i = span.start; i < span.start + span.length; ++i) {
            // Line ends are styled as the comment they are in, if any.
            const int style = cells[2 * i + 1];
            if (text[i] != '\n' && (plain[i] ? !IsPlainStyle(style) : KindOfStyle(style) != span.kind))
                return ::testing::AssertionFailure() << "wrong style at byte " << i;
        }
    }
    const int line = FirstWrongFoldLevel(editor, ExpectedFoldLevels(text));
    if (line >= 0)
        return ::testing::AssertionFailure() << "wrong fold level on line " << line;
    return ::testing::AssertionSuccess();
}

// Whether the lines on the screen have the styles that styling `text` afresh gives them.
::testing::AssertionResult ScreenStyledAfresh(SourceEditor& editor, const std::string& text)
{
    const int first = editor.PositionFromLine(editor.GetFirstVisibleLine());
    const int end = editor.GetLineEndPosition(
        std::min(editor.GetFirstVisibleLine() + editor.LinesOnScreen(), editor.GetLineCount() - 1));
    const wxMemoryBuffer styled = editor.GetStyledText(first, end);
    const auto* cells = static_cast<const unsigned char*>(styled.GetData());
    for (const TokenSpan& span : TokenizeText(text)) {
        for (std::uint32_t i = span.start; i < span.start + span.length; ++i) {
            if (static_cast<int>(i) >= first && static_cast<int>(i) < end && text[i] != '\n'
                && KindOfStyle(cells[2 * (i - first) + 1]) != span.kind)
                return ::testing::AssertionFailure()
                    << "wrong style at byte " << i << " of the screen from " << first << ": "
                    << static_cast<int>(cells[2 * (i - first) + 1]) << " for " << static_cast<int>(span.kind)
                    << " in \"" << text.substr(i - 20, 40) << "\" end styled " << editor.GetEndStyled();
        }
    }
    return ::testing::AssertionSuccess();
}

// While idle time is held back, only what a command itself styles is styled.
class NoIdleStyling {
public:
    NoIdleStyling() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
    ~NoIdleStyling() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
    NoIdleStyling(const NoIdleStyling&) = delete;
    NoIdleStyling& operator=(const NoIdleStyling&) = delete;
};

// A jump to the end of a large file before the styling ahead has got there styles the screen alone, a doc comment
// open at the screen's top included; typing there styles what was typed; folding styles everything; and once the
// styling ahead has gone through, all of it is as styling the whole text afresh gives it.
TEST_F(EditorStylingTest, AJumpFarAheadStylesTheScreenAloneAndTheRestCatchesUp)
{
    std::string text;
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += "/** Class " + std::to_string(i)
            + " with \"quotes\" and 'x' in a doc comment\n * over lines */\nclass C" + std::to_string(i)
            + " {\n    int a = " + std::to_string(i) + "; String s = \"text\"; // note\n}\n";
    text += "/**\n";
    for (int i = 0; i < 150; ++i)
        text += " * a long doc comment at the end, line " + std::to_string(i) + " class if while\n";
    text += " */\nclass Last {\n    void run() {\n    }\n}\n";
    const std::string file = workDir.Write("Big.java", text);
    Restart({file});
    ASSERT_TRUE(ShowAndFocus(*window)) << "the window did not show";
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &Editor(); })) << "the editor has no focus";
    {
        NoIdleStyling noIdle;
        PressKeys("ctrl+End");
        ASSERT_TRUE(WaitFor([&] {
            return Editor().GetCurrentPos() == Editor().GetLength() && ScreenStyledAfresh(Editor(), text);
        })) << ScreenStyledAfresh(Editor(), text).message();
        EXPECT_LT(Editor().GetEndStyled(), Editor().PositionFromLine(Editor().GetFirstVisibleLine()))
            << "more than the screen was styled";

        PressKeys("Up Up Up End");
        TypeText(" int b;");
        const std::size_t typedAt = text.rfind("run() {") + 7;
        text.insert(typedAt, " int b;");
        ASSERT_TRUE(WaitFor([&] { return Editor().Bytes() == text && ScreenStyledAfresh(Editor(), text); }))
            << ScreenStyledAfresh(Editor(), text).message();

        Editor().FoldToLevel(0);
        EXPECT_EQ(FirstWrongFoldLevel(Editor(), ExpectedFoldLevels(text)), -1);
    }
    ASSERT_TRUE(WaitFor([&] { return Editor().GetEndStyled() == Editor().GetLength(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(StyledAfresh(Editor(), text));
}

// A letter typed at the top of a styled file, then a jump down before the window repainted: the screen's styles are
// still right for the carries its lines had, however far above the comment that covers them began; the styling
// ahead then finds the letter changed nothing below it, and no line may be left with styles guessed afresh.
TEST_F(EditorStylingTest, AJumpAfterAnEditAboveKeepsTheScreenStylesItHad)
{
    std::string text;
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += "class C" + std::to_string(i) + " {\n    int a = " + std::to_string(i) + "; // note\n}\n";
    text += "/*\n";
    for (int i = 0; i < 400; ++i)
        text += " * a comment of many lines, line " + std::to_string(i) + " class if while \"x\"\n";
    text += " */\nclass Last {\n}\n";
    const std::string file = workDir.Write("Commented.java", text);
    Restart({file});
    ASSERT_TRUE(ShowAndFocus(*window)) << "the window did not show";
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &Editor(); })) << "the editor has no focus";
    ASSERT_TRUE(WaitFor([&] { return Editor().GetEndStyled() == Editor().GetLength(); }, std::chrono::seconds(60)));
    PressKeys("ctrl+End");
    ASSERT_TRUE(WaitFor([&] { return Editor().GetCurrentPos() == Editor().GetLength(); }));
    {
        NoIdleStyling noIdle;
        // The letter goes in off the screen, as a key typed before the jump's repaint.
        Editor().InsertText(6, "x");
        text.insert(6, "x");
        ASSERT_LT(Editor().GetEndStyled(), 100);
        const int topBefore = Editor().GetFirstVisibleLine();
        PressKeys("Page_Up");
        ASSERT_TRUE(WaitFor([&] { return Editor().GetFirstVisibleLine() < topBefore; }));
        ASSERT_TRUE(WaitFor([&] { return ScreenStyledAfresh(Editor(), text); }))
            << ScreenStyledAfresh(Editor(), text).message();
    }
    ASSERT_TRUE(WaitFor([&] { return Editor().GetEndStyled() == Editor().GetLength(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(StyledAfresh(Editor(), text));

    // Now the styler's own styles end inside the screen the jump shows: the lines above their end get guessed
    // styles, and the styling ahead must go through those again.
    int paints = 0;
    Editor().Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    {
        NoIdleStyling noIdle;
        Editor().InsertText(0, "\n"); // a line added: the styler no longer trusts the styles after it
        text.insert(0, "\n");
        const int ownStylesEnd = Editor().PositionFromLine(Editor().GetLineCount() - 20);
        Editor().Colourise(0, ownStylesEnd);
        Editor().InsertText(8, "y");
        text.insert(8, "y");
        PressKeys("ctrl+End");
        ASSERT_TRUE(WaitFor([&] { return Editor().GetCurrentPos() == Editor().GetLength(); }));
        ASSERT_LT(Editor().PositionFromLine(Editor().GetFirstVisibleLine()), ownStylesEnd);
        const int paintsBefore = paints;
        Editor().Refresh();
        ASSERT_TRUE(WaitFor([&] { return paints > paintsBefore; }));
    }
    ASSERT_TRUE(WaitFor([&] { return Editor().GetEndStyled() == Editor().GetLength(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(StyledAfresh(Editor(), text));
}

// What an edit does: `erase` bytes removed and `insert` put in at `offset` bytes after the first `marker`.
struct Edit {
    const char* marker;
    int offset;
    int erase;
    std::string insert;
};

// Typing restyles only what it changed, on a long line and on the lines after it; whatever the typing did, the
// styles and fold levels must come out as styling the whole text afresh gives them.
TEST_F(EditorStylingTest, EditsOnAndAroundALongLineGiveTheStylesOfAFreshStyling)
{
    Start();
    std::string expected = LongLineText();
    Editor().LoadBytes(expected);
    Editor().Colourise(0, -1);
    const char* const longLine = "int[] data"; // after the long line's first four blanks
    const struct {
        const char* what;
        std::vector<Edit> edits; // none: the last step undone
        // The styling stops at this marker, as a repaint stops at the window's end; null: at the text's end.
        const char* styleUpTo;
    } steps[] = {
        {"a letter at the start of the long line", {{longLine, -4, 0, "x"}}, nullptr},
        {"another letter after it", {{longLine, -4, 0, "y"}}, nullptr},
        {"a comment opened at the start, closed in the middle", {{longLine, -6, 0, "/*"}}, nullptr},
        {"that comment removed", {{longLine, -8, 2, ""}}, nullptr},
        {"the middle comment's start removed", {{"/* b c d", 0, 2, ""}}, nullptr},
        {"and put back", {{" b c d", 0, 0, "/*"}}, nullptr},
        {"a letter inside the long string", {{"булок 300 ", 0, 0, "Ж"}}, nullptr},
        {"two edits before one styling", {{"value50, ", 0, 0, "Q"}, {longLine, 3, 0, "R"}}, nullptr},
        {"a quote opened in the long line", {{"intR[] data", 3, 1, "\""}}, nullptr},
        {"a line break inside the long line", {{"value13, ", 0, 0, "\n"}}, nullptr},
        {"undone", {}, nullptr},
        {"a line break before a multi-line comment", {{"class Long {", 12, 0, "\n"}}, nullptr},
        {"the lines joined again", {{"class Long {", 12, 1, ""}}, nullptr},
        {"a comment opened above the long line, styled up to there", {{"int a;", 0, 0, "/*"}}, "int a;"},
        {"a letter on the first line", {{"class", 0, 0, "z"}}, nullptr},
        {"the comment above removed", {{"/*int a;", 0, 2, ""}}, nullptr},
    };
    std::string beforeStep = expected;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.edits.empty()) {
            Editor().Undo();
            expected = beforeStep;
        } else {
            beforeStep = expected;
            for (const Edit& edit : step.edits) {
                const std::size_t marker = expected.find(edit.marker);
                ASSERT_NE(marker, std::string::npos) << edit.marker;
                const int at = static_cast<int>(marker) + edit.offset;
                if (edit.erase > 0)
                    Editor().DeleteRange(at, edit.erase);
                if (!edit.insert.empty()) {
                    Editor().GotoPos(at);
                    Editor().AddText(wxString::FromUTF8(edit.insert)); // as a key press puts text in
                }
                expected.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(edit.erase), edit.insert);
            }
        }
        ASSERT_EQ(Editor().Bytes(), expected);
        // Styled from where Scintilla knows the styles to be stale, as a repaint asks for it.
        Editor().Colourise(Editor().GetEndStyled(),
            step.styleUpTo ? static_cast<int>(expected.find(step.styleUpTo)) : Editor().GetLength());
        if (step.styleUpTo)
            continue;

        ASSERT_TRUE(StyledAfresh(Editor(), expected));
    }

    // Another file of the same length opened, with the long line first: none of the old styles may be taken for the
    // new text's.
    std::size_t longStart = 0;
    for (std::size_t start = 0, end = 0; start < expected.size(); start = end + 1) {
        end = expected.find('\n', start);
        if (end - start > 4096)
            longStart = start;
    }
    expected = expected.substr(longStart) + expected.substr(0, longStart);
    Editor().LoadBytes(expected);
    Editor().Colourise(Editor().GetEndStyled(), Editor().GetLength());
    EXPECT_TRUE(StyledAfresh(Editor(), expected));

    // Apart from blanks, no run of one style on a line is too long for Scintilla to keep its width.
    const wxMemoryBuffer styled = Editor().GetStyledText(0, Editor().GetLength());
    const auto* cells = static_cast<const unsigned char*>(styled.GetData());
    std::size_t longestRun = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char style = cells[2 * i + 1];
        run = i > 0 && style == cells[2 * i - 1] && expected[i - 1] != '\n' ? run + 1 : 1;
        if (KindOfStyle(style) != TokenKind::Space && expected[i] != '\n')
            longestRun = std::max(longestRun, run);
    }
    EXPECT_LT(longestRun, 30u);
}

} // namespace
} // namespace tolvik::testing
