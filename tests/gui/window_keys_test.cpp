// Keys a pupil expects in the secondary windows, pressed through the X server: Escape closes the settings, Jar+,
// keyword list and check windows from their tables (the keyword list asks before unsaved words are lost), and Tab
// leaves the settings' JDK table.
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "packaging/jar_plus_window.h"
#include "running/test_check_window.h"
#include "support/run_tool.h"
#include "tools/keyword_editor_window.h"
#include "tools/settings_window.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

// Whether the focus is `control` or one of its children (a grid's focus is on its cell area).
bool FocusIsIn(wxWindow& control)
{
    for (wxWindow* each = wxWindow::FindFocus(); each; each = each->GetParent())
        if (each == &control)
            return true;
    return false;
}

class WindowKeysTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartWith("public class Main { }\n");
        AttachWindows();
    }

    // Opens a modal window through `menuItem`, gives it the X focus with `control` focused in it and runs `keys`
    // inside its modal loop; the window is closed afterwards if it is still open.
    void WhileModalOpen(const std::string& menuItem, const std::function<wxWindow&()>& control,
        const std::function<void(wxDialog&)>& keys)
    {
        bool ran = false;
        const auto run = [&](wxDialog& dialog) {
            ran = true;
            ShellOutput("timeout 10 xdotool windowfocus --sync " + XWindowId(dialog) + " 2>/dev/null");
            control().SetFocus();
            if (WaitFor([&] { return FocusIsIn(control()); }))
                keys(dialog);
            else
                ADD_FAILURE() << "the control of " << menuItem << " did not get the focus";
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        };
        window->showModal = [&](wxDialog& dialog) {
            // After the window's own focus, which it gives once its opening has ended.
            dialog.CallAfter([&] { dialog.CallAfter([&] { run(dialog); }); });
            dialog.ShowModal();
        };
        Click(menuItem);
        EXPECT_TRUE(ran) << menuItem << " opened no window";
    }
};

TEST_F(WindowKeysTest, EscapeClosesEachWindowFromItsTable)
{
    const struct {
        const char* menuItem;
        std::function<wxWindow&()> table;
    } windows[] = {
        {"open-settings", [&]() -> wxWindow& { return window->Secondary().settings->JdkGrid(); }},
        {"add-to-jar", [&]() -> wxWindow& { return window->Secondary().jarPlus->ItemList(); }},
        {"open-keyword-editor", [&]() -> wxWindow& { return window->Secondary().keywordEditor->WordList(); }},
    };
    for (const auto& each : windows) {
        SCOPED_TRACE(each.menuItem);
        bool closed = false;
        WhileModalOpen(each.menuItem, each.table, [&](wxDialog& dialog) {
            PressKeys("Escape");
            closed = WaitFor([&] { return !dialog.IsShown(); });
        });
        EXPECT_TRUE(closed) << "Escape did not close the window";
    }

    // The check window stays beside the editor, not modal.
    Click("check-on-tests");
    TestCheckWindow& check = *window->Secondary().testCheck;
    ASSERT_TRUE(ShowAndFocus(check));
    auto* list = wxWindow::FindWindowByName("test-list", &check);
    ASSERT_NE(list, nullptr);
    list->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return FocusIsIn(*list); }));
    PressKeys("Escape");
    EXPECT_TRUE(WaitFor([&] { return !check.IsShown(); })) << "Escape did not close the check window";
    EXPECT_EQ(ui.errors, Words{});
    EXPECT_EQ(ui.saveChangesQuestions, Words{});
}

TEST_F(WindowKeysTest, EscapeInTheKeywordListAsksBeforeUnsavedWordsAreLost)
{
    KeywordEditorWindow& editor = *window->Secondary().keywordEditor;
    WhileModalOpen(
        "open-keyword-editor", [&]() -> wxWindow& { return editor.WordList(); },
        [&](wxDialog& dialog) {
            editor.WordField().ChangeValue("newWord");
            editor.AddWord();
            editor.WordList().SetFocus();
            // Отмена: the window stays open with the word.
            ui.saveChangesAnswers.push_back(SaveAnswer::Cancel);
            PressKeys("Escape");
            ASSERT_TRUE(WaitFor([&] { return ui.saveChangesQuestions.size() == 1; }));
            EXPECT_TRUE(dialog.IsShown());
            EXPECT_NE(editor.WordList().FindString("newWord"), wxNOT_FOUND);
            // Да: saved, then closed.
            ui.saveChangesAnswers.push_back(SaveAnswer::Save);
            PressKeys("Escape");
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "Escape did not close the window";
        });
    EXPECT_EQ(ui.saveChangesQuestions, (Words{"key_java.ini", "key_java.ini"}));
    EXPECT_EQ(programDir.Read("class_key/key_java.ini"), "public\nclass\nnewWord\n");
    EXPECT_EQ(ui.errors, Words{});
}

// "Выход" and the title bar's close button ask as Escape does: the next opening reads the file again, so words
// closed away without a question were lost.
TEST_F(WindowKeysTest, EveryWayOutOfTheKeywordListAsksBeforeUnsavedWordsAreLost)
{
    KeywordEditorWindow& editor = *window->Secondary().keywordEditor;
    const struct {
        const char* way;
        std::function<void(wxDialog&)> close;
    } ways[] = {
        {"the Выход button", [&](wxDialog&) { ClickOn(editor.ExitButton()); }},
        {"the title bar's close button", [&](wxDialog& dialog) { dialog.Close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ui.saveChangesQuestions.clear();
        WhileModalOpen(
            "open-keyword-editor", [&]() -> wxWindow& { return editor.WordList(); },
            [&](wxDialog& dialog) {
                editor.WordField().ChangeValue("keptWord");
                editor.AddWord();
                ui.saveChangesAnswers.push_back(SaveAnswer::Cancel);
                way.close(dialog);
                ASSERT_TRUE(WaitFor([&] { return ui.saveChangesQuestions.size() == 1; }));
                EXPECT_TRUE(dialog.IsShown());
                EXPECT_NE(editor.WordList().FindString("keptWord"), wxNOT_FOUND);
                // Нет: closed without the word, and without a second question.
                ui.saveChangesAnswers.push_back(SaveAnswer::Discard);
                way.close(dialog);
                EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "the window did not close";
            });
        EXPECT_EQ(ui.saveChangesQuestions, (Words{"key_java.ini", "key_java.ini"}));
        EXPECT_EQ(programDir.Read("class_key/key_java.ini"), "public\nclass\n");
    }
    EXPECT_EQ(ui.errors, Words{});
}

TEST_F(WindowKeysTest, TabLeavesTheJdkTable)
{
    SettingsWindow& settings = *window->Secondary().settings;
    WhileModalOpen(
        "open-settings", [&]() -> wxWindow& { return settings.JdkGrid(); },
        [&](wxDialog&) {
            PressKeys("Tab");
            EXPECT_TRUE(WaitFor([&] { return !FocusIsIn(settings.JdkGrid()); })) << "Tab stayed in the JDK table";

            EXPECT_TRUE(FocusIsIn(settings.TerminalField()))
                << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName().utf8_string() : "nothing");
            PressKeys("shift+Tab");
            EXPECT_TRUE(WaitFor([&] { return FocusIsIn(settings.JdkGrid()); })) << "Shift+Tab did not come back";
        });
    EXPECT_EQ(ui.errors, Words{});
}

} // namespace
} // namespace tolvik::testing
