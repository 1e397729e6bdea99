// Keys reach the editor as a pupil expects, and no command drops unsaved work: driven through the real window
// with keys and clicks of the X server.
#include "foundation/file_queries.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "tools/settings_window.h"

#include <wx/button.h>

namespace tolvik::testing {
namespace {

// Each test opens an empty Main.java given on the command line and shows and focuses the window,
// so keys sent through the X server reach a real editor; if ShowAndFocus fails, the fatal
// assertion in SetUp keeps the test body from running.
class KeyboardTest : public MainWindowTest {
protected:
    std::string source;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Write returns the file's path, which later serves both as the expected caption and as
        // the file that the save checks read back.
        source = workDir.Write("Main.java", "");
        Start({source});
        ASSERT_TRUE(ShowAndFocus(*window));
    }
    bool EditorHasFocus() { return wxWindow::FindFocus() == &Editor(); }
    // Waits until the typed keys have reached the editor.
    bool EditorShows(const std::string& text)
    {
        // A single check could run before the X server and the event loop have delivered the keys;
        // WaitFor keeps yielding for up to its 20 s default and returns false on timeout, so
        // callers can report it.
        return WaitFor([&] { return EditorText() == text; });
    }
};

TEST_F(KeyboardTest, TypingRightAfterTheStartGoesIntoTheEditor)
{
    // Focus has to be confirmed first, or the keys typed at the X server would land in another
    // window.
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    TypeText("int a;");
    EXPECT_TRUE(EditorShows("int a;")) << EditorText();
}

TEST_F(KeyboardTest, AfterAToolbarClickKeysStillGoIntoTheEditorAndEnterRepeatsNothing)
{
    AttachWindows();
    // The settings button only records its dialog in openedWindows through the fixture's
    // showModal, while Save as asks the scripted dialogs for a name, and the single nullopt in
    // saveAnswers cancels it.
    for (const char* button : {"open-settings", "save-as"}) {
        SCOPED_TRACE(button);
        openedWindows.clear();
        ui.saveAnswers = {std::nullopt}; // Save as, cancelled
        ClickOn(*window->ButtonNamed(button));
        // Which of the two conditions comes true depends on the button that was clicked.
        ASSERT_TRUE(WaitFor([&] { return !openedWindows.empty() || !ui.saveRequests.empty(); }));
        ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
        ui.saveRequests.clear();
        // Clearing the editor each round makes the expected text exactly "x\n", whatever the
        // earlier round typed.
        Editor().ClearAll();
        TypeText("x");
        PressKeys("Return");
        EXPECT_TRUE(EditorShows("x\n")) << EditorText();
        // If Return pressed the toolbar button again, openedWindows would hold two entries or a
        // second save request would appear; ScriptedUi would also flag the empty saveAnswers.
        EXPECT_LE(openedWindows.size(), 1u); // Enter did not press the button again
        EXPECT_TRUE(ui.saveRequests.empty());
    }
}

TEST_F(KeyboardTest, AfterASecondaryWindowClosesKeysGoIntoTheEditor)
{
    AttachWindows();
    // Unlike the recording showModal of the fixture, the dialog really runs modally here, so focus
    // has to come back to the editor once it ends.
    window->showModal = [](wxDialog& dialog) { dialog.ShowModal(); };
    SettingsWindow& settings = *window->Secondary().settings;
    bool closed = false;
    // Once the settings window is on the screen, its "Закрыть" button is clicked as a person would.
    settings.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
        // Skip lets the window's own show handling run as well; the hide event sets the flag that
        // the test waits for.
        event.Skip();
        if (!event.IsShown()) {
            closed = true;
            return;
        }
        // CallAfter moves the click out of the show handler into the event loop, where the modal
        // dialog is already running.
        settings.CallAfter([&] {
            if (WaitFor([&] { return settings.CloseButton().IsShownOnScreen(); }))
                ClickOn(settings.CloseButton());
        });
    });
    ClickOn(*window->ButtonNamed("open-settings"));
    ASSERT_TRUE(WaitFor([&] { return closed; })) << "the settings window did not open and close";
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    TypeText("ok");
    EXPECT_TRUE(EditorShows("ok")) << EditorText();
}

TEST_F(KeyboardTest, CtrlSSavesAndCtrlEqualsAndMinusChangeTheFont)
{
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    TypeText("class Main {}");
    ASSERT_TRUE(EditorShows("class Main {}"));
    // The leading "*" marks unsaved text; after ctrl+s the caption is the bare path, and the file
    // gains a trailing newline the editor does not show.
    EXPECT_EQ(Caption(), "*" + source);
    PressKeys("ctrl+s");
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(source) == "class Main {}\n"; }));
    EXPECT_TRUE(WaitFor([&] { return Caption() == source; })) << Caption();

    // For example, size 12: ctrl+equal gives 13, and two ctrl+minus give 11, which is size - 1.
    const int size = Editor().StyleGetSize(wxSTC_STYLE_DEFAULT);
    PressKeys("ctrl+equal");
    EXPECT_TRUE(WaitFor([&] { return Editor().StyleGetSize(wxSTC_STYLE_DEFAULT) == size + 1; }));
    PressKeys("ctrl+minus ctrl+minus");
    EXPECT_TRUE(WaitFor([&] { return Editor().StyleGetSize(wxSTC_STYLE_DEFAULT) == size - 1; }));
    EXPECT_EQ(EditorText(), "class Main {}"); // the keys typed nothing
}

TEST_F(KeyboardTest, ClosingTheWindowAsksAboutUnsavedChanges)
{
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    TypeText("int b;");
    ASSERT_TRUE(EditorShows("int b;")) << EditorText();

    // Cancel keeps the window open and the text untouched; Save then writes the file, with its
    // trailing newline, and lets Close succeed.
    ui.saveChangesAnswers = {SaveAnswer::Cancel};
    EXPECT_FALSE(window->Close());
    EXPECT_EQ(ui.saveChangesQuestions, std::vector<std::string>{"Main.java"});
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(EditorText(), "int b;");

    ui.saveChangesAnswers = {SaveAnswer::Save};
    EXPECT_TRUE(window->Close());
    EXPECT_EQ(ReadFileBytes(source), "int b;\n");
    // Clearing the pointer keeps TearDown from destroying the window a second time.
    window = nullptr; // closed: the window destroys itself
    wxTheApp->Yield(true);
}

} // namespace
} // namespace tolvik::testing
