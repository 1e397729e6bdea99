// Hand-ins and the teacher's table with the real JDK through the real windows: two pupils hand in through
// "Файл → Сдать работу" (one of them twice), the teacher opens "Файл → Работы класса", chooses the tests, checks
// everyone and sees the right verdicts of each pupil's latest hand-in and the compile error of the other; the table
// is saved as CSV with its columns; reopening shows the last check, and "Проверить новые" finds nothing new.
#include "classroom/class_check.h"
#include "classroom/class_table_window.h"
#include "classroom/hand_in.h"
#include "classroom/hand_in_window.h"
#include "foundation/file_queries.h"
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "running/limited_run.h"

#include <filesystem>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

const char kRight[] = R"(import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        long n = new Scanner(System.in).nextLong();
        System.out.println(Helper.square(n));
    }
}
)";
const char kHelper[] = "class Helper {\n    static long square(long n) {\n        return n * n;\n    }\n}\n";
const char kWrong[] = R"(import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        long n = new Scanner(System.in).nextLong();
        System.out.println(n + n);
    }
}
)";
// Answers right only when it cannot see the teacher's answer file `answerFile`: inside the sandbox it cannot.
std::string PeekingProgram(const std::string& answerFile)
{
    return "import java.nio.file.*;\nimport java.util.Scanner;\n\npublic class Main {\n"
           "    public static void main(String[] args) throws Exception {\n"
           "        long n = new Scanner(System.in).nextLong();\n"
           "        boolean seen = Files.exists(Paths.get(\""
        + answerFile
        + "\"));\n"
          "        System.out.println(seen ? \"видно\" : String.valueOf(n * n));\n    }\n}\n";
}
const char kBroken[]
    = "public class Main {\n    public static void main(String[] args) {\n        int x = \n    }\n}\n";

class ClassHandInTest : public ProgramFolderTest {
protected:
    ClassHandInTest()
        : ProgramFolderTest("Квадраты")
    {
    }
    std::string drop;
    std::string teacherTests;

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const std::string guard = programDir / kRunGuardName;
        std::filesystem::copy_file(std::string(TOLVIK_STAGE_DIR) + "/" + kRunGuardName, guard);
        std::filesystem::permissions(guard, std::filesystem::perms::owner_all);
        drop = workDir / "сдача";
        std::filesystem::create_directories(drop);
        chmod(drop.c_str(), 03733);
        // The teacher makes the task's folder in advance, the same way.
        std::filesystem::create_directories(drop + "/Квадраты");
        chmod((drop + "/Квадраты").c_str(), 03733);
        programDir.Write("classroom.ini", "папка_сдачи=" + drop + "\n");
        teacherTests = workDir / "учитель/Квадраты.tests";
        const std::pair<const char*, const char*> tests[] = {{"1", "3"}, {"2", "12"}};
        for (const auto& [name, input] : tests) {
            workDir.Write(std::string("учитель/Квадраты.tests/") + name + ".in", std::string(input) + "\n");
            const long n = std::stol(input);
            workDir.Write(std::string("учитель/Квадраты.tests/") + name + ".out", std::to_string(n * n) + "\n");
        }
    }

    static void Press(wxButton& button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.GetEventHandler()->SafelyProcessEvent(event);
    }

    // The pupil `name` hands in the program `text` (with Helper.java beside it) through the window.
    void HandInAs(const std::string& name, const std::string& text)
    {
        Editor().SetText(wxString::FromUTF8(text));
        openedWindows.clear();
        Click("hand-in");
        ASSERT_EQ(openedWindows, std::vector<std::string>{"hand-in-window"});
        HandInWindow& handIn = *window->Secondary().handIn;
        EXPECT_EQ(handIn.TaskField().GetValue().utf8_string(), "Квадраты");
        EXPECT_EQ(handIn.WarningLabel().GetLabel().utf8_string(), "") << "the mailbox rights need no warning";
        handIn.PupilField().SetValue(wxString::FromUTF8(name));
        ASSERT_TRUE(handIn.SendButton().IsEnabled());
        Press(handIn.SendButton());
        EXPECT_EQ(ui.errors, std::vector<std::string>{});
        EXPECT_EQ(Message().rfind("Работа сдана: ", 0), 0u) << Message();
    }
};

TEST_F(ClassHandInTest, TwoPupilsHandInAndTheTeacherSeesTheVerdictsOfTheLatest)
{
    workDir.Write("Квадраты/Helper.java", kHelper);
    workDir.Write("Квадраты/input.txt", "3\n");
    StartWith(kWrong);
    AttachWindows();
    ASSERT_NO_FATAL_FAILURE(HandInAs("Маша", kWrong));
    ASSERT_NO_FATAL_FAILURE(HandInAs("Маша", kRight));
    ASSERT_NO_FATAL_FAILURE(HandInAs("Петя", kBroken));
    ASSERT_NO_FATAL_FAILURE(HandInAs("Вова", PeekingProgram(teacherTests + "/1.out")));
    // Only the .java files were handed in.
    for (const auto& entry : std::filesystem::directory_iterator(drop + "/Квадраты")) {
        EXPECT_TRUE(std::filesystem::exists(entry.path() / "Helper.java")) << entry.path();
        EXPECT_FALSE(std::filesystem::exists(entry.path() / "input.txt")) << entry.path();
    }

    ui.folderAnswers.push_back(teacherTests);
    Click("open-class-table");
    ClassTableWindow& table = *window->Secondary().classTable;
    ASSERT_TRUE(table.IsShown());
    EXPECT_EQ(table.TaskChoice().GetStringSelection().utf8_string(), "Квадраты");
    Press(*dynamic_cast<wxButton*>(wxWindow::FindWindowByName("tests-button", &table)));
    ASSERT_EQ(table.TestNames(), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(table.Rows().size(), 3u);
    Press(*dynamic_cast<wxButton*>(wxWindow::FindWindowByName("check-all-button", &table)));
    ASSERT_TRUE(WaitFor([&] { return !table.IsChecking(); }, std::chrono::seconds(300)));

    std::map<std::string, PupilRow> rows;
    for (const auto& row : table.Rows())
        rows[row.name] = row;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["Маша"].verdicts, (std::vector<Verdict>{Verdict::Accepted, Verdict::Accepted}))
        << rows["Маша"].state << " " << rows["Маша"].compileError;
    EXPECT_EQ(rows["Маша"].state, "Проверена");
    EXPECT_EQ(rows["Петя"].state, "Ошибка компиляции");
    EXPECT_NE(rows["Петя"].compileError, "");
    // The pupils' programs ran without the teacher's files where bwrap can make its sandbox, and the window says
    // which way they ran.
    const std::string sandboxNote
        = dynamic_cast<wxStaticText*>(wxWindow::FindWindowByName("sandbox-label", &table))->GetLabel().utf8_string();
    if (UsableSandbox().empty()) {
        EXPECT_NE(sandboxNote.find("без песочницы"), std::string::npos) << sandboxNote;
    } else {
        EXPECT_NE(sandboxNote.find("в песочнице"), std::string::npos) << sandboxNote;
        EXPECT_EQ(rows["Вова"].verdicts, (std::vector<Verdict>{Verdict::Accepted, Verdict::Accepted}));
    }
    // A cell opens the test's answers; a pupil's cell the program handed in.
    std::size_t petya = 0;
    while (table.Rows()[petya].name != "Петя")
        ++petya;
    std::size_t masha = petya == 0 ? 1 : 0;
    if (table.Rows()[masha].name != "Маша")
        masha = 2;
    ui.messages.clear();
    table.OpenCell(masha, 5);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Ожидалось:\n9"), std::string::npos) << ui.messages[0];
    table.OpenCell(petya, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("int x = "), std::string::npos) << ui.messages[1];
    // What a screen reader reads: the table's own cells.
    EXPECT_EQ(table.Table().GetItemCount(), 3);

    const std::string csvPath = workDir / "таблица.csv";
    ui.saveAnswers.push_back(csvPath);
    Press(*dynamic_cast<wxButton*>(wxWindow::FindWindowByName("save-table-button", &table)));
    const std::string csv = ReadFileBytes(csvPath);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                        "Ученик;Логин и компьютер;Сдано;Состояние;Пройдено;Всего;Тест 1;Тест 2;Ошибка компиляции\r\n",
                  0),
        0u)
        << csv;
    EXPECT_NE(csv.find("Маша;"), std::string::npos);
    EXPECT_NE(csv.find(";Проверена;2;2;Верно;Верно;"), std::string::npos) << csv;

    // Reopened, the last check is there at once; nothing new to check.
    table.Close();
    Click("open-class-table");
    ASSERT_EQ(table.Rows().size(), 3u);
    for (const auto& row : table.Rows())
        EXPECT_FALSE(row.verdicts.empty() && row.state != "Ошибка компиляции") << row.name;
    Press(*dynamic_cast<wxButton*>(wxWindow::FindWindowByName("check-new-button", &table)));
    EXPECT_FALSE(table.IsChecking());
    EXPECT_EQ(table.StatusLabel().GetLabel().utf8_string(), "Новых работ нет: все уже проверены.");
}

TEST_F(ClassHandInTest, AFolderThatCannotBeReachedIsSaidAndNothingIsWritten)
{
    programDir.Write("classroom.ini", "папка_сдачи=" + workDir / "нет такой папки" + "\n");
    StartWith(kRight);
    AttachWindows();
    Click("hand-in");
    HandInWindow& handIn = *window->Secondary().handIn;
    EXPECT_FALSE(handIn.SendButton().IsEnabled());
    EXPECT_NE(handIn.WarningLabel().GetLabel().utf8_string().find("недоступна"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(workDir / "нет такой папки"));
}

TEST_F(ClassHandInTest, ATaskFolderTheTeacherHasNotMadeIsWarnedOfBeforeAnythingIsWritten)
{
    std::filesystem::remove(drop + "/Квадраты");
    StartWith(kRight);
    AttachWindows();
    Click("hand-in");
    HandInWindow& handIn = *window->Secondary().handIn;
    EXPECT_NE(
        handIn.WarningLabel().GetLabel().utf8_string().find("Папки задания «Квадраты» ещё нет"), std::string::npos);
    EXPECT_TRUE(handIn.SendButton().IsEnabled());
    EXPECT_TRUE(std::filesystem::is_empty(drop));
    // A name the teacher did make: the warning goes.
    std::filesystem::create_directories(drop + "/Другое");
    handIn.TaskField().SetValue("Другое");
    EXPECT_EQ(handIn.WarningLabel().GetLabel().utf8_string(), "");
}

TEST_F(ClassHandInTest, ASharedFolderThatLetsPupilsListIsWarnedBeforeAnythingIsWritten)
{
    std::filesystem::remove(drop + "/Квадраты");
    chmod(drop.c_str(), 0777);
    StartWith(kRight);
    AttachWindows();
    Click("hand-in");
    HandInWindow& handIn = *window->Secondary().handIn;
    EXPECT_NE(handIn.WarningLabel().GetLabel().utf8_string().find("видеть список"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(drop));
}

} // namespace
} // namespace tolvik::testing
