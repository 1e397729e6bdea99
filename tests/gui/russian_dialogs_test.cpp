// The desktop's dialogs as a pupil on a Russian desktop meets them: their titles, GTK's own texts in Russian and the
// question before an existing file is replaced. Driven through the X server with xdotool, as a person would.
#include "app/locale_setup.h"
#include "app/wx_ui_services.h"
#include "gui/gui_fixture.h"
#include "gui/started_program.h"
#include "gui/x_input.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "templates/project_templates_window.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <locale.h>
#include <sstream>
#include <string_view>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/translation.h>

namespace tolvik::testing {
namespace {

struct XWindow {
    std::string id;
    std::string title;
};

// The shown top-level windows of process `pid`, with their titles. Not `xdotool search --name`: that reads
// WM_NAME, which GTK leaves out when the title cannot be written in the program's locale.
std::vector<XWindow> ShownWindows(pid_t pid)
{
    const std::string listing = ShellOutput("for w in $(xdotool search --onlyvisible --pid " + std::to_string(pid)
        + " 2>/dev/null); do t=$(xdotool getwindowname \"$w\" 2>/dev/null) && printf '%s\\t%s\\n' \"$w\" \"$t\"; done");
    std::vector<XWindow> windows;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            windows.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return windows;
}

std::string WindowTitled(pid_t pid, const std::string& title)
{
    for (const XWindow& window : ShownWindows(pid))
        if (window.title == title)
            return window.id;
    return {};
}

bool IsShown(pid_t pid, const std::string& id)
{
    for (const XWindow& window : ShownWindows(pid))
        if (window.id == id)
            return true;
    return false;
}

std::string Titles(pid_t pid)
{
    std::string text;
    for (const XWindow& window : ShownWindows(pid))
        text += "«" + window.title + "» ";
    return text.empty() ? "none" : text;
}

// Gives `id` the keyboard focus and presses `keys` (xdotool's names, e.g. "ctrl+s", "alt+Cyrillic_o").
void PressKeys(const std::string& id, const std::string& keys)
{
    ShellOutput("xdotool windowfocus --sync " + id + " key " + keys + " 2>/dev/null");
}

// Replaces the text of the focused field of `id` with `asciiText`, typed key by key.
void TypeInto(const std::string& id, const std::string& asciiText)
{
    ShellOutput("xdotool windowfocus --sync " + id + " key ctrl+a type --delay 30 '" + asciiText + "' 2>/dev/null");
}

// Keys go to whichever window has the X focus, so the tests that type on a display take turns: each holds this for
// its whole run.
class KeyboardTurn {
public:
    KeyboardTurn()
    {
        const char* display = std::getenv("DISPLAY");
        const std::string lock = std::string("/tmp/tolvik-keyboard-") + (display ? display : "") + ".lock";
        fd_ = open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            flock(fd_, LOCK_EX);
    }
    ~KeyboardTurn()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    KeyboardTurn(const KeyboardTurn&) = delete;
    KeyboardTurn& operator=(const KeyboardTurn&) = delete;

private:
    int fd_ = -1;
};

// Checks `condition` every 50 ms until it holds or `timeout` passes; for threads other than the main one, which
// must not run the wx event loop.
bool PollUntil(const std::function<bool()>& condition, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The dialogs' titles come from the program, not from the locale: checked on the desktop the tests run on.
struct TitledDialog {
    const char* name; // of the test case
    const char* title;
    std::function<std::optional<std::string>(UiServices&)> show;
};

std::ostream& operator<<(std::ostream& out, const TitledDialog& dialog)
{
    return out << dialog.title;
}

class DialogTitleTest : public ::testing::TestWithParam<TitledDialog> {
protected:
    KeyboardTurn turn;
};

TEST_P(DialogTitleTest, DialogIsTitledForWhatItAsks)
{
    WxUiServices ui;
    std::atomic<bool> answered{false};
    std::atomic<bool> seen{false};
    // The dialog is modal: a second thread plays the person, who reads the title and presses Escape. When no such
    // title comes, whatever dialog came up is closed all the same, so that the failure does not leave the test
    // hanging.
    std::thread person([&] {
        const pid_t self = getpid();
        std::string dialog;
        seen = PollUntil(
            [&] { return !(dialog = WindowTitled(self, GetParam().title)).empty(); }, std::chrono::seconds(30));
        PollUntil(
            [&] {
                const auto shown = ShownWindows(self);
                const std::string target = seen ? dialog : shown.empty() ? "" : shown.front().id;
                if (!answered && !target.empty()) {
                    PressKeys(target, "Escape");
                    PollUntil([&] { return answered || !IsShown(self, target); }, std::chrono::seconds(5));
                }
                return answered.load();
            },
            std::chrono::seconds(60));
    });
    const auto chosen = GetParam().show(ui);
    answered = true;
    person.join();
    EXPECT_TRUE(seen) << "no dialog titled «" << GetParam().title << "» was shown";
    EXPECT_FALSE(chosen) << "Escape chose " << chosen.value_or("");
}

// A yes/no question answered from the keyboard: Enter, and closing the box with Escape, give the answer the question
// names as the one that loses nothing, whichever that is.
struct QuestionKeys {
    const char* name; // of the test case
    SafeAnswer safe;
    const char* keys;
    bool expected; // true: Да
};

std::ostream& operator<<(std::ostream& out, const QuestionKeys& question)
{
    return out << question.name;
}

class QuestionKeysTest : public ::testing::TestWithParam<QuestionKeys> {
protected:
    KeyboardTurn turn;
};

TEST_P(QuestionKeysTest, KeysGiveTheAnswerThatLosesNothing)
{
    WxUiServices ui;
    std::atomic<bool> answered{false};
    std::atomic<bool> seen{false};
    // As above: a second thread plays the person, who presses the keys on the question; a key a window that was
    // still coming up dropped is pressed again.
    std::thread person([&] {
        const pid_t self = getpid();
        std::string question;
        seen = PollUntil(
            [&] { return !(question = WindowTitled(self, "Tolvik-mini")).empty(); }, std::chrono::seconds(30));
        PollUntil(
            [&] {
                const auto shown = ShownWindows(self);
                const std::string target = seen ? question : shown.empty() ? "" : shown.front().id;
                if (!answered && !target.empty()) {
                    PressKeys(target, seen ? GetParam().keys : "Escape");
                    PollUntil([&] { return answered || !IsShown(self, target); }, std::chrono::seconds(5));
                }
                return answered.load();
            },
            std::chrono::seconds(60));
    });
    const bool answer = ui.Confirm("Восстановить текст?", GetParam().safe);
    answered = true;
    person.join();
    ASSERT_TRUE(seen) << "no question titled «Tolvik-mini» was shown";
    EXPECT_EQ(answer, GetParam().expected);
}

const QuestionKeys kQuestionKeys[] = {
    {"EnterOnAQuestionWhoseNoLosesWork", SafeAnswer::Yes, "Return", true},
    {"EnterOnAQuestionWhoseYesDestroys", SafeAnswer::No, "Return", false},
    {"EscapeOnAQuestionWhoseNoLosesWork", SafeAnswer::Yes, "Escape", true},
    {"EscapeOnAQuestionWhoseYesDestroys", SafeAnswer::No, "Escape", false},
};

INSTANTIATE_TEST_SUITE_P(Desktop, QuestionKeysTest, ::testing::ValuesIn(kQuestionKeys),
    [](const ::testing::TestParamInfo<QuestionKeys>& info) { return std::string(info.param.name); });

FileDialogRequest JavaFiles(const std::string& proposedName)
{
    FileDialogRequest request;
    request.filter = "Файлы java (*.java)|*.java";
    request.defaultExtension = ".java";
    request.proposedName = proposedName;
    return request;
}

const TitledDialog kTitledDialogs[] = {
    {"Open", "Открыть файл", [](UiServices& ui) { return ui.ChooseFileToOpen(JavaFiles("")); }},
    {"OpenSeveral", "Открыть файлы",
        [](UiServices& ui) {
            const auto chosen = ui.ChooseFilesToOpen(JavaFiles(""));
            return chosen.empty() ? std::optional<std::string>() : chosen.front();
        }},
    {"Save", "Сохранить как", [](UiServices& ui) { return ui.ChooseFileToSave(JavaFiles("Main.java")); }},
    {"Folder", "Выбор папки", [](UiServices& ui) { return ui.ChooseFolder("/"); }},
};

INSTANTIATE_TEST_SUITE_P(Desktop, DialogTitleTest, ::testing::ValuesIn(kTitledDialogs),
    [](const ::testing::TestParamInfo<TitledDialog>& info) { return std::string(info.param.name); });

bool RussianLocaleGenerated()
{
    const locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", nullptr);
    if (russian)
        freelocale(russian);
    return russian != nullptr;
}

// The real program started as on a Russian desktop: LANG=ru_RU.UTF-8 and nothing overriding it, in a folder and with
// a home folder of its own (GTK keeps its list of recent files there). Killed when the test ends, so that no
// question about unsaved text holds it.
class RussianDesktopProgram : public StartedProgram {
public:
    RussianDesktopProgram(const std::string& folder, const std::string& home)
        : StartedProgram(
            folder, {{"LANG", "ru_RU.UTF-8"}, {"HOME", home}}, {"LANGUAGE", "LC_", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
    {
    }
};

// A Russian desktop's keyboard: the Latin layout with the Russian one beside it, on the test display while the
// test runs. With Cyrillic letters in the keymap xdotool presses them directly; without, it binds a spare key for
// each press and unbinds it at once, and a program that reads the key after that loses it (3 of 200 presses here
// under load).
class RussianKeyboard {
public:
    RussianKeyboard()
    {
        const std::string query = ShellOutput("setxkbmap -query");
        const auto line = query.find("layout:");
        if (line != std::string::npos)
            std::istringstream(query.substr(line + 7)) >> layout_;
        ShellOutput("setxkbmap -layout us,ru");
    }
    ~RussianKeyboard() { ShellOutput("setxkbmap -layout '" + layout_ + "'"); }
    RussianKeyboard(const RussianKeyboard&) = delete;
    RussianKeyboard& operator=(const RussianKeyboard&) = delete;

private:
    std::string layout_ = "us";
};

// The question GTK asks before replacing a file is a window without a title.
std::string OverwriteQuestion(pid_t pid)
{
    for (const XWindow& window : ShownWindows(pid))
        if (window.title.empty())
            return window.id;
    return {};
}

// Presses Enter in the save dialog until the question about the existing file shows (or the dialog closes without
// one). GTK's file chooser drops an Enter that comes right after the typing (here nearly every first one: its name
// completion is still at work), and a person then presses again; so does the test, but only after waiting long
// enough for an Enter that was taken to have shown the question, since a second Enter on the question answers it.
std::string PressEnterUntilQuestion(pid_t pid, const std::string& chooser)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        PressKeys(chooser, "Return");
        std::string question;
        const bool settled
            = WaitFor([&] { return !(question = OverwriteQuestion(pid)).empty() || !IsShown(pid, chooser); },
                std::chrono::seconds(5));
        if (settled)
            return question;
    }
    return {};
}

// An answer to the question, given with the button's Alt mnemonic: the key exists only in GTK's Russian text of
// the button ("_Отмена", "_Заменить"), so an untranslated question does not take it.
struct OverwriteAnswer {
    const char* button;
    const char* keys;
    bool replaces;
};

std::ostream& operator<<(std::ostream& out, const OverwriteAnswer& answer)
{
    return out << answer.button;
}

class RussianSaveDialogTest : public ::testing::TestWithParam<OverwriteAnswer> {
protected:
    KeyboardTurn turn;
};

TEST_P(RussianSaveDialogTest, AsksInRussianBeforeReplacingAFile)
{
    ASSERT_TRUE(RussianLocaleGenerated())
        << "ru_RU.UTF-8 is not generated; tools/test.sh does it: localedef -i ru_RU -f UTF-8 ru_RU.UTF-8";
    RussianKeyboard keyboard;
    TempDir folder;
    TempDir home;
    const std::string earlierWork = "// the pupil's earlier work\nclass Old {}\n";
    const std::string existing = folder.Write("Old.java", earlierWork);
    RussianDesktopProgram program(folder.Path(), home.Path());
    const pid_t pid = program.Pid();

    std::string mainWindow;
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto shown = ShownWindows(pid);
            return !(mainWindow = shown.empty() ? "" : shown.front().id).empty();
        },
        std::chrono::seconds(60)))
        << "the program showed no window";
    PressKeys(mainWindow, "ctrl+s"); // an untitled text: saving asks where
    std::string chooser;
    ASSERT_TRUE(WaitFor([&] { return !(chooser = WindowTitled(pid, "Сохранить как")).empty(); }))
        << "no save dialog titled «Сохранить как»; shown: " << Titles(pid);

    TypeInto(chooser, existing);
    const std::string question = PressEnterUntilQuestion(pid, chooser);
    ASSERT_FALSE(question.empty()) << "no question before replacing the existing file; shown: " << Titles(pid);
    EXPECT_EQ(folder.Read("Old.java"), earlierWork) << "the file was replaced before the answer";

    PressKeys(question, GetParam().keys);
    ASSERT_TRUE(WaitFor([&] { return !IsShown(pid, question); }))
        << "the question did not take the key of «" << GetParam().button << "»: are GTK's texts Russian?";
    if (GetParam().replaces) {
        EXPECT_TRUE(WaitFor([&] { return !IsShown(pid, chooser) && folder.Read("Old.java") != earlierWork; }))
            << "«Заменить» did not save over the file";
    } else {
        ASSERT_TRUE(IsShown(pid, chooser)) << "«Отмена» closed the save dialog too";
        // The dialog's own cancel button is GTK's stock "О_тменить" in Russian.
        PressKeys(chooser, "alt+Cyrillic_te");
        EXPECT_TRUE(WaitFor([&] { return !IsShown(pid, chooser); }))
            << "the save dialog did not take the key of «Отменить»: are GTK's texts Russian?";
        EXPECT_EQ(folder.Read("Old.java"), earlierWork);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RussianSaveDialogTest,
    ::testing::Values(
        OverwriteAnswer{"Отмена", "alt+Cyrillic_o", false}, OverwriteAnswer{"Заменить", "alt+Cyrillic_ze", true}),
    [](const ::testing::TestParamInfo<OverwriteAnswer>& info) {
        return std::string(info.param.replaces ? "Replace" : "Cancel");
    });

// wx's own texts on a Russian desktop: the menu of the project templates' viewer is Scintilla's, whose items wx
// translates from its catalog (Debian's wx3.2-i18n) once the program has loaded it. This test process takes the
// desktop's language as the program does at start, and gives the C locale back at the end.
class RussianWxTextsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", "ru_RU.UTF-8", 1);
        UseDesktopLocale();
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        wxTranslations::Set(nullptr);
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        setlocale(LC_ALL, "C");
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(RussianWxTextsTest, TheViewersMenuSpeaksRussian)
{
    ASSERT_TRUE(RussianLocaleGenerated())
        << "ru_RU.UTF-8 is not generated; tools/test.sh does it: localedef -i ru_RU -f UTF-8 ru_RU.UTF-8";
    KeyboardTurn turn;
    Start();
    AttachWindows();
    ProjectTemplatesWindow& templates = *window->Secondary().projectTemplates;
    std::vector<std::string> items;
    const auto readMenu = [&](wxMenuEvent& event) {
        event.Skip();
        if (!items.empty() || !event.GetMenu())
            return;
        for (const wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
            if (!item->IsSeparator())
                items.push_back(item->GetItemLabelText().utf8_string());
        }
        // The menu runs a loop of its own until a key or a click closes it.
        ShellOutput("xdotool key Escape");
    };
    templates.Viewer().Bind(wxEVT_MENU_OPEN, readMenu);
    templates.Bind(wxEVT_MENU_OPEN, readMenu);
    ASSERT_TRUE(ShowAndFocus(templates));
    const wxPoint middle = templates.Viewer().GetScreenPosition() + templates.Viewer().GetSize() / 2;
    ShellOutput("xdotool mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y) + " click 3");
    ASSERT_TRUE(WaitFor([&] { return !items.empty(); })) << "the viewer showed no menu";
    EXPECT_EQ(items,
        (std::vector<std::string>{
            "Отменить", "Повторить", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить всё"}))
        << "are wx's texts (wx3.2-i18n) loaded?";
    templates.Hide();
}

} // namespace
} // namespace tolvik::testing
