// The secondary windows as a new user meets them under a window manager (openbox, on the display tools/test.sh
// starts for the *UnderWindowManager* tests): where the keyboard focus starts, what the mouse does, what survives a
// dialog opened over the window, the program's icon on every window, and the OK buttons that close.
#include "app/clipboard_handover.h"
#include "gui/activation_log.h"
#include "gui/gui_fixture.h"
#include "gui/x_input.h"
#include "shared_ui/icons.h"
#include "support/run_tool.h"
#include "templates/project_examples.h"
#include "templates/project_templates_window.h"
#include "tools/about_window.h"
#include "tools/author_window.h"
#include "tools/jdk_choice.h"
#include "tools/settings_window.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

// Runs the toolkit's own loop until `done` holds or a generous time has passed. Used where the test already waits
// inside wx's Yield, which does not nest.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        g_usleep(5000);
    }
    return true;
}

// The scripted answers, with a real window shown over the settings window while the folder is "chosen": it takes
// the activation away from the settings window and gives it back when it closes, as the folder dialog does.
class FolderDialogUi : public ScriptedUi {
public:
    wxWindow* over = nullptr;
    int shown = 0;

    std::optional<std::string> ChooseFolder(const std::string& initialFolder) override
    {
        wxDialog standIn(over, wxID_ANY, wxString::FromUTF8("Выбор папки"), wxDefaultPosition, wxSize(300, 200));
        const ActivationLog activations(standIn);
        standIn.Show();
        EXPECT_TRUE(PumpUntil([&] { return activations.activations > 0; }))
            << "the window manager did not activate the window over the settings window";
        standIn.Hide();
        ++shown;
        return ScriptedUi::ChooseFolder(initialFolder);
    }
};

// Clicks at `point` on the screen through the X server. Without --sync, as ClickOn: a move to where the pointer
// already is (the same control clicked twice) would wait for a motion that never comes.
void ClickAt(wxPoint point)
{
    const ToolResult result
        = RunTool({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    EXPECT_EQ(result.status, 0) << "xdotool could not click";
}

// True when the X window of `window` carries an icon for the window manager to show.
bool HasIconOnScreen(wxWindow& window)
{
    const std::string id = XWindowId(window);
    return !id.empty()
        && RunTool({"xprop", "-id", id, "_NET_WM_ICON"}).output.find("_NET_WM_ICON(CARDINAL)") != std::string::npos;
}

Words Listed(const wxListBox& list)
{
    Words titles;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        titles.push_back(list.GetString(i).utf8_string());
    return titles;
}

class WindowsUnderWindowManagerTest : public MainWindowTest {
protected:
    FolderDialogUi folderUi;
    bool settled = false;

    void SetUp() override
    {
        ASSERT_TRUE(WindowManagerRuns()) << "no window manager on this display: tools/test.sh runs openbox for it";
        MainWindowTest::SetUp();
        currentUi = &folderUi;
        programDir.Write("jdk.ini", "\nkonsole\n-ea\nfalse\nfalse\n-g\n");
        std::filesystem::copy_file(std::string(TOLVIK_SOURCE_DIR) + "/data/Tolvik.png", programDir / "Tolvik.png");
        // As MainWindowTest::Start, with the answers that show a window for the folder dialog.
        StartupInput input{programDir / "tolvik-mini-exp", {}, workDir.Path()};
        window = new MainWindow(input, folderUi, launcher);
        AttachWindows();
        window->Show();
        window->CallAfter([this] { settled = true; });
        ASSERT_TRUE(WaitFor([&] { return settled && window->IsActive() && wxWindow::FindFocus() == &Editor(); }))
            << "the main window did not become active with the keyboard focus in its editor";
    }

    // Opens a window through `menuItem` as a click on the menu does, modally, runs `whileOpen` inside its modal
    // loop once the window manager has activated it, and closes it again if it is still open.
    void WhileOpen(const std::string& menuItem, const std::function<void(wxDialog&, const ActivationLog&)>& whileOpen)
    {
        const bool opened = WhileModalOpen(
            *window, [&] { Click(menuItem); },
            [&](wxDialog& dialog, const ActivationLog& activations) {
                if (WaitFor([&] { return activations.activations > 0; }))
                    whileOpen(dialog, activations);
                else
                    ADD_FAILURE() << "openbox never activated the window opened by " << menuItem;
            });
        EXPECT_TRUE(opened) << menuItem << " opened no window";
    }

    // A folder that holds what a JDK root holds for the settings window: bin/javac.
    std::string JdkFolder(const std::string& name)
    {
        workDir.Write(name + "/bin/javac", "#!/bin/sh\n");
        return workDir / name;
    }
};

TEST_F(WindowsUnderWindowManagerTest, SettingsOpenOnAHarmlessControlAndChooseTheJdkOnlyForSaving)
{
    SettingsWindow& settings = *window->Secondary().settings;
    folderUi.over = &settings;
    const std::string jdk = JdkFolder("jdk-21");
    folderUi.folderAnswers = {jdk, std::nullopt};
    WhileOpen("open-settings", [&](wxDialog&, const ActivationLog& activations) {
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &settings.CloseButton(); }))
            << "the keyboard focus is not on «Закрыть»";
        // A stray arrow key chooses nothing; the typing after it shows that the key has been handled.
        PressKeys("Down");
        ClickOn(settings.TerminalField());
        PressKeys("ctrl+a");
        TypeText("xterm");
        ASSERT_TRUE(WaitFor([&] { return settings.TerminalField().GetValue() == "xterm"; }));
        EXPECT_TRUE(settings.DefaultJdkOption().GetValue());
        EXPECT_EQ(settings.JdkValue(), "");

        // "Выбрать" opens the folder dialog; the typing survives the dialog and the activation after it.
        int before = activations.activations;
        ClickOn(settings.ChosenJdkOption());
        ASSERT_TRUE(WaitFor([&] { return folderUi.shown == 1 && activations.activations > before; }))
            << "«Выбрать» opened no folder dialog, or the window did not get the activation back";
        EXPECT_EQ(folderUi.folderRequests, Words{JdkDialogStartFolder(window->State().AppDir)});
        EXPECT_EQ(settings.JdkValue(), jdk);
        EXPECT_EQ(settings.JdkGrid().GetCellValue(0, 1).utf8_string(), jdk);
        EXPECT_TRUE(settings.ChosenJdkOption().GetValue());
        EXPECT_EQ(settings.TerminalField().GetValue(), "xterm");
        EXPECT_EQ(folderUi.messages, Words{}); // a folder with bin/javac: no warning

        // Clicked again while chosen, it asks again; a cancelled dialog keeps the choice.
        before = activations.activations;
        ClickOn(settings.ChosenJdkOption());
        ASSERT_TRUE(WaitFor([&] { return folderUi.shown == 2 && activations.activations > before; }));
        EXPECT_EQ(settings.JdkValue(), jdk);
        EXPECT_TRUE(settings.ChosenJdkOption().GetValue());

        // "Закрыть" forgets every choice: nothing reaches the state or jdk.ini.
        ClickOn(settings.CloseButton());
        ASSERT_TRUE(WaitFor([&] { return !settings.IsShown(); }));
    });
    EXPECT_EQ(window->State().JdkDir, "");
    EXPECT_EQ(window->State().TerminalName, "konsole");
    EXPECT_EQ(programDir.Read("jdk.ini"), "\nkonsole\n-ea\nfalse\nfalse\n-g\n");
    EXPECT_EQ(folderUi.errors, Words{});
}

TEST_F(WindowsUnderWindowManagerTest, TemplatesFilterIgnoresCaseAndAClickedTitleShowsItsProgram)
{
    ProjectTemplatesWindow& templates = *window->Secondary().projectTemplates;
    const Words titles = ProjectExampleTitles();
    WhileOpen("open-project-templates", [&](wxDialog&, const ActivationLog&) {
        ASSERT_TRUE(WaitFor([&] { return templates.Hint().IsShownOnScreen(); }));
        EXPECT_EQ(templates.Hint().GetLabel().utf8_string(), kChooseTitleHint);
        ClickOn(templates.FilterField());
        TypeText("swing");
        ASSERT_TRUE(WaitFor([&] {
            return Listed(templates.TitleList()) == Words{titles[0], titles[1], titles[4]};
        })) << "the filter «swing» lists "
            << ::testing::PrintToString(Listed(templates.TitleList()));
        PressKeys("ctrl+a");
        TypeText("javafx");
        ASSERT_TRUE(WaitFor([&] { return Listed(templates.TitleList()) == Words{titles[3]}; }))
            << "the filter «javafx» lists " << ::testing::PrintToString(Listed(templates.TitleList()));
        EXPECT_NE(titles[3].find("текстового узла"), std::string::npos);

        // A click on the title shows its program.
        const wxRect list = templates.TitleList().GetScreenRect();
        ClickAt(wxPoint(list.x + 40, list.y + 10));
        ASSERT_TRUE(WaitFor([&] { return templates.ViewerLines() == ProjectExamples()[3].lines; }))
            << "the clicked title did not show its program";
        EXPECT_NE(
            templates.Viewer().GetText().utf8_string().find("Пример текстового узла в JavaFX"), std::string::npos);
    });
    EXPECT_EQ(folderUi.errors, Words{});
}

TEST_F(WindowsUnderWindowManagerTest, TemplatesOpenWithinTheScreenAndEscapeClosesThem)
{
    ProjectTemplatesWindow& templates = *window->Secondary().projectTemplates;
    // Twice: Escape from the filter field and from the list, where a pupil's keyboard focus may be.
    for (const bool inList : {false, true}) {
        SCOPED_TRACE(inList ? "from the list" : "from the filter");
        WhileOpen("open-project-templates", [&](wxDialog& dialog, const ActivationLog&) {
            ASSERT_TRUE(WaitFor([&] { return templates.Hint().IsShownOnScreen(); }));
            EXPECT_FALSE(templates.IsMaximized());
            const wxRect screen = wxDisplay(0u).GetClientArea();
            const wxRect frame = templates.GetScreenRect();
            EXPECT_TRUE(screen.Contains(frame))
                << "the window " << frame.x << "," << frame.y << " " << frame.width << "×" << frame.height << " on "
                << screen.width << "×" << screen.height;
            EXPECT_LT(frame.width * frame.height, screen.width * screen.height * 3 / 4);
            // The whole hint line is readable.
            EXPECT_LE(templates.Hint().GetRect().GetRight(), templates.Hint().GetParent()->GetClientSize().x);
            ClickOn(inList ? static_cast<wxWindow&>(templates.TitleList()) : templates.FilterField());
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != nullptr; }));
            PressKeys("Escape");
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "Escape did not close the window";
        });
    }
    EXPECT_EQ(folderUi.errors, Words{});
}

TEST_F(WindowsUnderWindowManagerTest, AboutAndAuthorAreReadableAndCloseWithTheirOkButton)
{
    const SecondaryWindows& w = window->Secondary();
    const struct {
        std::string menuItem;
        std::function<const wxTextCtrl&()> text;
        std::function<wxButton&()> ok;
    } cases[] = {
        {"open-about", [w]() -> const wxTextCtrl& { return w.about->ProjectPage(); },
            [w]() -> wxButton& { return w.about->OkButton(); }},
        {"open-author", [w]() -> const wxTextCtrl& { return w.author->Participants(); },
            [w]() -> wxButton& { return w.author->OkButton(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuItem);
        WhileOpen(c.menuItem, [&](wxDialog& dialog, const ActivationLog&) {
            // Read-only but enabled: the normal text colour, and the text can be selected.
            EXPECT_TRUE(c.text().IsEnabled());
            EXPECT_FALSE(c.text().IsEditable());
            EXPECT_TRUE(HasIconOnScreen(dialog));
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &c.ok(); })) << "OK has no keyboard focus";
            ClickOn(c.ok());
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); })) << "OK did not close the window";
        });
    }
}

TEST_F(WindowsUnderWindowManagerTest, EveryWindowCarriesTheProgramIcon)
{
    // The main window takes its icon once it has painted itself.
    EXPECT_TRUE(WaitFor([&] { return HasIconOnScreen(*window); }));
    // The message boxes and file dialogs of the toolkit take GTK's default icon.
    GList* defaultIcons = gtk_window_get_default_icon_list();
    EXPECT_NE(defaultIcons, nullptr);
    g_list_free(defaultIcons);
    for (const char* menuItem :
        {"open-settings", "open-keyword-editor", "add-to-jar", "open-runtime-window", "open-project-templates"}) {
        SCOPED_TRACE(menuItem);
        WhileOpen(menuItem, [&](wxDialog& dialog, const ActivationLog&) { EXPECT_TRUE(HasIconOnScreen(dialog)); });
    }
}

// The share of the visible pixels of `bitmap` that are clearly coloured (not grey, white or black).
double ColouredShare(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    int visible = 0;
    int coloured = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
                continue;
            ++visible;
            const int r = image.GetRed(x, y);
            const int g = image.GetGreen(x, y);
            const int b = image.GetBlue(x, y);
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60 ? 1 : 0;
        }
    }
    return visible > 0 ? static_cast<double>(coloured) / visible : 0;
}

// The share of pixels in the lower right quarter where two bitmaps of one size differ clearly: where a badge
// stands, and where themes draw "document-save-as" just like "document-save".
double DifferentCornerShare(const wxBitmap& first, const wxBitmap& second)
{
    const wxImage a = first.ConvertToImage();
    const wxImage b = second.ConvertToImage();
    if (a.GetSize() != b.GetSize())
        return 1;
    int pixels = 0;
    int different = 0;
    for (int y = a.GetHeight() / 2; y < a.GetHeight(); ++y) {
        for (int x = a.GetWidth() / 2; x < a.GetWidth(); ++x) {
            const int alphaA = a.HasAlpha() ? a.GetAlpha(x, y) : 255;
            const int alphaB = b.HasAlpha() ? b.GetAlpha(x, y) : 255;
            const int distance = std::abs(a.GetRed(x, y) - b.GetRed(x, y))
                + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) + std::abs(a.GetBlue(x, y) - b.GetBlue(x, y))
                + std::abs(alphaA - alphaB);
            ++pixels;
            different += distance > 120 ? 1 : 0;
        }
    }
    return static_cast<double>(different) / pixels;
}

TEST(ProgramLooks, SaveAndSaveAsDifferAndThePackagingIconsDoNotLookDisabled)
{
    for (const IconPlace place : {IconPlace::Toolbar, IconPlace::ContextMenu}) {
        const wxBitmap save = IconBitmap(Icon::Save, place);
        const wxBitmap saveAs = IconBitmap(Icon::SaveAs, place);
        ASSERT_TRUE(save.IsOk() && saveAs.IsOk());
        EXPECT_GT(DifferentCornerShare(save, saveAs), 0.3);
    }
    // A pale grey icon reads as a disabled button; these are drawn in colour.
    for (const Icon icon : {Icon::BuildJar, Icon::Manifest, Icon::Save, Icon::SaveAs}) {
        const wxBitmap bitmap = IconBitmap(icon, IconPlace::Toolbar);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_GT(ColouredShare(bitmap), 0.15) << LookUpIcon(icon).themeName;
    }
}

// "class+" opens the word list of the class typed into the box beside it, which leaving the box has chosen.
TEST_F(MainWindowTest, ClassPlusOpensTheChosenClassWordList)
{
    programDir.Write("class_key/Scanner.ini", "nextInt()\n");
    Start();
    window->AttachSecondaryWindows(CreateSecondaryWindows(*window));
    ASSERT_TRUE(ShowAndFocus(*window));
    EXPECT_EQ(window->ClassPlusButton().GetToolTipText().utf8_string(),
        "Дополнить список слов выбранного класса (для Ctrl+Пробел)");
    ClickOn(window->ClassSelector());
    TypeText("Scanner");
    ClickOn(window->ClassPlusButton());
    ASSERT_TRUE(WaitFor([&] { return !openedWindows.empty(); }));
    EXPECT_EQ(openedWindows, std::vector<std::string>{"keyword-editor-window"});
    EXPECT_EQ(window->State().KeywordFile, "Scanner.ini");
}

TEST(ProgramExit, TextCopiedHereIsHandedOverAndStaysOnTheClipboard)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("скопировано")));
    wxTheClipboard->Close();
    EXPECT_NE(gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD), nullptr); // ours, so it is handed over
    HandClipboardToDesktop();
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    EXPECT_STREQ(text, "скопировано");
    g_free(text);
}

} // namespace
} // namespace tolvik::testing
