// The settings window: each opening from the application state, typing kept on activation, the pick lists, the
// JDK commands and the save to jdk.ini.
#include "foundation/file_queries.h"
#include "foundation/program_lookup.h"
#include "gui/gui_fixture.h"
#include "running/process_object.h"
#include "tools/jdk_choice.h"
#include "tools/settings_window.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

class SettingsWindowTest : public MainWindowTest {
protected:
    // Starts the program with `jdkIni` (none when empty), creates its windows and shows the settings window, with
    // no activation: showing alone fills it.
    SettingsWindow& Open(const std::string& jdkIni = "")
    {
        if (!jdkIni.empty())
            programDir.Write("jdk.ini", jdkIni);
        Start();
        AttachWindows();
        SettingsWindow& settings = *window->Secondary().settings;
        settings.Show();
        return settings;
    }
    void CloseProgram()
    {
        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
    }
    // Activation as the toolkit reports it; a failing handler is reported to `ui`.
    static void Activate(wxWindow& target)
    {
        wxActivateEvent event(wxEVT_ACTIVATE, true, target.GetId());
        event.SetEventObject(&target);
        target.GetEventHandler()->SafelyProcessEvent(event);
    }
    static void Press(wxButton& button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.GetEventHandler()->SafelyProcessEvent(event);
    }
    static void Choose(wxComboBox& box, int item)
    {
        box.SetSelection(item);
        wxCommandEvent event(wxEVT_COMBOBOX, box.GetId());
        event.SetEventObject(&box);
        event.SetInt(item);
        box.GetEventHandler()->SafelyProcessEvent(event);
    }
    static Words Items(wxComboBox& box)
    {
        Words items;
        for (unsigned i = 0; i < box.GetCount(); ++i)
            items.push_back(box.GetString(i).utf8_string());
        return items;
    }
    std::string Grid(SettingsWindow& settings) { return settings.JdkGrid().GetCellValue(0, 1).utf8_string(); }
};

TEST_F(SettingsWindowTest, OpeningShowsTheSettingsInEffectAndActivationKeepsTyping)
{
    const struct {
        std::string jdkIni;
        bool defaultJdk;
        bool javacVersion;
        bool javaVersion;
    } cases[] = {
        {"\nxterm\n-ea\ntrue\nfalse\n--release 17\n", true, true, false},
        {"/opt/jdk 17\nkonsole\n\nTRUE\ntrue\n\n", false, false, true}, // only the exact word counts
        {"/opt/jdk\n\n\nyes\n\n\n", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jdkIni);
        SettingsWindow& settings = Open(c.jdkIni);
        const AppState& state = window->State();
        EXPECT_EQ(settings.DefaultJdkOption().GetValue(), c.defaultJdk);
        EXPECT_EQ(settings.ChosenJdkOption().GetValue(), !c.defaultJdk);
        EXPECT_EQ(Grid(settings), state.JdkDir);
        EXPECT_EQ(settings.TerminalField().GetValue().utf8_string(), state.TerminalName);
        EXPECT_EQ(settings.JavaOptionsField().GetValue().utf8_string(), state.JavaOptions);
        EXPECT_EQ(settings.JavacOptionsField().GetValue().utf8_string(), state.JavacOptions);
        EXPECT_EQ(settings.JavacVersionSwitch().GetValue(), c.javacVersion);
        EXPECT_EQ(settings.JavaVersionSwitch().GetValue(), c.javaVersion);

        // Coming back to the window (from the folder dialog, say) keeps unsaved typing and choices.
        settings.TerminalField().SetValue("typed");
        settings.JavacVersionSwitch().SetValue(!c.javacVersion);
        if (c.defaultJdk)
            settings.ChosenJdkOption().SetValue(true); // as a click whose folder dialog is still open
        else
            settings.UseDefaultJdk();
        Activate(settings);
        EXPECT_EQ(settings.TerminalField().GetValue().utf8_string(), "typed");
        EXPECT_EQ(settings.JavacVersionSwitch().GetValue(), !c.javacVersion);
        EXPECT_EQ(settings.ChosenJdkOption().GetValue(), c.defaultJdk);
        // The next opening starts from the settings in effect again.
        settings.Hide();
        settings.Show();
        EXPECT_EQ(settings.TerminalField().GetValue().utf8_string(), state.TerminalName);
        EXPECT_EQ(settings.JavacVersionSwitch().GetValue(), c.javacVersion);
        EXPECT_EQ(settings.DefaultJdkOption().GetValue(), c.defaultJdk);
        EXPECT_EQ(Grid(settings), state.JdkDir);
        CloseProgram();
    }
}

TEST_F(SettingsWindowTest, PickListsOfferBuiltInItemsOrTheOptionFiles)
{
    SettingsWindow& builtIn = Open();
    // The known terminals installed here (all of them on the test machines), xterm first.
    Words terminals{""};
    for (const char* terminal :
        {"xterm", "gnome-terminal", "konsole", "mate-terminal", "xfce4-terminal", "lxterminal", "terminator"}) {
        if (IsInstalled(terminal))
            terminals.emplace_back(terminal);
    }
    ASSERT_GE(terminals.size(), 2u) << "xterm is needed for this test";
    EXPECT_EQ(Items(builtIn.TerminalChoice()), terminals);
    EXPECT_EQ(
        Items(builtIn.JavaOptionsChoice()), (Words{"", "--enable-native-access=javafx.graphics", "--enable-preview"}));
    EXPECT_EQ(Items(builtIn.JavacOptionsChoice()), (Words{"", "-Xlint:all", "--release 8"}));
    CloseProgram();

    programDir.Write("java_par.ini", "\n--enable-preview\n");
    programDir.Write("javac_par.ini", "-Xlint:all\r\n-g\r\n");
    SettingsWindow& fromFiles = Open();
    EXPECT_EQ(Items(fromFiles.JavaOptionsChoice()), (Words{"", "--enable-preview"}));
    EXPECT_EQ(Items(fromFiles.JavacOptionsChoice()), (Words{"-Xlint:all", "-g"}));

    // A chosen item replaces the field's text; typed text chooses nothing.
    fromFiles.TerminalField().SetValue("old");
    Choose(fromFiles.TerminalChoice(), 1);
    EXPECT_EQ(fromFiles.TerminalField().GetValue(), "xterm");
    Choose(fromFiles.TerminalChoice(), 0);
    EXPECT_EQ(fromFiles.TerminalField().GetValue(), "");
    Choose(fromFiles.JavacOptionsChoice(), 1);
    EXPECT_EQ(fromFiles.JavacOptionsField().GetValue(), "-g");
    fromFiles.JavaOptionsChoice().SetValue("--typed");
    EXPECT_EQ(fromFiles.JavaOptionsField().GetValue(), "");
}

TEST_F(SettingsWindowTest, SaveAppliesTheFieldsAndWritesSixLines)
{
    const struct {
        std::string name;
        std::function<void(SettingsWindow&)> edit;
        std::string written;
    } cases[] = {
        {"fields and switches",
            [](SettingsWindow& s) {
                s.TerminalField().SetValue("xterm");
                s.JavaOptionsField().SetValue(" -Dfile.encoding=UTF-8 ");
                s.JavacVersionSwitch().SetValue(true);
            },
            "/opt/jdk\nxterm\n -Dfile.encoding=UTF-8 \ntrue\nfalse\n\n"},
        {"default JDK", [](SettingsWindow& s) { s.UseDefaultJdk(); }, "\nkonsole\n-ea\nfalse\nfalse\n\n"},
        {"both switches off",
            [](SettingsWindow& s) {
                s.JavacVersionSwitch().SetValue(false);
                s.JavaVersionSwitch().SetValue(false);
                s.JavacOptionsField().SetValue("--release 8");
            },
            "/opt/jdk\nkonsole\n-ea\nfalse\nfalse\n--release 8\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWindow& settings = Open("/opt/jdk\nkonsole\n-ea\nfalse\nyes\n\n");
        c.edit(settings);
        Press(settings.SaveButton());
        EXPECT_EQ(ui.errors, Words{});
        EXPECT_EQ(programDir.Read("jdk.ini"), c.written);
        const AppState& state = window->State();
        EXPECT_EQ(state.TerminalName, settings.TerminalField().GetValue().utf8_string());
        EXPECT_EQ(state.JavaOptions, settings.JavaOptionsField().GetValue().utf8_string());
        EXPECT_EQ(state.JavacOptions, settings.JavacOptionsField().GetValue().utf8_string());
        EXPECT_EQ(state.ShowJavacVersion, settings.JavacVersionSwitch().GetValue() ? "true" : "false");
        EXPECT_EQ(state.ShowJavaVersion, settings.JavaVersionSwitch().GetValue() ? "true" : "false");
        EXPECT_EQ(window->ScriptTerminal().TerminalProgram(), state.TerminalName);
        EXPECT_FALSE(settings.IsShown());
        CloseProgram();
    }
}

// Only the terminals found on the PATH are offered, and the chosen one always, so that saving the window unchanged
// keeps the setting. Each opening looks again.
TEST_F(SettingsWindowTest, TerminalListOffersTheInstalledOnesAndKeepsTheChosenOne)
{
    const std::string oldPath = EnvironmentValue("PATH");
    TempDir bin;
    for (const char* terminal : {"lxterminal", "xterm"})
        std::filesystem::create_symlink(FindExecutable(terminal, oldPath), bin / terminal);
    struct PathBack {
        std::string path;
        ~PathBack() { setenv("PATH", path.c_str(), 1); }
    } pathBack{oldPath};
    setenv("PATH", bin.Path().c_str(), 1);
    SettingsWindow& settings = Open("/opt/jdk\nkonsole\n\nfalse\nfalse\n\n");
    EXPECT_EQ(Items(settings.TerminalChoice()), (Words{"", "xterm", "lxterminal", "konsole"}));
    Choose(settings.TerminalChoice(), 3);
    EXPECT_EQ(settings.TerminalField().GetValue(), "konsole");

    std::filesystem::create_symlink(FindExecutable("xfce4-terminal", oldPath), bin / "xfce4-terminal");
    settings.TerminalField().SetValue("xterm");
    Press(settings.SaveButton());
    settings.Show();
    EXPECT_EQ(Items(settings.TerminalChoice()), (Words{"", "xterm", "xfce4-terminal", "lxterminal"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SettingsWindowTest, ATerminalThatIsNotInstalledIsSavedWithAWarning)
{
    SettingsWindow& settings = Open("/opt/jdk\nxterm\n\nfalse\nfalse\n\n");
    settings.TerminalField().SetValue("no-such-terminal");
    Press(settings.SaveButton());
    EXPECT_EQ(programDir.Read("jdk.ini"), "/opt/jdk\nno-such-terminal\n\nfalse\nfalse\n\n");
    EXPECT_EQ(
        ui.messages, Words{std::string(kTerminalNotInstalledStart) + "no-such-terminal" + kTerminalNotInstalledEnd});

    ui.messages.clear();
    settings.Show();
    settings.TerminalField().SetValue("xterm");
    Press(settings.SaveButton());
    EXPECT_EQ(ui.messages, Words{});
}

// A stand-in javac that prints `versionLine`; with `gate`, only once the test has written a line into that pipe.
std::string FakeJavac(
    const TempDir& folder, const std::string& jdk, const std::string& versionLine, const std::string& gate = "")
{
    const std::string wait = gate.empty() ? "" : "read go < '" + gate + "'\n";
    const std::string javac = folder.Write(jdk + "/bin/javac", "#!/bin/sh\n" + wait + "echo '" + versionLine + "'\n");
    std::filesystem::permissions(javac, std::filesystem::perms::owner_all);
    return folder / jdk;
}

TEST_F(SettingsWindowTest, NamesTheJdkInUseWithJavacsVersionWithoutWaitingForIt)
{
    // javac starts slowly on a busy classroom machine: this one answers only when the test lets it.
    const std::string gate = workDir / "gate";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    const std::string jdk = FakeJavac(workDir, "jdk-99", "javac 99.0.1", gate);
    SettingsWindow& settings = Open(jdk + "\nxterm\n\nfalse\nfalse\n\n");
    const auto shown = [&] { return settings.JdkInUseLabel().GetLabel().utf8_string(); };
    // Opened, filled and shown while javac is still waiting.
    EXPECT_TRUE(settings.IsShown());
    EXPECT_EQ(shown(), "Используется:\n" + jdk);
    EXPECT_EQ(settings.TerminalField().GetValue(), "xterm");
    std::ofstream(gate) << "go\n";
    EXPECT_TRUE(WaitFor([&] { return shown() == "Используется javac 99.0.1:\n" + jdk; })) << shown();
    // Both lines fit between the grid and the terminal field, and the buttons stay inside the window.
    const wxRect line = settings.JdkInUseLabel().GetRect();
    EXPECT_GE(line.height, 2 * settings.JdkInUseLabel().GetCharHeight());
    EXPECT_GT(line.GetTop(), settings.JdkGrid().GetRect().GetBottom());
    EXPECT_LT(line.GetBottom(), settings.TerminalField().GetRect().GetTop());
    EXPECT_LE(settings.SaveButton().GetRect().GetBottom(), settings.GetClientSize().y);

    // "JDK по умолчанию": the JDK of the javac on the PATH, found through the link that leads to it.
    const TempDir onPath;
    const std::string pathJdk = FakeJavac(onPath, "jvm/jdk-42", "javac 42.0.2");
    std::filesystem::create_directory(onPath / "bin");
    std::filesystem::create_symlink(pathJdk + "/bin/javac", onPath / "bin/javac");
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (onPath / "bin:" + path).c_str(), 1);
    settings.UseDefaultJdk();
    EXPECT_TRUE(WaitFor([&] {
        return shown()
            == "Используется javac 42.0.2:\n" + std::filesystem::canonical(pathJdk).string() + " (найден по PATH)";
    })) << shown();
    ::setenv("PATH", path.c_str(), 1);

    // A folder without javac: said at once, with what to do.
    const std::string empty = workDir / "empty";
    std::filesystem::create_directory(empty);
    ui.folderAnswers = {empty};
    settings.ChooseJdkFolder();
    EXPECT_EQ(shown(), "Компилятор javac не найден:\nв «" + empty + "» нет bin/javac: выберите папку JDK");
}

TEST_F(SettingsWindowTest, ChosenJdkTakesEffectOnlyBySaving)
{
    const std::string old = "/opt/jdk\nxterm\n\nfalse\nfalse\n\n";
    SettingsWindow& settings = Open(old);
    workDir.Write("jdk-21/bin/javac", "#!/bin/sh\n");
    const std::string jdk = workDir / "jdk-21";
    const std::string notJdk = workDir / "jdk-21/bin"; // the usual slip: the bin folder itself
    ui.folderAnswers = {std::nullopt, jdk, notJdk};
    settings.ChooseJdkFolder(); // cancelled: nothing changes
    EXPECT_EQ(Grid(settings), "/opt/jdk");
    settings.ChooseJdkFolder();
    // The dialog opens where the system keeps its JDKs, when it has that folder.
    const std::string start = DirectoryExists("/usr/lib/jvm") ? "/usr/lib/jvm" : window->State().AppDir;
    EXPECT_EQ(ui.folderRequests, (Words{start, start}));
    EXPECT_EQ(Grid(settings), jdk);
    EXPECT_TRUE(settings.ChosenJdkOption().GetValue());
    EXPECT_EQ(ui.messages, Words{});
    settings.ChooseJdkFolder(); // kept, with a warning that says what to choose
    EXPECT_EQ(Grid(settings), notJdk);
    EXPECT_EQ(ui.messages, Words{NoJavacWarning(notJdk)});
    EXPECT_NE(ui.messages[0].find("bin/javac"), std::string::npos);
    EXPECT_EQ(window->State().JdkDir, "/opt/jdk"); // nothing applied yet

    // "Закрыть": nothing applied or written, and the next opening shows the settings in effect.
    settings.TerminalField().SetValue("gnome-terminal");
    Press(settings.CloseButton());
    EXPECT_FALSE(settings.IsShown());
    EXPECT_EQ(programDir.Read("jdk.ini"), old);
    EXPECT_EQ(window->State().TerminalName, "xterm");
    EXPECT_EQ(window->State().JdkDir, "/opt/jdk");
    settings.Show();
    EXPECT_EQ(Grid(settings), "/opt/jdk");

    // "JDK по умолчанию" then "Закрыть" keeps the JDK too; "Сохранить" applies the choice.
    settings.UseDefaultJdk();
    EXPECT_EQ(Grid(settings), "");
    Press(settings.CloseButton());
    EXPECT_EQ(window->State().JdkDir, "/opt/jdk");
    settings.Show();
    ui.folderAnswers = {jdk};
    settings.ChooseJdkFolder();
    Press(settings.SaveButton());
    EXPECT_EQ(window->State().JdkDir, jdk);
    EXPECT_EQ(programDir.Read("jdk.ini"), jdk + "\nxterm\n\nfalse\nfalse\n\n");
}

TEST_F(SettingsWindowTest, FailedSaveKeepsTheOldFileAndTheWindowOpen)
{
    const std::string old = "/opt/jdk\nxterm\n-ea\nfalse\nfalse\n-g\n";
    SettingsWindow& settings = Open(old);
    settings.TerminalField().SetValue("mate-terminal");
    // A full disk: no file may grow past a few bytes while the save runs.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Press(settings.SaveButton());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("jdk.ini"), std::string::npos);
    EXPECT_EQ(programDir.Read("jdk.ini"), old);
    EXPECT_TRUE(settings.IsShown());
    EXPECT_EQ(window->State().TerminalName, "mate-terminal"); // applied before the write, kept for this run
}

// "Папка для сдачи работ": the class-wide folder shown at the opening, its rights said under it at once, and the
// user's own classroom.ini written only when the folder was changed here.
TEST_F(SettingsWindowTest, TheHandInFolderIsShownCheckedAndSavedOnlyWhenChanged)
{
    TempDir shared;
    const std::string mailbox = shared.Path() + "/сдача";
    const std::string open = shared.Path() + "/открытая";
    for (const auto& [folder, mode] : {std::pair{mailbox, 03733}, std::pair{open, 0777}}) {
        std::filesystem::create_directories(folder);
        chmod(folder.c_str(), mode);
    }
    programDir.Write("classroom.ini", "# учитель\nпапка_сдачи=" + mailbox + "\n");
    SettingsWindow& settings = Open("\nxterm\n\nfalse\nfalse\n\n");
    EXPECT_EQ(settings.HandInFolderField().GetValue().utf8_string(), mailbox);
    EXPECT_EQ(settings.HandInFolderCheckLabel().GetLabel().utf8_string(), "");
    Press(settings.SaveButton());
    EXPECT_EQ(programDir.Read("classroom.ini"), "# учитель\nпапка_сдачи=" + mailbox + "\n");
    CloseProgram();

    SettingsWindow& again = Open();
    again.HandInFolderField().SetValue(wxString::FromUTF8(open));
    EXPECT_NE(again.HandInFolderCheckLabel().GetLabel().utf8_string().find("видеть список"), std::string::npos);
    again.HandInFolderField().SetValue(wxString::FromUTF8(shared.Path() + "/нет"));
    EXPECT_NE(again.HandInFolderCheckLabel().GetLabel().utf8_string().find("недоступна"), std::string::npos);
    ui.folderAnswers.push_back(open);
    Press(*dynamic_cast<wxButton*>(wxWindow::FindWindowByName("hand-in-folder-button", &again)));
    EXPECT_EQ(again.HandInFolderField().GetValue().utf8_string(), open);
    Press(again.SaveButton());
    EXPECT_EQ(ui.errors, Words{});
    EXPECT_EQ(programDir.Read("classroom.ini"), "# учитель\nпапка_сдачи=" + open + "\n");
}

} // namespace
} // namespace tolvik::testing
