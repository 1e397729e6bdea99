// The completion pop-up on the editor: single entries, the selection while the list opens and while typing,
// matching after a dot, accepting (left part, with Shift both parts, in virtual space), entries shown as they are,
// the list's size.
#include "editing/completion_popup.h"
#include "editing/editor_keymap.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"

#include <gdk/gdkkeysyms.h>
#include <wx/popupwin.h>
#include <wx/vlbox.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

class CompletionTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        // The list closes when the editor loses the focus: the focus settles in the editor before the list opens,
        // so that the X focus arriving late cannot close it in the middle of a test.
        ASSERT_TRUE(ShowAndFocus(*window)) << "the window did not show";
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &Editor(); })) << "the editor has no focus";
    }
    void TearDown() override
    {
        if (window && window->Completion())
            window->Completion()->Close();
        MainWindowTest::TearDown();
    }
    // One line of text with the caret `column` bytes in (beyond its end: in virtual space).
    void Line(const std::string& text, std::size_t column)
    {
        Editor().LoadBytes(text);
        const int end = static_cast<int>(std::min(column, text.size()));
        Editor().SetEmptySelection(end);
        if (column > text.size()) {
            Editor().SetSelectionNCaretVirtualSpace(0, static_cast<int>(column - text.size()));
            Editor().SetSelectionNAnchorVirtualSpace(0, static_cast<int>(column - text.size()));
        }
    }
    CompletionPopup& Popup() { return *window->Completion(); }
    void Open(const Words& words)
    {
        window->CompletionWords = words;
        ASSERT_TRUE(RunKeyBinding(Editor(), GDK_KEY_space, kCtrl)); // Ctrl+Space
    }
    // A key of the key map (Escape, Down, Enter, Backspace), as the keyboard delivers it to the editor.
    void Press(unsigned keySymbol) { ASSERT_TRUE(RunKeyBinding(Editor(), keySymbol, 0)); }
    // A typed character, as the keyboard delivers it to the open list.
    void Type(char c)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = c;
        event.m_uniChar = static_cast<wxChar>(c);
        event.SetEventObject(&Editor());
        Editor().GetEventHandler()->ProcessEvent(event);
    }
    int Caret() { return Editor().GetCurrentPos(); }
    wxPopupWindow* ShownPopup()
    {
        for (wxWindow* child : Editor().GetChildren())
            if (auto* candidate = wxDynamicCast(child, wxPopupWindow); candidate && candidate->IsShown())
                return candidate;
        return nullptr;
    }
    // The list of three entries opened on a line "x = ", once it is on the screen; null when it did not get there.
    wxPopupWindow* OpenOnScreen()
    {
        Line("x = ", 4);
        window->CompletionWords = {"first()", "second()", "third()"};
        if (!RunKeyBinding(Editor(), GDK_KEY_space, kCtrl))
            return nullptr;
        wxPopupWindow* popup = ShownPopup();
        return popup && WaitFor([&] { return popup->IsShownOnScreen(); }) ? popup : nullptr;
    }
    // A screen point as xdotool takes it.
    static std::string At(wxPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }
    static wxVListBox* ListOf(wxPopupWindow& popup)
    {
        for (wxWindow* child : popup.GetChildren())
            if (auto* candidate = wxDynamicCast(child, wxVListBox))
                return candidate;
        return nullptr;
    }
};

TEST_F(CompletionTest, SingleEntryIsUsedAtOnce)
{
    Line("    Sys", 7);
    Open({"System.out.println();"});
    EXPECT_EQ(EditorText(), "    System.out.println();");
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(Caret(), 25);

    Line("x", 1);
    Open({});
    EXPECT_EQ(EditorText(), "x");
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(CompletionTest, ListOpensOnTheFirstEntryBeginningWithTheTypedText)
{
    const Words words = {"abs", "Abs", "System.out.println();", "", "if () {", "Abs"};
    const struct {
        std::string line;
        std::size_t column;
        int selected;
    } cases[] = {
        {"A", 1, 1}, // case-sensitive: Abs, not abs
        {"x = System.out.pri", 18, 2}, {"if(", 3, 0}, // the bracket ends the typed text: empty
        {"Zq", 2, 0}, // no match: the first entry
        {"", 0, 0}, {"Abs", 6, 0}, // the caret beyond the end of the line: nothing typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Line(c.line, c.column);
        Open(words);
        EXPECT_TRUE(Popup().IsOpen());
        EXPECT_EQ(Popup().SelectedRow(), c.selected);
        Press(GDK_KEY_Escape); // closed, nothing changed
        EXPECT_FALSE(Popup().IsOpen());
        EXPECT_EQ(EditorText(), c.line);
    }
}

TEST_F(CompletionTest, TypingMovesTheSelectionAndKeepsItWhenNothingMatches)
{
    Line("  pr", 4);
    Open({"println", "print", "Printer", "private", "protected"});
    const struct {
        char key; // '\b': Backspace
        int selected;
    } steps[] = {
        {'i', 0}, // pri
        {'v', 3}, // priv
        {'x', 3}, // privx: nothing matches, the selection stays
        {'\b', 3},
        {'\b', 0}, // pri
        {'\b', 0}, // pr
        {'o', 4}, // pro
        {'Q', 4},
        {'\b', 4},
        {'\b', 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        if (step.key == '\b')
            Press(GDK_KEY_BackSpace);
        else
            Type(step.key);
        ASSERT_TRUE(Popup().IsOpen());
        EXPECT_EQ(Popup().SelectedRow(), step.selected);
    }
    Type('i');
    EXPECT_EQ(Popup().SelectedRow(), 0);
    Press(GDK_KEY_Return); // Enter accepts: "pri" becomes the entry
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(EditorText(), "  println");
}

TEST_F(CompletionTest, AfterADotTheListMatchesWhatFollowsItUnlessAnEntryBeginsWithAllTypedText)
{
    const Words keywords = {"public", "System.out.println();", "private"};
    const Words stringWords = {"length()", "charAt(", "substring(", "isEmpty()"};
    const struct {
        std::string line;
        const Words& words;
        int opened; // the row selected when the list opens
        std::string typed; // then typed into the open list
        int selected;
        std::string result; // after Enter
    } cases[] = {
        {"    System.out.pri", keywords, 1, "n", 1, "    System.out.println();"},
        {"sss.su", stringWords, 2, "b", 2, "sss.substring("},
        {"s.", stringWords, 0, "is", 3, "s.isEmpty()"}, // typing goes on matching after the dot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Line(c.line, c.line.size());
        Open(c.words);
        ASSERT_TRUE(Popup().IsOpen());
        EXPECT_EQ(Popup().SelectedRow(), c.opened);
        for (const char key : c.typed)
            Type(key);
        EXPECT_EQ(Popup().SelectedRow(), c.selected);
        Press(GDK_KEY_Return);
        EXPECT_FALSE(Popup().IsOpen());
        EXPECT_EQ(EditorText(), c.result);
        EXPECT_EQ(Caret(), static_cast<int>(c.result.size()));
    }
}

TEST_F(CompletionTest, EntriesAreShownAsTheyAreInFileOrder)
{
    const Words words = {"a b", "x?1", "Abs", "Abs", "(", "", "z.y[0]", "caf\xE9", "ещё"};
    for (std::size_t row = 0; row < words.size(); ++row) {
        SCOPED_TRACE(row);
        Line("", 0);
        Open(words);
        for (std::size_t step = 0; step < row; ++step)
            Press(GDK_KEY_Down);
        EXPECT_EQ(Popup().SelectedRow(), static_cast<int>(row));
        Press(GDK_KEY_Return);
        EXPECT_EQ(EditorText(), words[row]); // the entry's own bytes
    }
}

TEST_F(CompletionTest, AcceptingReplacesTheIdentifierLeftOfTheCaretOrWithShiftAroundIt)
{
    const struct {
        std::string line;
        std::size_t column;
        bool shift;
        std::string result;
        int caret;
    } cases[] = {
        {"System.out.pri", 14, false, "System.out.println();", 21},
        {"x = printlnXY;", 9, false, "x = println();lnXY;", 14}, {"x = printlnXY;", 9, true, "x = println();;", 14},
        {"if(", 3, false, "if(println();", 13},
        {"ab", 5, false, "ab   println();", 15}, // virtual space is filled with blanks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + (c.shift ? " with Shift" : ""));
        Line(c.line, c.column);
        Open({"println();", "print("});
        Popup().Accept(0, c.shift);
        EXPECT_FALSE(Popup().IsOpen());
        EXPECT_EQ(EditorText(), c.result);
        EXPECT_EQ(Caret(), c.caret);
        Editor().Undo(); // one step
        EXPECT_EQ(EditorText(), c.line);
    }
}

TEST_F(CompletionTest, ListShowsTwentyRowsAndHasItsOwnWidth)
{
    Words words;
    for (int i = 0; i < 40; ++i)
        words.push_back(
            i % 2 ? "x" + std::to_string(i) : "System.out.println(\"a long entry of the list\"); " + std::to_string(i));
    Line("", 0);
    Open(words);
    wxPopupWindow* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSize().x, CompletionPopup::kWidth);
    wxVListBox* list = ListOf(*popup);
    ASSERT_NE(list, nullptr);
    // Whole rows, each as high as the first.
    EXPECT_EQ(list->GetClientSize().y, CompletionPopup::kRows * list->GetItemRect(0).height);
}

// Clicks into the list run where a window manager runs, as on every desktop: on a bare X server the X focus leaves
// the editor's window when the pointer presses in the list, and the list closes with the focus.
TEST_F(CompletionTest, ADoubleClickOnARowAcceptsItUnderWindowManager)
{
    wxPopupWindow* popup = OpenOnScreen();
    ASSERT_NE(popup, nullptr);
    wxVListBox* list = ListOf(*popup);
    ASSERT_NE(list, nullptr);
    const wxRect row = list->GetItemRect(1);
    ShellOutput("xdotool mousemove " + At(list->GetScreenPosition() + row.GetPosition() + row.GetSize() / 2)
        + " click --repeat 2 --delay 60 1");
    ASSERT_TRUE(WaitFor([&] { return !Popup().IsOpen(); }));
    EXPECT_EQ(EditorText(), "x = second()");
}

TEST_F(CompletionTest, TheListIsResizedByTheGripInItsCornerUnderWindowManager)
{
    wxPopupWindow* popup = OpenOnScreen();
    ASSERT_NE(popup, nullptr);
    const wxSize before = popup->GetSize();
    const wxPoint grip = popup->GetScreenPosition() + before - wxSize(3, 3);
    ShellOutput("xdotool mousemove " + At(grip) + " mousedown 1 mousemove " + At(grip + wxSize(60, 40)));
    EXPECT_TRUE(WaitFor([&] { return popup->GetSize() == before + wxSize(60, 40); }))
        << popup->GetSize().x << "x" << popup->GetSize().y;
    ShellOutput("xdotool mouseup 1");
    EXPECT_TRUE(Popup().IsOpen());
}

} // namespace
} // namespace tolvik::testing
