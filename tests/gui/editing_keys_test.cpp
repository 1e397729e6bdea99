// Typing as a pupil does, through the X server's keys and clicks: automatic indentation, the caret a snippet leaves,
// and the keyboard back in the text after the class selector's choice.
#include "gui/gui_fixture.h"
#include "gui/x_input.h"

#include <wx/combobox.h>

namespace tolvik::testing {
namespace {

class EditingKeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start({workDir.Write("Main.java", "")});
        ASSERT_TRUE(ShowAndFocus(*window));
        ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    }
    bool EditorHasFocus() { return wxWindow::FindFocus() == &Editor(); }
    // Waits until the keys have reached the editor and its text is `text`.
    bool EditorShows(const std::string& text)
    {
        return WaitFor([&] { return EditorText() == text; });
    }
    // The window of a list that is open on the screen (a combo box's list is a menu), or none.
    static GtkWidget* ShownMenuWindow()
    {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            GtkWidget* widget = GTK_WIDGET(item->data);
            GtkWidget* child = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
            if (gtk_widget_get_mapped(widget) && child && GTK_IS_MENU(child))
                found = widget;
        }
        g_list_free(windows);
        return found;
    }
    std::string TextBeforeCaret()
    {
        const int caret = Editor().GetCurrentPos();
        return EditorText().substr(0, static_cast<size_t>(caret));
    }
};

// Keys typed into an editor holding `start` with the caret at its end give `expected`; "|" marks the caret.
TEST_F(EditingKeysTest, EnterAndClosingBraceIndent)
{
    const struct {
        const char* name;
        std::string start;
        std::vector<std::string> keys; // xdotool words: "type:text" types text, anything else is a key
        std::string expected;
    } cases[] = {
        {"Enter keeps the indentation", "    int a;", {"Return", "type:b"}, "    int a;\n    b|"},
        {"a level more after {, } goes back", "class A {", {"Return", "type:int a;", "Return", "type:}"},
            "class A {\n    int a;\n}|"},
        {"Enter between the braces", "  void m() {}", {"Left", "Return", "type:x"}, "  void m() {\n      x|\n  }"},
        {"} finds the block of three-blank steps", "   void m(){\n      s();", {"Return", "type:}"},
            "   void m(){\n      s();\n   }|"},
        {"} after text is a brace like any other", "    a", {"type:}"}, "    a}|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().LoadBytes(c.start);
        Editor().GotoPos(Editor().GetLength());
        for (const std::string& key : c.keys) {
            if (key.rfind("type:", 0) == 0)
                TypeText(key.substr(5));
            else
                PressKeys(key);
        }
        const size_t bar = c.expected.find('|');
        const std::string expected = c.expected.substr(0, bar) + c.expected.substr(bar + 1);
        EXPECT_TRUE(EditorShows(expected)) << EditorText();
        EXPECT_EQ(TextBeforeCaret(), c.expected.substr(0, bar));
    }
}

// Enter and the indentation it brings are one step back for Ctrl+Z, and so are "}" and its indentation.
TEST_F(EditingKeysTest, OneUndoStepPerEnterAndPerBrace)
{
    Editor().LoadBytes("  if (a) {");
    Editor().GotoPos(Editor().GetLength());
    PressKeys("Return");
    ASSERT_TRUE(EditorShows("  if (a) {\n      "));
    PressKeys("ctrl+z");
    EXPECT_TRUE(EditorShows("  if (a) {")) << EditorText();
    PressKeys("Return");
    ASSERT_TRUE(EditorShows("  if (a) {\n      "));
    TypeText("}");
    ASSERT_TRUE(EditorShows("  if (a) {\n  }"));
    PressKeys("ctrl+z");
    EXPECT_TRUE(EditorShows("  if (a) {\n      ")) << EditorText();
}

// A snippet from the menu, then typing: the typed text lands where the snippet left the caret.
TEST_F(EditingKeysTest, TypingAfterASnippetGoesWhereItLeftTheCaret)
{
    const std::string program = "public class Main {\n    public static void main(String[] args) {\n    }\n}\n";
    const struct {
        const char* item;
        const char* typed;
        std::string line; // the caret's line afterwards
    } cases[] = {
        {"insert-print-line", "Hi", "        System.out.println(\"Hi\");"},
        {"insert-scanner-input", "int n;", "        int n;"},
        {"insert-multi-line-comment", "note", "    note"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Editor().LoadBytes(program);
        Editor().GotoLine(1);
        Click(c.item);
        ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
        TypeText(c.typed);
        EXPECT_TRUE(WaitFor([&] {
            const int line = Editor().LineFromPosition(Editor().GetCurrentPos());
            return Editor().GetLine(line).utf8_string() == c.line + "\n";
        })) << EditorText();
    }
}

// Chosen with the keyboard (typed and Enter) or with the mouse (a click on an item of the list), the class's words
// are in use and the next key goes into the text.
TEST_F(EditingKeysTest, AfterChoosingAClassKeysGoIntoTheText)
{
    wxComboBox& box = window->ClassSelector();
    for (const bool withMouse : {false, true}) {
        SCOPED_TRACE(withMouse ? "mouse" : "keyboard");
        Editor().LoadBytes("");
        box.SetSelection(0);
        window->State().KeywordFile = "key_java.ini";
        if (withMouse) {
            // The arrow at the box's right end opens the list, whose second and last item is "String".
            const wxPoint arrow = box.GetScreenPosition() + wxPoint(box.GetSize().x - 12, box.GetSize().y / 2);
            ShellOutput("xdotool mousemove " + std::to_string(arrow.x) + " " + std::to_string(arrow.y) + " click 1");
            GtkWidget* list = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                list = ShownMenuWindow();
                return list != nullptr;
            })) << "the list did not open";
            gint x = 0, y = 0;
            gdk_window_get_origin(gtk_widget_get_window(list), &x, &y);
            x += gtk_widget_get_allocated_width(list) / 2;
            y += gtk_widget_get_allocated_height(list) * 3 / 4;
            ShellOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        } else {
            ClickOn(box);
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != &Editor(); }));
            TypeText("Str");
            ASSERT_TRUE(WaitFor([&] { return box.GetValue() == "String"; })) << box.GetValue();
            PressKeys("Return");
        }
        EXPECT_TRUE(WaitFor([&] { return window->State().KeywordFile == "String.ini"; }))
            << window->State().KeywordFile;
        EXPECT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
        TypeText("s.");
        EXPECT_TRUE(EditorShows("s.")) << EditorText();
        EXPECT_EQ(window->CompletionWords, (std::vector<std::string>{"length()", "charAt("}));
    }
}

} // namespace
} // namespace tolvik::testing
