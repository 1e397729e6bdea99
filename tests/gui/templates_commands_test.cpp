// The new-file templates, the snippets of the "Вставить" menu and the console class, through the real window.
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "templates/file_templates.h"
#include "templates/line_insertion.h"
#include "templates/snippets.h"

#include <filesystem>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

class TemplateCommandsTest : public MainWindowTest {
protected:
    std::string startDirectory = CurrentDirectory();
    std::string source;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        source = workDir.Write("Задача.java", "class Задача {}\n");
        Start({source});
        window->Show();
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }

    // Lets the editor handle what follows an edit, where a typed line loses its trailing blanks.
    void SettleUi()
    {
        Editor().Refresh();
        Editor().Update();
        wxTheApp->Yield(true);
    }
    // Walks the caret over every line, so that any line wrongly taken as typed on loses its trailing blanks.
    void WalkCaretOverAllLines()
    {
        for (int line = 0; line < Editor().GetLineCount(); ++line) {
            Editor().GotoLine(line);
            SettleUi();
        }
        Editor().GotoPos(0);
        SettleUi();
    }
    int CaretColumn() { return Editor().GetColumn(Editor().GetCurrentPos()); }
};

TEST_F(TemplateCommandsTest, ReplacingTemplatesStartANewProgramAfterAskingAboutChanges)
{
    const std::pair<const char*, NewFileTemplate> items[] = {
        {"apply-console-template", NewFileTemplate::Console},
        {"apply-window-template", NewFileTemplate::Window},
        {"apply-javafx-template", NewFileTemplate::JavaFx},
        {"apply-input-output-template", NewFileTemplate::InputOutput},
        {"apply-applet-template", NewFileTemplate::Applet},
    };
    window->MessageLine().SetValue(wxString::FromUTF8("сообщение"));
    window->ClassSelector().SetValue("String");
    const AppState before = window->State();
    for (const auto& [item, id] : items) {
        SCOPED_TRACE(item);
        Editor().LoadBytes("class Задача {}\n");
        Editor().GotoPos(Editor().GetLength());
        Editor().AddText(wxString::FromUTF8("// не сохранено"));
        ui.saveChangesAnswers = {SaveAnswer::Cancel};
        Click(item);
        EXPECT_EQ(EditorText(), "class Задача {}\n// не сохранено"); // cancelled: the pupil's text stays
        EXPECT_EQ(window->State().CurrentFile, before.CurrentFile);

        ui.saveChangesAnswers = {SaveAnswer::Discard};
        Click(item);
        EXPECT_TRUE(ui.saveChangesAnswers.empty());
        const std::string expected = JoinLines(FindFileTemplate(id).lines);
        EXPECT_EQ(EditorText(), expected);
        WalkCaretOverAllLines();
        EXPECT_EQ(EditorText(), expected); // the trailing blanks and blank-only lines stay
        // A program without a file: saving it can never overwrite the program that was open.
        EXPECT_EQ(window->State().CurrentFile, "");
        EXPECT_EQ(Caption(), "Без имени");
        EXPECT_EQ(window->State().CurrentFileName, before.CurrentFileName);
        EXPECT_EQ(window->State().WorkDir, before.WorkDir);
        EXPECT_EQ(window->State().PackageName, before.PackageName);
        EXPECT_EQ(window->MessageLine().GetValue(), wxString::FromUTF8("сообщение"));
        EXPECT_EQ(window->ClassSelector().GetValue(), "String");
        EXPECT_EQ(workDir.Read("Задача.java"), "class Задача {}\n"); // nothing written

        Editor().Undo(); // one step takes the whole replacement back
        EXPECT_EQ(EditorText(), "class Задача {}\n// не сохранено");
        window->State().CurrentFile = before.CurrentFile;
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(TemplateCommandsTest, InputOutputTemplateShowsThePanelWithoutReloadingIt)
{
    workDir.Write("input.txt", "1 1\n");
    window->InputOutput().InputText().SetValue(wxString::FromUTF8("набрано в панели"));
    for (int use = 0; use < 2; ++use) { // the second time the panel is already visible
        Click("apply-input-output-template");
        EXPECT_TRUE(window->EditorSplitter().IsSplit());
        EXPECT_TRUE(window->InputOutput().IsShown());
        EXPECT_TRUE(window->MenuItemNamed("show-input-output")->IsChecked());
        EXPECT_EQ(window->InputOutput().InputText().GetValue(), wxString::FromUTF8("набрано в панели"));
    }
}

// Every entry through its menu item: the text becomes what the insertion steps give for the same lines, the caret
// goes where the entry's table says (the import lines leave it, and the selection, on the pupil's text), and one
// undo takes the insertion back. The sum of two numbers is inserted the same way and leaves the caret in place.
TEST_F(TemplateCommandsTest, EverySnippetGoesWhereItsTableSays)
{
    const std::string text = "line 1\nline 2\nline 3\nline 4\n";
    wxMenuBar* bar = window->GetMenuBar();
    wxMenu* insertMenu = bar->GetMenu(bar->FindMenu(wxString::FromUTF8("Вставить")));
    std::vector<wxMenuItem*> insertItems;
    for (wxMenuItem* item : insertMenu->GetMenuItems())
        if (!item->IsSeparator())
            insertItems.push_back(item);
    ASSERT_EQ(insertItems.size(), Snippets().size());
    std::vector<std::pair<wxMenuItem*, const Snippet*>> entries;
    for (size_t i = 0; i < insertItems.size(); ++i)
        entries.emplace_back(insertItems[i], &Snippets()[i]);
    entries.emplace_back(window->MenuItemNamed("apply-sum-template"), nullptr);
    for (const auto& [item, snippet] : entries) {
        SCOPED_TRACE(item->GetItemLabelText().utf8_string());
        Editor().LoadBytes(text);
        Editor().SetSelection(Editor().PositionFromLine(1) + 2, Editor().PositionFromLine(1) + 5); // "ne "
        Click(item);

        VectorLineBuffer expected(SplitLines(text), 2);
        // Where the caret and the selection's other end are expected: line, column.
        std::pair<int, int> caret{1, 5};
        std::pair<int, int> anchor{1, 5};
        if (!snippet) {
            InsertFragment(expected, InsertionPoint::BelowCaretLine, FindFileTemplate(NewFileTemplate::Sum).lines);
        } else {
            const SnippetPlacement placement = InsertSnippetLines(expected, *snippet, 4, 4);
            if (placement.caret) {
                anchor = {placement.caret->line, placement.caret->column};
                caret = {anchor.first, anchor.second + placement.caret->selectedBytes};
            } else {
                anchor = {1 + placement.lineCount, 2};
                caret = {1 + placement.lineCount, 5};
            }
        }
        EXPECT_EQ(EditorText(), JoinLines(expected.Lines()));
        const auto placeOf = [&](int position) {
            const int line = Editor().LineFromPosition(position);
            return std::pair<int, int>{line, position - Editor().PositionFromLine(line)};
        };
        EXPECT_EQ(placeOf(Editor().GetCurrentPos()), caret);
        EXPECT_EQ(placeOf(Editor().GetAnchor()), anchor);
        WalkCaretOverAllLines();
        EXPECT_EQ(EditorText(), JoinLines(expected.Lines()));

        Editor().Undo();
        EXPECT_EQ(EditorText(), text);
    }
}

TEST_F(TemplateCommandsTest, InsertionEdgeCases)
{
    const std::string sum = JoinLines(FindFileTemplate(NewFileTemplate::Sum).lines);
    const struct {
        const char* name;
        std::string text;
        int caretLine; // from 0; one past the last line is the place after the final line end
        const char* item;
        std::string expected;
    } cases[] = {
        // A fragment at the caret takes the indentation of the line above it: none here.
        {"main() into an empty editor", "", 0, "insert-main-method",
            "\npublic static void main(String[] args){ }\n\n\n"},
        {"import into an empty editor", "", 0, "insert-import-scanner", "\nimport java.util.Scanner;\n   \n\n"},
        {"sum into an empty editor", "", 0, "apply-sum-template", "\n" + sum + "\n"},
        {"import below a first comment line", "// задача\nclass A {}\n", 1, "insert-import-scanner",
            "// задача\nimport java.util.Scanner;\n   \nclass A {}\n\n"},
        {"array with the caret on the last line", "a\nb", 1, "insert-new-array",
            "a\nb\n\nint[] nums2 = new int[5];   // массив из 5 чисел\n\n"},
        {"array with the caret after the final line end", "a\nb\n", 2, "insert-new-array",
            "a\nb\n\nint[] nums2 = new int[5];   // массив из 5 чисел\n\n"},
        {"println inside a method", "class A {\n    void m() {\n    }\n}\n", 1, "insert-print-line",
            "class A {\n    void m() {\n        System.out.println(\"Шаблон программы!\");\n        \n    }\n}\n\n"},
        {"if inside a method whose lines are indented by three", "   void m(){\n      int a;\n   }\n", 1, "insert-if",
            "   void m(){\n      int a;\n      int num1 = 6;\n      int num2 = 4;\n      if(num1>num2){\n"
            "          System.out.println(\"Первое число больше второго\");\n      }\n   }\n\n"},
        {"if with the caret after the final line end", "a\n", 1, "insert-if",
            "a\n\nint num1 = 6;\nint num2 = 4;\nif(num1>num2){\n    System.out.println(\"Первое число больше "
            "второго\");\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Editor().LoadBytes(c.text);
        Editor().GotoLine(c.caretLine);
        Click(c.item);
        EXPECT_EQ(EditorText(), c.expected);
    }
}

TEST_F(TemplateCommandsTest, ConsoleClassIsCopiedBesideTheSource)
{
    const std::string delivered = "public class Консоль {\r\n    // доставлен с программой\r\n}";
    programDir.Write("class/Консоль.java", delivered);
    workDir.Write("Консоль.java", "// исправлен учеником\n");
    const std::string target = workDir / "Консоль.java";
    // The pupil's edited copy is kept when they say Нет, replaced when they say Да; the message line says which.
    ui.confirmAnswers = {false, true};
    for (const std::string& expected : {std::string("// исправлен учеником\n"), delivered}) {
        ChangeDirectory(startDirectory);
        Click("add-console-class");
        EXPECT_EQ(workDir.Read("Консоль.java"), expected);
        EXPECT_EQ(CurrentDirectory(), workDir.Path());
    }
    ASSERT_EQ(ui.confirmQuestions.size(), 2u);
    EXPECT_NE(ui.confirmQuestions[0].find(target), std::string::npos) << ui.confirmQuestions[0];
    EXPECT_EQ(
        window->MessageLine().GetValue().utf8_string().rfind("Класс Консоль добавлен в проект: " + target, 0), 0u);
    Click("add-console-class"); // the same class again: nothing asked, nothing written
    EXPECT_EQ(ui.confirmQuestions.size(), 2u);
    EXPECT_EQ(window->MessageLine().GetValue().utf8_string(), "Класс Консоль уже есть в папке программы: " + target);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errors.empty());

    // An empty editor: nothing happens, even with a file open.
    std::filesystem::remove(workDir / "Консоль.java");
    ChangeDirectory(startDirectory);
    Editor().LoadBytes("");
    Click("add-console-class");
    EXPECT_FALSE(std::filesystem::exists(workDir / "Консоль.java"));
    EXPECT_EQ(CurrentDirectory(), startDirectory);
}

TEST_F(TemplateCommandsTest, ConsoleClassNeedsASavedProgramAndReportsAFailedCopy)
{
    programDir.Write("class/Консоль.java", "public class Консоль {}\n");
    window->State().CurrentFile.clear();
    Editor().LoadBytes("class A {}\n");
    Click("add-console-class");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("сохраните программу"), std::string::npos) << ui.messages[0];
    EXPECT_FALSE(std::filesystem::exists(workDir / "Консоль.java"));
    EXPECT_TRUE(ui.errors.empty());

    window->State().CurrentFile = source;
    std::filesystem::remove(programDir / "class/Консоль.java");
    Click("add-console-class");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Класс Консоль не добавлен"), std::string::npos) << ui.errors[0];
    EXPECT_EQ(CurrentDirectory(), workDir.Path());
}

} // namespace
} // namespace tolvik::testing
