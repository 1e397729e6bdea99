// The launcher settings, launcher copies, desktop shortcut, HTML export and class selector through the real window:
// what each wrote, where, and what the message line says about it. The desktop shortcut goes to a home folder of
// the test's own, never the real one.
#include "foundation/paths.h"
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "running/process_launcher.h"
#include "running/process_object.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

// Sets an environment variable for the test's lifetime and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value)
        : name_(name)
        , had_(std::getenv(name) != nullptr)
        , old_(EnvironmentValue(name))
    {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

class LaunchersTest : public ProgramFolderTest {
protected:
    bool EditorHasFocus() { return wxWindow::FindFocus() == &Editor(); }
};

TEST_F(LaunchersTest, LauncherSettingsSayWhereAndWhetherATerminalOpens)
{
    const struct {
        const char* source;
        const char* item;
        const char* kindLine;
        const char* said;
    } cases[] = {
        {"public class Main { public static void main(String[] a) { System.out.println(1); } }\n",
            "create-launcher-settings", "console", "консольная программа: лаунчер откроет для неё терминал"},
        {"import javax.swing.JFrame;\npublic class Main {}\n", "create-runtime-launcher-settings", "gui",
            "программа с окнами: лаунчер запустит её без терминала"},
        {"import javafx.application.Application;\npublic class Main extends Application {}\n",
            "create-javafx-launcher-settings", "gui", "программа с окнами"},
    };
    StartWith("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Editor().LoadBytes(c.source);
        Click(c.item);
        const Words lines = SplitLines(workDir.Read("Мои задачи/init.ini"));
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[3], c.kindLine);
        EXPECT_EQ(lines[4], "xterm"); // the editor's own terminal
        EXPECT_EQ(Message().rfind("Записан файл настроек " + folder + "/init.ini (главный класс Main; ", 0), 0u)
            << Message();
        EXPECT_NE(Message().find(c.said), std::string::npos) << Message();
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(LaunchersTest, LauncherCopySaysWhereAndWhatItStillNeeds)
{
    StartWith("public class Main {}\n");
    programDir.Write("Запуск0", "launcher");
    Click("copy-launcher");
    EXPECT_EQ(Message(),
        "Лаунчер скопирован: " + folder
            + "/Запуск. Рядом с ним ещё нет файла init.ini: создайте его командой «Cоздать файл настроек (init.ini) "
              "для "
              "запуска».");
    Click("create-launcher-settings");
    Click("copy-launcher");
    EXPECT_EQ(
        Message(), "Лаунчер скопирован: " + folder + "/Запуск. Он запускает программу по файлу init.ini рядом с ним.");
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(LaunchersTest, DesktopShortcutGoesToTheMenusAndTheDesktop)
{
    TempDir home;
    TempDir bin;
    const std::string update = bin.Write("update-desktop-database", "#!/bin/sh\n");
    std::filesystem::permissions(update, std::filesystem::perms::owner_all);
    home.Write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
    std::filesystem::create_directories(home / "Рабочий стол");
    ScopedEnvironment homeVariable("HOME", home.Path());
    ScopedEnvironment dataVariable("XDG_DATA_HOME", home / "data");
    ScopedEnvironment configVariable("XDG_CONFIG_HOME", home / ".config");
    ScopedEnvironment pathVariable("PATH", bin.Path() + ":" + EnvironmentValue("PATH"));
    StartWith("public class Main {}\n");
    const std::string appDir = programDir.Path() + "/";
    const std::string menuEntry = home / "data/applications/tolvik-mini-exp.desktop";
    const std::string deskEntry = home / "Рабочий стол/tolvik-mini-exp.desktop";

    Click("create-desktop-shortcut");
    EXPECT_EQ(Message(), "Ярлык записан: " + menuEntry + " и " + deskEntry + ".");
    const std::string entry = home.Read("data/applications/tolvik-mini-exp.desktop");
    EXPECT_NE(entry.find("\nName=Tolvik-mini\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=" + appDir + "tolvik-mini-exp %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=text/x-java;\n"), std::string::npos) << entry;
    EXPECT_EQ(home.Read("Рабочий стол/tolvik-mini-exp.desktop"), entry);
    EXPECT_EQ(access(deskEntry.c_str(), X_OK), 0);
    EXPECT_FALSE(std::filesystem::exists(programDir / "tolvik-mini-exp.desktop"));
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv, (Words{update, home / "data/applications"}));

    // Again: the entries are in place; nothing is asked, written or started.
    Click("create-desktop-shortcut");
    EXPECT_EQ(Message(), "Ярлык уже на месте: " + menuEntry + " и " + deskEntry + ".");
    EXPECT_EQ(launcher.launches.size(), 1u);
    EXPECT_TRUE(ui.confirmQuestions.empty());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(LaunchersTest, HtmlExportProposesThePageBesideTheProgram)
{
    StartWith("public class Main {}\n");
    ui.saveAnswers = {std::nullopt};
    Click("export-html");
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].initialFolder, folder);
    EXPECT_EQ(ui.saveRequests[0].proposedName, "Main.html");
}

// A class name typed into the selector loads its word list once confirmed with Enter or by leaving the box, as
// choosing it from the list does; the typed letter case does not matter.
TEST_F(LaunchersTest, ClassSelectorLoadsATypedClassOnEnterAndOnLeaving)
{
    programDir.Write("class_key/main.ini", "\nString\nScanner\nMath\n");
    programDir.Write("class_key/Scanner.ini", "nextInt()\nnextLine()\n");
    programDir.Write("class_key/Math.ini", "abs(\nmax(\n");
    StartWith("public class Main {}\n");
    ASSERT_TRUE(ShowAndFocus(*window));
    // Under a window manager the window's activation puts the keys into the editor: the box is clicked after it.
    ASSERT_TRUE(WaitFor([&] { return window->IsActive() && EditorHasFocus(); }));
    wxComboBox& box = window->ClassSelector();

    ClickOn(box);
    ASSERT_TRUE(WaitFor([&] { return !EditorHasFocus(); }));
    TypeText("scanner");
    ASSERT_TRUE(WaitFor([&] { return box.GetValue().Lower() == "scanner"; })) << box.GetValue();
    PressKeys("Return");
    ASSERT_TRUE(WaitFor([&] { return window->State().KeywordFile == "Scanner.ini"; })) << window->State().KeywordFile;
    EXPECT_EQ(window->CompletionWords, (Words{"nextInt()", "nextLine()"}));
    EXPECT_EQ(box.GetValue(), "Scanner");
    EXPECT_TRUE(WaitFor([&] { return EditorHasFocus(); })); // back to writing the program

    ClickOn(box);
    ASSERT_TRUE(WaitFor([&] { return !EditorHasFocus(); }));
    PressKeys("ctrl+a");
    TypeText("math");
    ASSERT_TRUE(WaitFor([&] { return box.GetValue().Lower() == "math"; })) << box.GetValue();
    ClickOn(Editor()); // leaving the box
    ASSERT_TRUE(WaitFor([&] { return window->State().KeywordFile == "Math.ini"; })) << window->State().KeywordFile;
    EXPECT_EQ(window->CompletionWords, (Words{"abs(", "max("}));
    EXPECT_TRUE(ui.errors.empty());
}

} // namespace
} // namespace tolvik::testing
