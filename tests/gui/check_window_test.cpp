// The check window as a pupil uses it: its verdict rows read by a screen reader through the accessibility bus, a
// new test typed into the window itself, no empty test written without asking, and texts that wrap in a window
// the size of a 1024×768 screen.
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "running/test_check_window.h"
#include "support/run_tool.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

class CheckWindowTest : public ProgramFolderTest {
protected:
    std::string tests; // the program's test folder

    TestCheckWindow& CheckWindow() { return *window->Secondary().testCheck; }
    template <class Control> Control& Named(const char* name)
    {
        auto* found = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &CheckWindow()));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    // The program started and the check window opened on it with no test folder yet: nothing is compiled.
    void OpenOnProgramWithoutTests()
    {
        StartWith("public class Main { }\n");
        tests = folder + "/Main.tests";
        AttachWindows();
        Click("check-on-tests");
        ASSERT_TRUE(CheckWindow().IsShown());
        ASSERT_FALSE(CheckWindow().Check().IsRunning());
    }
    std::vector<Words> ShownRows() { return CheckWindow().ShownRows(); }
};

TEST_F(CheckWindowTest, AVerdictRowsCellsAreReadThroughTheAccessibilityBus)
{
    workDir.Write(folderName + "/Main.java", "public class Main { }\n");
    for (const char* name : {"1", "2"}) {
        workDir.Write(folderName + "/Main.tests/" + name + ".in", "1\n");
        workDir.Write(folderName + "/Main.tests/" + name + ".out", "1\n");
    }
    TempDir home;
    const ToolResult read = RunTool(
        {"env", "HOME=" + home.Path(), "XDG_CONFIG_HOME=" + home / "config", "timeout", "100", "dbus-run-session", "--",
            "/usr/bin/python3", std::string(TOLVIK_SOURCE_DIR) + "/tests/gui/read_table_rows.py",
            std::string(TOLVIK_STAGE_DIR) + "/tolvik-mini-exp", folder + "/Main.java", "F9", "Проверка на тестах", "2"},
        {folder, "", false, true});
    ASSERT_EQ(read.status, 0) << read.output;
    const Words lines = SplitLines(read.output);
    ASSERT_EQ(lines.size(), 3u) << read.output;
    EXPECT_EQ(lines[0], "Тест\tРезультат\tВремя");
    for (const std::string name : {"1", "2"}) {
        const std::string& row = lines[name == "1" ? 1 : 2];
        // The test's name, then a verdict such as "не проверен", "Ошибка компиляции" or "Верно".
        EXPECT_EQ(row.rfind(name + "\t", 0), 0u) << row;
        EXPECT_GT(row.size(), name.size() + 2) << row;
    }
}

TEST_F(CheckWindowTest, ANewTestIsTypedIntoTheWindowAndAdded)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnProgramWithoutTests());
    ASSERT_TRUE(ShowAndFocus(CheckWindow()));
    ClickOn(CheckWindow().NewTestInput());
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &CheckWindow().NewTestInput(); }));
    TypeText("square 12");
    PressKeys("Return");
    ClickOn(CheckWindow().NewTestAnswer());
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &CheckWindow().NewTestAnswer(); }));
    TypeText("144");
    ClickOn(Named<wxButton>("add-test-button"));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(tests + "/1.out"); }));
    EXPECT_EQ(ReadFileBytes(tests + "/1.in"), "square 12\n");
    EXPECT_EQ(ReadFileBytes(tests + "/1.out"), "144");
    EXPECT_EQ(ShownRows(), (std::vector<Words>{{"1", "не проверен", ""}}));
    // The fields are ready for the next test.
    EXPECT_TRUE(CheckWindow().NewTestInput().IsEmpty());
    EXPECT_TRUE(CheckWindow().NewTestAnswer().IsEmpty());
    EXPECT_EQ(ui.confirmQuestions, Words{});
}

TEST_F(CheckWindowTest, AnEmptyInputOrAnswerIsWrittenOnlyAfterAsking)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnProgramWithoutTests());
    const struct {
        std::string input;
        std::string answer;
        bool asked;
        bool yes;
    } cases[] = {
        {"", "", true, false},
        {"", "", true, true},
        {"5\n", "", true, false},
        {"", "25\n", true, false},
        {"", "25\n", true, true},
        {"5\n", "25\n", false, false},
    };
    int written = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE("input «" + each.input + "», answer «" + each.answer + "», yes " + std::to_string(each.yes));
        ui.confirmQuestions.clear();
        if (each.asked)
            ui.confirmAnswers.push_back(each.yes);
        CheckWindow().NewTestInput().SetValue(each.input);
        CheckWindow().NewTestAnswer().SetValue(each.answer);
        CheckWindow().AddNewTest();
        EXPECT_EQ(ui.confirmQuestions.size(), each.asked ? 1u : 0u);
        const bool writes = !each.asked || each.yes;
        written += writes ? 1 : 0;
        const std::string name = tests + "/" + std::to_string(written);
        if (writes) {
            EXPECT_EQ(ReadFileBytes(name + ".in"), each.input);
            EXPECT_EQ(ReadFileBytes(name + ".out"), each.answer);
        } else {
            // Nothing written, and what was typed stays in the fields.
            EXPECT_FALSE(std::filesystem::exists(tests + "/" + std::to_string(written + 1) + ".in"));
            EXPECT_EQ(CheckWindow().NewTestInput().GetValue().utf8_string(), each.input);
            EXPECT_EQ(CheckWindow().NewTestAnswer().GetValue().utf8_string(), each.answer);
        }
    }
    EXPECT_EQ(ShownRows().size(), static_cast<std::size_t>(written));
}

TEST_F(CheckWindowTest, TextsWrapInAWindowOfA1024By768Screen)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnProgramWithoutTests());
    // The window as it fits such a screen with a title bar and a panel.
    CheckWindow().SetSize(1000, 700);
    ASSERT_TRUE(WaitFor([&] { return CheckWindow().GetSize().x == 1000; }));
    auto& summary = Named<wxStaticText>("summary-label");
    // No folder yet: the summary says so in a long text.
    const auto whole = [](const wxStaticText& label) {
        std::string text = label.GetLabelText().utf8_string();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    const std::string said = whole(summary);
    ASSERT_NE(said.find("не найдена"), std::string::npos) << said;
    const int oneLineHeight = Named<wxStaticText>("test-folder-label").GetSize().y;
    const auto everyTextWhole = [&] {
        const int width = CheckWindow().GetClientSize().x;
        for (const char* name :
            {"test-folder-label", "time-limit-explanation", "summary-label", "difference-label", "new-test-hint"}) {
            SCOPED_TRACE(name);
            const auto& label = Named<wxStaticText>(name);
            EXPECT_LE(label.GetRect().GetRight(), width);
            EXPECT_GE(label.GetSize().x, label.GetBestSize().x);
            EXPECT_GE(label.GetSize().y, label.GetBestSize().y);
        }
    };
    everyTextWhole();
    // Everything down to the new test's button is inside the window.
    const auto& add = Named<wxButton>("add-test-button");
    EXPECT_LE(add.GetRect().GetBottom(), CheckWindow().GetClientSize().y);
    EXPECT_LE(add.GetRect().GetRight(), CheckWindow().GetClientSize().x);
    EXPECT_GT(summary.GetSize().y, oneLineHeight) << "the summary was not wrapped";
    const int wideHeight = summary.GetSize().y;

    // Narrower still: the lines break again, and the label grows downwards instead of being cut.
    CheckWindow().SetSize(700, 700);
    ASSERT_TRUE(WaitFor([&] { return CheckWindow().GetSize().x == 700; }));
    everyTextWhole();
    EXPECT_GT(summary.GetSize().y, wideHeight);
    // The words are all there, only the line breaks differ.
    EXPECT_EQ(whole(summary), said);
}

} // namespace
} // namespace tolvik::testing
