// Every secondary window, opened from its menu item and shown modally as the program shows it: its content is
// there when no activation ever comes, as without a window manager, and under one (openbox, on the display
// tools/test.sh starts for the *UnderWindowManager* tests), where activation follows the opening and comes again
// when the user returns to the window, without undoing what was typed there.
#include "foundation/paths.h"
#include "gui/activation_log.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "support/run_tool.h"
#include "templates/project_examples.h"
#include "templates/project_templates_window.h"
#include "tools/about_window.h"
#include "tools/author_window.h"
#include "tools/keyword_editor_window.h"
#include "tools/settings_window.h"

#include <exception>
#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

std::string Joined(const wxListBox& list)
{
    std::string text;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        text += list.GetString(i).utf8_string() + "\n";
    return text;
}

// Keeps every activation away from the windows while this lives. Without a window manager a window is activated
// only when the X focus follows the pointer into it, so the pointer's place would decide what such a test shows.
class NoActivation : public wxEventFilter {
public:
    NoActivation() { wxEvtHandler::AddFilter(this); }
    ~NoActivation() override { wxEvtHandler::RemoveFilter(this); }
    NoActivation(const NoActivation&) = delete;
    NoActivation& operator=(const NoActivation&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        return event.GetEventType() == wxEVT_ACTIVATE ? Event_Ignore : Event_Skip;
    }
};

class SecondaryWindowsTest : public MainWindowTest {
protected:
    std::string startDirectory = CurrentDirectory();

    // What a window shows, and what it should show, in one text each.
    struct Content {
        std::string menuItem;
        std::function<std::string()> shown;
        std::string expected;
    };

    void SetUp() override
    {
        MainWindowTest::SetUp();
        programDir.Write("jdk.ini", "/opt/jdk-17\nkonsole\n-ea\nfalse\nfalse\n-g\n");
        programDir.Write("class_key/key_java.ini", "volatile\ntransient\nsynchronized\n");
        workDir.Write("file_dir.ini", "картинка.png\nres\n");
        Start({workDir.Write("Main.java", "public class Main {}\n")}); // the Jar+ list is the program folder's
        AttachWindows();
        ChangeDirectory(workDir.Path());
    }
    void TearDown() override
    {
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }

    const SecondaryWindows& Windows() { return window->Secondary(); }

    // One row for each window: the menu item that opens it and its content from the files written above.
    std::vector<Content> EveryWindow()
    {
        const SecondaryWindows& w = Windows();
        const std::vector<std::string> titles = ProjectExampleTitles();
        return {
            {"open-settings",
                [w] {
                    return w.settings->TerminalField().GetValue().utf8_string() + " | "
                        + w.settings->JdkGrid().GetCellValue(0, 1).utf8_string();
                },
                "konsole | /opt/jdk-17"},
            {"open-keyword-editor", [w] { return Joined(w.keywordEditor->WordList()); },
                "volatile\ntransient\nsynchronized\n"},
            {"open-about", [w] { return w.about->VersionPage().GetValue().utf8_string(); },
                window->State().VersionText},
            {"open-author", [w] { return w.author->Participants().GetValue().utf8_string(); },
                w.about->ParticipantsPage().GetValue().utf8_string()},
            {"add-to-jar", [w] { return Joined(w.jarPlus->ItemList()); }, "картинка.png\nres\n"},
            {"open-runtime-window", [w] { return w.runtime->JdkFolderLabel().GetLabel().utf8_string(); },
                "/opt/jdk-17"},
            {"open-project-templates", [w] { return std::to_string(w.projectTemplates->TitleList().GetCount()); },
                std::to_string(titles.size())},
        };
    }

    // Opens a window through `menuItem` as a click on the menu does, modally as the program shows it, runs
    // `whileOpen` inside the window's modal loop and closes the window again, whatever `whileOpen` did.
    void WhileOpen(const std::string& menuItem, const std::function<void(wxDialog&, const ActivationLog&)>& whileOpen)
    {
        EXPECT_TRUE(WhileModalOpen(
            *window, [&] { Click(menuItem); }, whileOpen))
            << menuItem << " opened no window";
    }

    // Waits for the next activation of the open window: the user comes back to it from another window.
    static void LeaveAndComeBack(wxDialog& dialog, const ActivationLog& log)
    {
        const int activations = log.activations;
        {
            // A window over it, as the folder dialog or a message box is.
            wxDialog other(&dialog, wxID_ANY, "Tolvik-mini", wxDefaultPosition, wxSize(300, 120));
            const ActivationLog otherLog(other);
            other.Show();
            ASSERT_TRUE(WaitFor([&] { return otherLog.activations > 0 && log.deactivations > 0; }))
                << "the window manager did not move the activation to the window opened over it";
        }
        ASSERT_TRUE(WaitFor([&] { return log.activations > activations; }))
            << "the window manager did not give the activation back when the window over it closed";
    }
};

// Run by tools/test.sh on the display where openbox runs (see tests/CMakeLists.txt), alone there: the keys and
// clicks of the X server go to whatever window is under the pointer or has the focus.
class SecondaryWindowsUnderWindowManagerTest : public SecondaryWindowsTest {
protected:
    bool settled = false;

    void SetUp() override
    {
        ASSERT_TRUE(WindowManagerRuns()) << "no window manager on this display: tools/test.sh runs openbox for it";
        SecondaryWindowsTest::SetUp();
        // The windows open over the main window, as in the program: once it is active and has moved the keyboard
        // focus to its editor, which it asks for just after the start (an event queued before this one).
        window->Show();
        window->CallAfter([this] { settled = true; });
        ASSERT_TRUE(WaitFor([&] { return settled && window->IsActive() && wxWindow::FindFocus() == &Editor(); }))
            << "the main window did not become active with the keyboard focus in its editor";
    }
};

TEST_F(SecondaryWindowsTest, EachWindowShowsItsContentWhenOpenedWithoutActivation)
{
    const NoActivation noActivation;
    for (const Content& c : EveryWindow()) {
        SCOPED_TRACE(c.menuItem);
        WhileOpen(c.menuItem, [&](wxDialog& dialog, const ActivationLog&) {
            EXPECT_TRUE(dialog.IsShown());
            EXPECT_EQ(c.shown(), c.expected);
        });
    }
    EXPECT_EQ(ui.errors, std::vector<std::string>{});
}

TEST_F(SecondaryWindowsUnderWindowManagerTest, EachWindowShowsItsContentWhenOpenedAndActivated)
{
    for (const Content& c : EveryWindow()) {
        SCOPED_TRACE(c.menuItem);
        WhileOpen(c.menuItem, [&](wxDialog&, const ActivationLog& log) {
            ASSERT_TRUE(WaitFor([&] { return log.activations > 0; }))
                << "openbox never activated the window opened by " << c.menuItem;
            EXPECT_EQ(c.shown(), c.expected);
        });
    }
    EXPECT_EQ(ui.errors, std::vector<std::string>{});
}

TEST_F(SecondaryWindowsUnderWindowManagerTest, TypingSurvivesComingBackToTheWindow)
{
    const SecondaryWindows& w = Windows();
    const struct {
        std::string menuItem;
        wxTextCtrl* field; // clicked and typed into
        wxButton* thenPress; // pressed after typing, if any
        std::string typed;
        std::function<std::string()> shown; // what else the window shows
        std::string expected; // before and after coming back
    } cases[] = {
        {"open-settings", &w.settings->TerminalField(), nullptr, "xterm",
            [w] { return w.settings->JavaOptionsField().GetValue().utf8_string(); }, "-ea"},
        // The word is added to the list, not saved: the list keeps it as well as the field.
        {"open-keyword-editor", &w.keywordEditor->WordField(), &w.keywordEditor->AddButton(), "strictfp",
            [w] { return Joined(w.keywordEditor->WordList()); }, "volatile\ntransient\nsynchronized\nstrictfp\n"},
        {"open-runtime-window", &w.runtime->ModulesField(), nullptr, "java.base,java.desktop",
            [w] { return w.runtime->JdkFolderLabel().GetLabel().utf8_string(); }, "/opt/jdk-17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuItem);
        WhileOpen(c.menuItem, [&](wxDialog& dialog, const ActivationLog& log) {
            ASSERT_TRUE(WaitFor([&] { return log.activations > 0; })) << "openbox never activated the window";
            ClickOn(*c.field);
            PressKeys("ctrl+a"); // typed over what the field shows
            TypeText(c.typed);
            if (c.thenPress)
                ClickOn(*c.thenPress);
            const auto arrived
                = [&] { return c.field->GetValue().utf8_string() == c.typed && c.shown() == c.expected; };
            ASSERT_TRUE(WaitFor(arrived))
                << "the typing did not arrive: the field holds «" << c.field->GetValue().utf8_string()
                << "», the window shows «" << c.shown() << "»";

            LeaveAndComeBack(dialog, log);
            EXPECT_EQ(c.field->GetValue().utf8_string(), c.typed);
            EXPECT_EQ(c.shown(), c.expected);
        });
    }
    EXPECT_EQ(ui.errors, std::vector<std::string>{});
}

} // namespace
} // namespace tolvik::testing
