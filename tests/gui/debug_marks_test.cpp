// The debugger's marks and commands in the real window without a run: breakpoints by the menu and by a click on a
// line's number, kept with their lines as the text changes; the commands of a run when none goes on; a missing helper.
#include "debugging/debug_messages.h"
#include "debugging/debug_session.h"
#include "editing/source_editor.h"
#include "gui/gui_fixture.h"

#include <filesystem>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

class DebugMarksTest : public MainWindowTest {
protected:
    std::vector<int> Breakpoints()
    {
        std::vector<int> lines;
        const int mask = 1 << SourceEditor::kBreakpointMarker;
        for (int line = Editor().MarkerNext(0, mask); line >= 0; line = Editor().MarkerNext(line + 1, mask))
            lines.push_back(line + 1);
        return lines;
    }
    void ClickLineNumber(int line)
    {
        wxStyledTextEvent event(wxEVT_STC_MARGINCLICK, Editor().GetId());
        event.SetEventObject(&Editor());
        event.SetMargin(1); // the line numbers
        event.SetPosition(Editor().PositionFromLine(line - 1));
        Editor().GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(DebugMarksTest, BreakpointsByTheMenuAndByALineNumberMoveWithTheirLines)
{
    Start();
    Editor().SetText("class A {\n    void f() {\n        int x = 1;\n    }\n}\n");
    Editor().GotoLine(2);
    Click("toggle-breakpoint");
    EXPECT_EQ(Breakpoints(), std::vector<int>{3});
    ClickLineNumber(4);
    EXPECT_EQ(Breakpoints(), (std::vector<int>{3, 4}));
    ClickLineNumber(3);
    EXPECT_EQ(Breakpoints(), std::vector<int>{4});

    Editor().GotoLine(0);
    Editor().AddText("// a new first line\n");
    EXPECT_EQ(Breakpoints(), std::vector<int>{5}) << "the dot moves with its line";
}

TEST_F(DebugMarksTest, RunCommandsWithoutARunSaySoAndAMissingHelperIsNamed)
{
    Start();
    Editor().SetText("class A {}\n");
    for (const char* command : {"step-over", "step-into", "step-out", "continue-debugging"}) {
        window->MessageLine().Clear();
        Click(command);
        EXPECT_EQ(window->MessageLine().GetValue().utf8_string(), kNotDebuggingMessage) << command;
    }
    Click("stop-debugging"); // nothing to stop: nothing happens
    EXPECT_TRUE(ui.errors.empty());

    Click("start-debugging"); // the program folder of the test has no helpers/debugger.jar
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors.front(), kNoHelperMessage);
    EXPECT_FALSE(window->Debugger().Active());
    EXPECT_FALSE(Editor().GetReadOnly());
}

// A JDK chosen in the settings whose java cannot start the helper (a runtime without the jdk.jdi module): the
// helper ends before it listens, and the pupil is told what is missing and what to choose.
TEST_F(DebugMarksTest, AJdkWithoutTheDebuggerModuleIsNamed)
{
    programDir.Write("helpers/debugger.jar", "not looked into: the java below fails first");
    programDir.Write("runtime/bin/java", "#!/bin/sh\necho 'module jdk.jdi not found' >&2\nexit 1\n");
    std::filesystem::permissions(programDir / "runtime/bin/java", std::filesystem::perms::owner_all);
    programDir.Write("jdk.ini", programDir / "runtime" + "\n\n\nfalse\nfalse\n\n");
    Start();
    Editor().SetText("class A {}\n");
    Click("start-debugging");
    ASSERT_TRUE(WaitFor([&] { return !ui.errors.empty(); }));
    EXPECT_EQ(ui.errors.front(), kNoDebuggerMessage);
    EXPECT_FALSE(window->Debugger().Active());
    EXPECT_EQ(window->MessageLine().GetValue().utf8_string(), kNoDebuggerMessage);
}

} // namespace
} // namespace tolvik::testing
