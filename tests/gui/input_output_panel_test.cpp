// The input/output panel through the real window: its buttons clicked with the pointer, the terminal they open,
// the tab it shows after a run, and buttons that look as usable as they are.
#include "app/input_output_panel.h"
#include "foundation/file_queries.h"
#include "foundation/program_lookup.h"
#include "gui/x_input.h"
#include "running/compile_errors_view.h"
#include "running/io_panel_files.h"
#include "running/panel_run.h"
#include "running/process_launcher.h"
#include "running/process_object.h"
#include "support/run_tool.h"
#include "tools/settings_window.h"

#include <filesystem>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

// X11's X.h, reached through x_input.h, defines InputOutput as a window class constant; here it is only the main
// window's panel.
#undef InputOutput

namespace tolvik::testing {
namespace {

class InputOutputPanelTest : public ProgramFolderTest {
protected:
    // The program of package a.b, compiled, with the panel shown and the window taking keys and clicks.
    void StartShown()
    {
        StartWith("package a.b;\n\npublic class Main {}\n");
        AttachWindows();
        workDir.Write("Мои задачи/a/b/Main.class", "compiled");
        window->State().WorkDir = workDir.Path() + "/";
        Click(kInputOutputItem);
        ASSERT_TRUE(ShowAndFocus(*window));
        ASSERT_TRUE(WaitFor([&] { return Button("panel-run").IsShownOnScreen(); }));
    }
    wxWindow& Button(const char* command) { return *window->ButtonNamed(command); }
    // Clicks a panel button with the pointer; the start it made, once it has made one.
    const LaunchRequest* ClickToStart(const char* command)
    {
        launcher.launches.clear();
        ClickOn(Button(command));
        if (!WaitFor([&] { return !launcher.launches.empty(); }))
            return nullptr;
        return &launcher.launches.front();
    }
    // The terminal chosen as a person does: typed into the settings window and saved there.
    void ChooseTerminal(const std::string& terminal)
    {
        SettingsWindow& settings = *window->Secondary().settings;
        settings.Show();
        settings.TerminalField().SetValue(terminal);
        ASSERT_TRUE(WaitFor([&] { return settings.SaveButton().IsShownOnScreen(); }));
        ClickOn(settings.SaveButton());
        ASSERT_TRUE(WaitFor([&] { return !settings.IsShown(); }));
        ASSERT_TRUE(ShowAndFocus(*window));
    }
};

// Both the panel's compile and its run open the terminal of the settings, the one chosen at start and the one
// chosen later, never one of their own choosing.
TEST_F(InputOutputPanelTest, CompileAndRunUseTheTerminalOfTheSettings)
{
    StartShown();
    for (const std::string terminal : {"xterm", "lxterminal", "xfce4-terminal"}) {
        SCOPED_TRACE(terminal);
        if (terminal != "xterm") // xterm: from jdk.ini at start
            ChooseTerminal(terminal);
        for (const char* command : {"panel-compile", "panel-run"}) {
            SCOPED_TRACE(command);
            const LaunchRequest* start = ClickToStart(command);
            ASSERT_NE(start, nullptr) << "the click started nothing";
            EXPECT_EQ(start->argv.front(), FindExecutable(terminal, EnvironmentValue("PATH")));
            ASSERT_TRUE(start->onExit);
            start->onExit(0); // the terminal has closed
            workDir.Write("Мои задачи/a/b/Main.class", "compiled"); // newer than the compile's save
        }
    }
    EXPECT_TRUE(ui.errors.empty());
}

// After a run the pupil sees the output: the panel turns to its "output" tab with the file the program wrote.
TEST_F(InputOutputPanelTest, AfterARunThePanelShowsTheOutput)
{
    StartShown();
    wxNotebook& tabs = window->InputOutput().Tabs();
    tabs.SetSelection(0); // the pupil typed the input
    ASSERT_EQ(tabs.GetPageText(0), "input");
    workDir.Write("output.txt", "old\n");
    const LaunchRequest* run = ClickToStart("panel-run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(tabs.GetSelection(), 0); // the program is still running
    workDir.Write("output.txt", "42\n");
    run->onExit(0);
    EXPECT_EQ(tabs.GetPageText(static_cast<size_t>(tabs.GetSelection())), "output");
    EXPECT_EQ(window->InputOutput().OutputText().GetValue(), "42\n");
}

// An endless loop printed a 100 MB output.txt: the tab shows its beginning under a note, read-only, and saving the
// tabs keeps the file whole while the typed input still goes to input.txt.
TEST_F(InputOutputPanelTest, AHugeOutputFileShowsItsBeginningAndStaysWhole)
{
    StartShown();
    std::string head;
    for (int line = 0; head.size() < (1 << 20); ++line)
        head += "строка " + std::to_string(line) + "\n";
    const std::string output = workDir.Write("output.txt", head);
    std::filesystem::resize_file(output, 100ull << 20);
    ClickOn(Button("reload-input-output"));
    wxTextCtrl& shown = window->InputOutput().OutputText();
    ASSERT_TRUE(WaitFor([&] { return shown.GetValue().StartsWith("["); }));
    const std::string text = shown.GetValue().utf8_string();
    EXPECT_EQ(text.rfind("[Файл очень большой (100 МБ), здесь показано только его начало. Весь файл: " + output
                      + "]\nстрока 0\n",
                  0),
        0u);
    EXPECT_LE(text.size(), kPanelShownBytes + 1000);
    EXPECT_EQ(text.back(), '\n'); // whole lines
    EXPECT_FALSE(shown.IsEditable());

    window->InputOutput().InputText().ChangeValue("5");
    ClickOn(Button("save-input-output"));
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(workDir / "input.txt"); }));
    EXPECT_EQ(ReadFileBytes(workDir / "input.txt"), "5\n");
    EXPECT_EQ(std::filesystem::file_size(output), 100ull << 20);

    // A small output again: shown whole and editable.
    workDir.Write("output.txt", "25\n");
    ClickOn(Button("reload-input-output"));
    ASSERT_TRUE(WaitFor([&] { return shown.GetValue() == "25\n"; }));
    EXPECT_TRUE(shown.IsEditable());
}

// Input typed into the panel and not saved yet belongs to the folder the panel showed: opening a program in another
// folder asks, writes it there first, then shows the new folder's files.
TEST_F(InputOutputPanelTest, TypedInputIsKeptWhenAnotherFolderIsOpened)
{
    StartShown();
    const std::string otherProgram = workDir.Write("Другая папка/Other.java", "public class Other {}\n");
    workDir.Write("Другая папка/input.txt", "100\n");
    ClickOn(Button("reload-input-output"));
    wxTextCtrl& input = window->InputOutput().InputText();
    window->InputOutput().Tabs().SetSelection(static_cast<size_t>(window->InputOutput().Tabs().FindPage(&input)));
    ASSERT_TRUE(WaitFor([&] { return input.IsShownOnScreen(); }));
    ClickOn(input);
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &input; }));
    TypeText("7 8");
    ASSERT_TRUE(WaitFor([&] { return input.GetValue() == "7 8"; }));

    ui.openAnswers = {otherProgram};
    ui.confirmAnswers = {true};
    ClickOn(Button("open"));
    ASSERT_TRUE(WaitFor([&] { return window->State().CurrentFile == otherProgram; }));
    // Нет would throw the typed text away: Enter keeps it.
    EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>{SafeAnswer::Yes});
    EXPECT_EQ(ReadFileBytes(workDir / "input.txt"), "7 8\n");
    EXPECT_EQ(input.GetValue(), "100\n");
    EXPECT_FALSE(window->InputOutput().HasEdits());
}

// Tests added from the panel, then another program opened (the road a pupil took): what was typed into the tabs for
// one folder goes into that folder's files when the pupil says Да, nowhere when Нет, and never into the files of the
// folder opened, which the tabs then show unedited. A later save of the tabs writes the new folder's own text back.
TEST_F(InputOutputPanelTest, TextTypedForOneFolderNeverGoesIntoAnother)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "Да" : "Нет");
        StartShown();
        workDir.Write("input.txt", "старый ввод\n");
        workDir.Write("output.txt", "старый ответ\n");
        const std::string other = workDir.Write("Урок 2/Other.java", "public class Other {}\n");
        workDir.Write("Урок 2/input.txt", "1 2\n");
        workDir.Write("Урок 2/output.txt", "3\n");
        window->ReloadInputOutputFiles();
        InputOutputPanel& panel = window->InputOutput();
        panel.InputText().ChangeValue("5 6");
        panel.InputText().MarkDirty();
        panel.OutputText().ChangeValue("11");
        panel.OutputText().MarkDirty();

        ui.openAnswers = {other};
        ui.confirmAnswers = {keep};
        ui.confirmQuestions.clear();
        ui.confirmDefaults.clear();
        ClickOn(Button("open"));
        ASSERT_TRUE(WaitFor([&] { return window->State().CurrentFile == other; }));
        ASSERT_EQ(ui.confirmQuestions.size(), 1u);
        EXPECT_NE(ui.confirmQuestions[0].find("«" + workDir.Path() + "/»"), std::string::npos)
            << ui.confirmQuestions[0];
        EXPECT_NE(ui.confirmQuestions[0].find("«input.txt» и «output.txt»"), std::string::npos);
        EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>{SafeAnswer::Yes});
        EXPECT_EQ(workDir.Read("input.txt"), keep ? "5 6\n" : "старый ввод\n");
        EXPECT_EQ(workDir.Read("output.txt"), keep ? "11\n" : "старый ответ\n");
        EXPECT_EQ(workDir.Read("Урок 2/input.txt"), "1 2\n");
        EXPECT_EQ(workDir.Read("Урок 2/output.txt"), "3\n");
        EXPECT_EQ(panel.InputText().GetValue(), "1 2\n");
        EXPECT_EQ(panel.OutputText().GetValue(), "3\n");
        EXPECT_FALSE(panel.HasEdits());
        EXPECT_EQ(panel.Folder(), (workDir / "Урок 2") + "/");

        window->SaveInputOutputFiles();
        EXPECT_EQ(workDir.Read("Урок 2/input.txt"), "1 2\n");
        EXPECT_EQ(workDir.Read("input.txt"), keep ? "5 6\n" : "старый ввод\n");
        EXPECT_TRUE(ui.errors.empty());
        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
    }
}

// What a program run from the panel printed: the "output" tab shows it once the program has ended, while its
// terminal still waits for Enter, and the panel is usable again. A program that wrote output.txt shows that file,
// and a very long output shows its beginning, read-only. The captures come from the panel's real run script, run
// by bash here without a terminal.
TEST_F(InputOutputPanelTest, WhatTheProgramPrintedFillsTheOutputTab)
{
    const struct {
        const char* name;
        std::string program; // the shell's stand-in for java
        std::string shown;
        bool editable;
    } cases[] = {
        {"printed", "printf 'Сумма: 42\\n'", "Сумма: 42\n", true},
        {"wrote output.txt", "printf 'готово\\n'; printf '7\\n' >output.txt", "7\n", true},
        {"printed more than the tab holds", "yes 'строка' | head -n 40000", CutPrintedNote() + "строка\n", false},
    };
    StartShown();
    InputOutputPanel& panel = window->InputOutput();
    const std::string printedCapture = window->CompileErrors().PrintedCaptureFile();
    ASSERT_FALSE(printedCapture.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workDir.Write("output.txt", "старый ответ\n");
        ClickOn(Button("reload-input-output"));
        const LaunchRequest* start = ClickToStart("panel-run");
        ASSERT_NE(start, nullptr);
        EXPECT_FALSE(Button("panel-run").IsEnabled());
        PanelRunWords words{c.program, "Main.java", window->CompileErrors().RunCaptureFile(), printedCapture, ""};
        const ToolResult ran
            = RunTool({"bash", "-c", PanelRunScript(words)}, ToolOptions{workDir.Path(), "", false, false});
        // The last line waits for Enter; without a terminal it reads the end of its input.
        EXPECT_NE(ran.output.find(kPanelRunEndedLine), std::string::npos) << ran.output.substr(0, 2000);
        ASSERT_TRUE(WaitFor([&] { return Button("panel-run").IsEnabled(); })) << "the end of the program was not seen";
        const std::string shown = panel.OutputText().GetValue().utf8_string();
        EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown);
        if (!c.editable) {
            EXPECT_LE(shown.size(), kPanelShownBytes + c.shown.size());
        }
        EXPECT_EQ(panel.OutputText().IsEditable(), c.editable);
        EXPECT_EQ(panel.Tabs().GetPageText(static_cast<size_t>(panel.Tabs().GetSelection())), "output");
        // The terminal closes when the pupil presses Enter: what the tab shows stays.
        start->onExit(0);
        EXPECT_EQ(panel.OutputText().GetValue().utf8_string(), shown);
    }
    EXPECT_TRUE(ui.errors.empty());
}

// How far an icon is from its own disabled look (wx's: grey and faded): the mean difference of the colour
// channels, weighted by how opaque the pixels are. A pale grey picture hardly changes when it is disabled, and so
// reads as disabled while it is not.
double DistanceFromDisabledLook(const wxBitmap& icon)
{
    const wxImage image = icon.ConvertToImage();
    const wxImage disabled = image.ConvertToDisabled();
    double sum = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const double opacity = image.HasAlpha() ? image.GetAlpha(x, y) / 255.0 : 1.0;
            sum += opacity
                * (std::abs(image.GetRed(x, y) - disabled.GetRed(x, y))
                    + std::abs(image.GetGreen(x, y) - disabled.GetGreen(x, y))
                    + std::abs(image.GetBlue(x, y) - disabled.GetBlue(x, y)))
                / 3.0;
        }
    }
    const int pixels = image.GetWidth() * image.GetHeight();
    return pixels > 0 ? sum / pixels : 0;
}

// Every button of the panel looks at least half as clearly usable as its compile button (gears, which no one
// takes for a disabled button).
TEST_F(InputOutputPanelTest, EnabledButtonsLookEnabled)
{
    StartShown();
    const auto distance = [this](const char* command) {
        return DistanceFromDisabledLook(static_cast<wxBitmapButton&>(Button(command)).GetBitmapLabel());
    };
    const double compile = distance("panel-compile");
    ASSERT_GT(compile, 0) << "the compile button has no picture";
    for (const char* command : {"panel-run", "save-input-output", "reload-input-output"}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(Button(command).IsEnabled());
        EXPECT_GE(distance(command), 0.5 * compile) << "compile: " << compile;
    }
}

} // namespace
} // namespace tolvik::testing
