// Which answer each yes/no question of the window preselects, so that Enter gives it: Да where Нет would throw away
// what the pupil typed or kept, Нет where Да replaces or deletes something. Asked through the real window; what
// Enter does on the real box is tested in russian_dialogs_test.
#include "app/input_output_panel.h"
#include "foundation/paths.h"
#include "gui/gui_fixture.h"
#include "support/scoped_variable.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

class QuestionDefaultsTest : public ProgramFolderTest {
protected:
    TempDir home;
};

struct QuestionCase {
    const char* name;
    const char* words; // a piece of the question
    SafeAnswer safe; // what Enter must give
    // Prepares the files and asks the question through the window; the answer given is Нет.
    std::function<void()> ask;
};

TEST_F(QuestionDefaultsTest, EveryQuestionPreselectsTheAnswerThatLosesNothing)
{
    const QuestionCase cases[] = {
        {"a save cut short: the earlier text", "было прервано", SafeAnswer::Yes,
            [this] {
                const std::string file = workDir.Write("Task.java", "class Ta");
                workDir.Write(".Task.java.tolvik-backup", "class Task {}\n");
                ui.openAnswers = {file};
                Click("open");
            }},
        {"text typed into the panel for the folder left", "input/output", SafeAnswer::Yes,
            [this] {
                window->State().WorkDir = folder + "/";
                window->ReloadInputOutputFiles();
                window->InputOutput().InputText().ChangeValue("7 8");
                window->InputOutput().InputText().MarkDirty();
                ui.openAnswers = {workDir.Write("Другая/Other.java", "public class Other {}\n")};
                Click("open");
            }},
        {"Save as onto another file", "уже существует", SafeAnswer::No,
            [this] {
                workDir.Write("Old.java", "old\n");
                ui.saveAnswers = {workDir / "Old"};
                Click("save-as");
            }},
        {"the pupil's own console class", "Консоль", SafeAnswer::No,
            [this] {
                programDir.Write("class/Консоль.java", "public class Консоль {}\n");
                workDir.Write("Мои задачи/Консоль.java", "// исправлен учеником\n");
                Click("add-console-class");
            }},
        {"a runtime image made before", "папка runtime", SafeAnswer::No,
            [this] {
                workDir.Write("Мои задачи/runtime/release", "");
                window->CreateRuntime("java.base", "");
            }},
        {"a desktop entry written otherwise", "Ярлык", SafeAnswer::No,
            [this] {
                home.Write("data/applications/tolvik-mini-exp.desktop", "[Desktop Entry]\nName=другой\n");
                Click("create-desktop-shortcut");
            }},
    };
    ScopedVariable homeVariable("HOME", home.Path());
    ScopedVariable dataVariable("XDG_DATA_HOME", home / "data");
    ScopedVariable configVariable("XDG_CONFIG_HOME", home / ".config");
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith("public class Main {}\n");
        ui.confirmQuestions.clear();
        ui.confirmDefaults.clear();
        ui.confirmAnswers = {false};
        c.ask();
        ASSERT_EQ(ui.confirmQuestions.size(), 1u);
        EXPECT_NE(ui.confirmQuestions[0].find(c.words), std::string::npos) << ui.confirmQuestions[0];
        EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>{c.safe});
        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
        ChangeDirectory(startDirectory);
    }
}

} // namespace
} // namespace tolvik::testing
