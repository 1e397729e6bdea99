// The source editor: its line list, change bar, trailing blanks, key map, editing and zoom commands.
#include "editing/brace_matching.h"
#include "editing/editor_keymap.h"
#include "editing/java_tokenizer.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"

#include <gdk/gdkkeysyms.h>

namespace tolvik::testing {
namespace {

// Fixture whose tests each start with the main window started and shown; its helpers type at the
// caret, force pending repaints and events through, and test a line's marker bits.
class EditorTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the window is started, and the window is shown so
        // painting and focus behave as in use.
        MainWindowTest::SetUp();
        Start();
        window->Show();
    }
    // AddText puts the text in at the caret and moves the caret past it, as typing does; the UTF-8
    // conversion keeps non-ASCII bytes intact.
    void Type(const std::string& text) { Editor().AddText(wxString::FromUTF8(text)); }
    void SettleUi()
    {
        // Refresh then Update repaints at once, and Yield(true) runs the events still queued, so
        // work done on paint or idle has happened before the next check.
        Editor().Refresh();
        Editor().Update();
        wxTheApp->Yield(true);
    }
    // MarkerGet returns one bit per marker number; marker 2, for example, is bit value 4.
    bool HasMarker(int line, int marker) { return (Editor().MarkerGet(line) & (1 << marker)) != 0; }
};

TEST_F(EditorTest, LineListFollowsTheFileLines)
{
    const struct {
        std::string text;
        int count;
    } cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb\n", 2}, {"a\n\n", 2}, {"\n", 1}};
    for (const auto& c : cases) {
        Editor().LoadBytes(c.text);
        EXPECT_EQ(Editor().Lines().LineCount(), c.count) << c.text;
    }

    Editor().LoadBytes("first\nsecond");
    // Byte 8 lies past "first\n" (6 bytes) and "se", so the caret is on the second line, which the
    // list numbers 2.
    Editor().GotoPos(8); // "se|cond"
    LineBuffer& lines = Editor().Lines();
    EXPECT_EQ(lines.CaretLineNumber(), 2);
    lines.AppendLine("  appended  ");
    lines.InsertLine(0, "zero ");
    // Appending puts a line end after "second", which had none, as well as after the new line.
    EXPECT_EQ(EditorText(), "zero \nfirst\nsecond\n  appended  \n");
    EXPECT_EQ(lines.Line(3), "  appended  ");
    EXPECT_EQ(lines.CaretLineNumber(), 2); // the caret stays on its line number
    SettleUi();
    EXPECT_EQ(lines.Line(0), "zero "); // text put in by commands keeps its blanks

    Editor().LoadBytes("");
    lines.InsertLine(0, "only");
    // A line inserted into an empty text still gets its own line end.
    EXPECT_EQ(EditorText(), "only\n");
}

TEST_F(EditorTest, ChangeBarTurnsGreenOnSave)
{
    const std::string file = workDir.Write("C.java", "a\nb\nc\n");
    ui.openAnswers = {file};
    window->OpenDocument();
    EXPECT_EQ(Editor().MarkerNext(0, (1 << SourceEditor::kChangedMarker) | (1 << SourceEditor::kSavedMarker)), -1);
    Editor().GotoLine(1);
    // GotoLine counts from 0, so the letter goes on the file's second line, and only that line is
    // marked.
    Type("x");
    EXPECT_TRUE(HasMarker(1, SourceEditor::kChangedMarker));
    EXPECT_FALSE(HasMarker(0, SourceEditor::kChangedMarker));
    // Saving writes the text and turns the line's changed marker into a saved one.
    window->SaveDocument();
    EXPECT_FALSE(HasMarker(1, SourceEditor::kChangedMarker));
    EXPECT_TRUE(HasMarker(1, SourceEditor::kSavedMarker));
    EXPECT_EQ(workDir.Read("C.java"), "a\nxb\nc\n");
    // A further edit on a saved line swaps its marker back to changed.
    Type("y");
    EXPECT_TRUE(HasMarker(1, SourceEditor::kChangedMarker));
    EXPECT_FALSE(HasMarker(1, SourceEditor::kSavedMarker));
}

TEST_F(EditorTest, TrailingBlanksOfATypedLineGoWhenTheCaretLeaves)
{
    Editor().LoadBytes("keep   \nline\n");
    Editor().GotoPos(Editor().GetLineEndPosition(1));
    Type("  ");
    SettleUi();
    EXPECT_EQ(Editor().Lines().Line(1), "line  "); // still on the line
    Editor().GotoLine(0);
    // Trimming may come on a later event, so each poll settles again before reading the line.
    ASSERT_TRUE(WaitFor([&] {
        SettleUi();
        return Editor().Lines().Line(1) == "line";
    }));
    EXPECT_EQ(Editor().Lines().Line(0), "keep   "); // not typed on: untouched
}

TEST_F(EditorTest, KeyMapActions)
{
    const struct {
        const char* name;
        unsigned key;
        int modifiers;
        std::string before; // "|" marks the caret
        std::string after;
    } cases[] = {
        {"Ctrl+Y deletes the line", GDK_KEY_y, kCtrl, "a\nb|b\nc\n", "a\n|c\n"},
        {"Ctrl+Shift+Y deletes to the line end", GDK_KEY_y, kCtrl | kShift, "a\nb|bb\nc\n", "a\nb|\nc\n"},
        {"Ctrl+T deletes the word", GDK_KEY_t, kCtrl, "int |value = 1;", "int |= 1;"},
        {"Ctrl+Backspace deletes the previous word", GDK_KEY_BackSpace, kCtrl, "int value| = 1;", "int | = 1;"},
        {"Ctrl+N inserts an empty line, caret stays", GDK_KEY_n, kCtrl, "ab|cd", "ab|\ncd"},
        {"Ctrl+M breaks the line", GDK_KEY_m, kCtrl, "ab|cd", "ab\n|cd"},
        {"Ctrl+I indents", GDK_KEY_i, kCtrl, "a|b\n", "    a|b\n"},
        {"Ctrl+U unindents", GDK_KEY_u, kCtrl, "      a|b\n", "  a|b\n"},
        {"Ctrl+Shift+B goes to the matching bracket", GDK_KEY_b, kCtrl | kShift, "f|(a(b)c);", "f(a(b)c|);"},
        {"Tab inserts spaces up to the next word above", GDK_KEY_Tab, 0, "int   value;\n|", "int   value;\n      |"},
        {"Ctrl+Home goes to the start", GDK_KEY_Home, kCtrl, "ab\nc|d", "|ab\ncd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "|" is cut out to give the text, and its index is the caret's byte offset: "ab|cd"
        // loads "abcd" with the caret at 2.
        const size_t caret = c.before.find('|');
        Editor().LoadBytes(c.before.substr(0, caret) + c.before.substr(caret + 1));
        Editor().GotoPos(static_cast<int>(caret));
        EXPECT_TRUE(RunKeyBinding(Editor(), c.key, c.modifiers));
        std::string after = EditorText();
        // The "|" is put back at the new caret, so one comparison checks both the text and where
        // the caret ended.
        after.insert(static_cast<size_t>(Editor().GetCurrentPos()), "|");
        EXPECT_EQ(after, c.after);
    }
    // A key with no binding reports false and changes nothing.
    EXPECT_FALSE(RunKeyBinding(Editor(), GDK_KEY_q, kCtrl));
}

TEST_F(EditorTest, BookmarksFoldsUndoAndSelectionModes)
{
    Editor().LoadBytes("class A {\n  void f() {\n    x();\n  }\n}\n");
    Editor().GotoLine(2);
    RunKeyBinding(Editor(), GDK_KEY_3, kCtrl | kShift);
    Editor().GotoLine(0);
    RunKeyBinding(Editor(), GDK_KEY_3, kCtrl);
    EXPECT_EQ(Editor().LineFromPosition(Editor().GetCurrentPos()), 2);

    RunKeyBinding(Editor(), GDK_KEY_2, kShift | kAlt); // fold the methods, keep the class open
    EXPECT_TRUE(Editor().GetFoldExpanded(0));
    EXPECT_FALSE(Editor().GetFoldExpanded(1));
    EXPECT_FALSE(Editor().GetLineVisible(2));
    // Shift+Alt+0 shows the hidden lines again.
    RunKeyBinding(Editor(), GDK_KEY_0, kShift | kAlt);
    EXPECT_TRUE(Editor().GetLineVisible(2));

    Type("z");
    RunKeyBinding(Editor(), GDK_KEY_BackSpace, kAlt);
    EXPECT_EQ(Editor().Lines().Line(2), "    x();");
    RunKeyBinding(Editor(), GDK_KEY_z, kCtrl | kShift);
    EXPECT_EQ(Editor().Lines().Line(2), "z    x();");

    // Ctrl+Shift+C, L and N switch the selection mode to rectangle, lines and stream in turn.
    RunKeyBinding(Editor(), GDK_KEY_c, kCtrl | kShift);
    EXPECT_EQ(Editor().GetSelectionMode(), wxSTC_SEL_RECTANGLE);
    RunKeyBinding(Editor(), GDK_KEY_l, kCtrl | kShift);
    EXPECT_EQ(Editor().GetSelectionMode(), wxSTC_SEL_LINES);
    RunKeyBinding(Editor(), GDK_KEY_n, kCtrl | kShift);
    EXPECT_EQ(Editor().GetSelectionMode(), wxSTC_SEL_STREAM);
}

TEST_F(EditorTest, EditingCommands)
{
    Editor().LoadBytes("hello world");
    window->DeleteSelection(); // nothing selected: nothing deleted
    EXPECT_EQ(EditorText(), "hello world");
    window->SelectAllText();
    window->CopySelection();
    Editor().SetSelection(0, 5);
    // Cutting puts "hello" on the clipboard in place of the whole text copied before.
    window->CutSelection();
    EXPECT_EQ(EditorText(), " world");
    Editor().GotoPos(6);
    window->PasteText();
    // The paste may finish only after clipboard events are handled, so the text is polled.
    ASSERT_TRUE(WaitFor([&] { return EditorText() == " worldhello"; }));
    window->UndoEdit();
    EXPECT_EQ(EditorText(), " world");
    window->RedoEdit();
    EXPECT_EQ(EditorText(), " worldhello");
    Editor().SetSelection(0, 6);
    window->DeleteSelection();
    EXPECT_EQ(EditorText(), "hello");
}

TEST_F(EditorTest, ZoomByOnePointNotBelowOne)
{
    const int start = Editor().FontSize();
    for (int i = 0; i < 3; ++i)
        Click("enlarge-font");
    EXPECT_EQ(Editor().FontSize(), start + 3);
    for (int i = 0; i < 3; ++i)
        window->ShrinkFont();
    EXPECT_EQ(Editor().FontSize(), start);
    // Shrinking start+5 times would pass zero; starting at 10, fifteen steps would reach -5, yet
    // the size stops at 1.
    for (int i = 0; i < start + 5; ++i)
        window->ShrinkFont();
    EXPECT_EQ(Editor().FontSize(), 1);
}

TEST_F(EditorTest, HighlightingStylesTokens)
{
    Editor().LoadBytes("class A { // note\n  String s = \"x\"; int n = 42; @Override\n}\n");
    // Colouring the whole text at once means no repaint is needed before reading styles.
    Editor().Colourise(0, -1);
    // The style is read at the first character of the first match, and style numbers equal
    // TokenKind values.
    const auto styleAt
        = [&](const std::string& text) { return Editor().GetStyleAt(static_cast<int>(EditorText().find(text))); };
    EXPECT_EQ(styleAt("class"), static_cast<int>(TokenKind::Keyword));
    EXPECT_EQ(styleAt("// note"), static_cast<int>(TokenKind::Comment));
    EXPECT_EQ(styleAt("\"x\""), static_cast<int>(TokenKind::String));
    EXPECT_EQ(styleAt("42"), static_cast<int>(TokenKind::Number));
    EXPECT_EQ(styleAt("@Override"), static_cast<int>(TokenKind::Annotation));
    EXPECT_EQ(Editor().StyleGetForeground(static_cast<int>(TokenKind::Keyword)), wxColour(0, 0, 255));
    EXPECT_TRUE(Editor().GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG);

    // An edit restyles from its line on: opening a block comment turns the following lines into comment.
    Editor().InsertText(0, "/*");
    Editor().Colourise(0, -1);
    EXPECT_EQ(styleAt("String"), static_cast<int>(TokenKind::Comment));
}

// The caret beside a brace shows its partner, looked for in both directions and past braces in strings; a partner
// further away than the search reaches shows nothing rather than stalling every caret move on a large file.
TEST_F(EditorTest, BracesBesideTheCaretShowTheirPartner)
{
    ASSERT_TRUE(ShowAndFocus(*window));
    Editor().SetFocus();
    // Class B's body is kBraceMatchReach+10 blanks, so its closing brace lies beyond the search's
    // reach from the opening one.
    const std::string body(kBraceMatchReach + 10, ' ');
    // The "}" inside the string in method m must be passed over, not taken as the partner.
    const std::string text = "class A {\n    void m() { s = \"}\"; }\n}\nclass B {" + body + "}\n";
    Editor().LoadBytes(text);
    SettleUi();
    const int methodOpen = static_cast<int>(text.find("{ s")), methodClose = static_cast<int>(text.find("; }") + 2),
              classBOpen = static_cast<int>(text.find("B {") + 2);
    Editor().GotoPos(methodOpen);
    PressKeys("Right"); // caret after "{"
    // The pair is reported as the brace beside the caret, then its partner.
    EXPECT_TRUE(WaitFor([&] { return Editor().HighlightedBraces() == std::pair(methodOpen, methodClose); }));
    PressKeys("Right"); // beside no brace
    EXPECT_TRUE(WaitFor([&] { return Editor().HighlightedBraces() == std::pair(-1, -1); }));
    // Two bytes past the closing brace, one step left leaves the caret just after it.
    Editor().GotoPos(methodClose + 2);
    PressKeys("Left"); // caret after "}"
    EXPECT_TRUE(WaitFor([&] { return Editor().HighlightedBraces() == std::pair(methodClose, methodOpen); }));
    Editor().GotoPos(classBOpen);
    PressKeys("Right");
    // An absent highlight cannot be waited for, so the caret move is awaited and the UI settled
    // before checking there is no pair.
    EXPECT_TRUE(WaitFor([&] { return Editor().GetCurrentPos() == classBOpen + 1; }));
    SettleUi();
    EXPECT_EQ(Editor().HighlightedBraces(), std::pair(-1, -1));
}

} // namespace
} // namespace tolvik::testing
