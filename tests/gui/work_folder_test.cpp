// Where the pupil's programs go: the folder the file dialogs open in and the name Save as proposes, through the
// real window's keys and toolbar buttons.
#include "gui/gui_fixture.h"
#include "gui/x_input.h"

#include <filesystem>

namespace tolvik::testing {
namespace {

class WorkFolderTest : public MainWindowTest {
protected:
    TempDir documents;
    std::string lesson; // a folder of the pupil's with a program in it
    std::string program;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        documentsDir = documents.Path();
        program = workDir.Write("Урок 1/Квадрат.java", "public class Квадрат {\n}\n");
        lesson = (workDir / "Урок 1") + "/";
    }
    bool EditorHasFocus() { return wxWindow::FindFocus() == &Editor(); }
    // Presses `keys` (or clicks the toolbar button `button`) with the dialog cancelled; the request it made.
    FileDialogRequest SaveRequestOf(const std::string& keys, const std::string& button = "")
    {
        ui.saveRequests.clear();
        ui.saveAnswers = {std::nullopt};
        if (button.empty())
            PressKeys(keys);
        else
            ClickOn(*window->ButtonNamed(button));
        if (!WaitFor([&] { return !ui.saveRequests.empty(); }))
            return {"(no dialog)", "", "", ""};
        return ui.saveRequests.back();
    }
    std::string OpenFolder()
    {
        ui.openRequests.clear();
        ui.openAnswers = {std::nullopt};
        PressKeys("ctrl+o");
        if (!WaitFor([&] { return !ui.openRequests.empty(); }))
            return "(no dialog)";
        return ui.openRequests.back().initialFolder;
    }
};

// The pupil's way through a lesson: each step, then Ctrl+S (or "Сохранить как") and Ctrl+O with the dialogs
// cancelled. The first.java that "Создать" reads stays the program's own, in the program folder.
TEST_F(WorkFolderTest, DialogsOpenInTheWorkFolderAndSaveAsProposesTheClassName)
{
    const std::string documentsFolder = documents.Path() + "/";
    const struct {
        const char* name;
        bool withProgram; // started with the lesson's program
        const char* step; // a toolbar button or a menu item; nullptr: none
        const char* saveButton; // nullptr: Ctrl+S
        std::string folder;
        std::string proposedName;
    } cases[] = {
        {"started without a file", false, nullptr, nullptr, documentsFolder, "Без имени.java"},
        {"Создать without a program opened", false, "new-document", nullptr, documentsFolder, "First.java"},
        {"Создать after the lesson's program", true, "new-document", nullptr, lesson, "First.java"},
        {"a template after the lesson's program", true, "apply-input-output-template", nullptr, lesson, "Main.java"},
        {"Сохранить как of the lesson's program", true, nullptr, "save-as", lesson, "Квадрат.java"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.withProgram ? std::vector<std::string>{program} : std::vector<std::string>{});
        ASSERT_TRUE(ShowAndFocus(*window));
        if (c.step && window->ButtonNamed(c.step))
            ClickOn(*window->ButtonNamed(c.step));
        else if (c.step)
            Click(c.step);
        ASSERT_TRUE(WaitFor([&] { return c.step == nullptr || window->State().CurrentFile.empty(); }));
        ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));

        const FileDialogRequest save = SaveRequestOf("ctrl+s", c.saveButton ? c.saveButton : "");
        EXPECT_EQ(save.initialFolder, c.folder);
        EXPECT_EQ(save.proposedName, c.proposedName);
        EXPECT_EQ(OpenFolder(), c.folder);
        EXPECT_EQ(window->State().WorkDir, c.withProgram ? lesson : c.folder);
        EXPECT_NE(window->State().WorkDir, programDir.Path() + "/");
        EXPECT_FALSE(std::filesystem::exists(c.folder + "first.java"));
        window->Destroy();
        window = nullptr;
        wxTheApp->Yield(true);
    }
}

// Saved once in another folder, the next new program starts there, under its own class's name.
TEST_F(WorkFolderTest, TheFolderLastSavedInServesTheNextNewProgram)
{
    Start();
    ASSERT_TRUE(ShowAndFocus(*window));
    ASSERT_TRUE(WaitFor([&] { return EditorHasFocus(); }));
    TypeText("public class Hello {}");
    ui.saveAnswers = {lesson + "Hello"};
    PressKeys("ctrl+s");
    ASSERT_TRUE(WaitFor([&] { return window->State().CurrentFile == lesson + "Hello.java"; }));
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].proposedName, "Hello.java");
    EXPECT_EQ(ui.saveRequests[0].initialFolder, documents.Path() + "/");

    ClickOn(*window->ButtonNamed("new-document"));
    ASSERT_TRUE(WaitFor([&] { return window->State().CurrentFile.empty(); }));
    EXPECT_EQ(window->State().WorkDir, lesson);
    const FileDialogRequest save = SaveRequestOf("ctrl+s");
    EXPECT_EQ(save.initialFolder, lesson);
    EXPECT_EQ(save.proposedName, "First.java");
}

} // namespace
} // namespace tolvik::testing
