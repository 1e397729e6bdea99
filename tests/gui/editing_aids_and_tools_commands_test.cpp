// The editing aids' and tool commands of the main window: the Windows-1251 conversion, the class selector, the
// HTML export and the cheat sheet.
#include "editing/class_selector_completion.h"
#include "foundation/paths.h"
#include "gui/gui_fixture.h"
#include "running/process_launcher.h"
#include "running/process_object.h"
#include "tools/html_export.h"

#include <cstdlib>
#include <filesystem>
#include <wx/combobox.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

class AidsCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The steps below show that item 0 selects key_java.ini and items 1 to 3 follow the listed
        // names; "Math " keeps its trailing blank, and "Missing" has no list file.
        programDir.Write("class_key/main.ini", "\nString\nMath \nMissing\n");
        // The file name carries the same trailing blank as its entry in main.ini, so choosing item
        // 2 finds it.
        programDir.Write("class_key/Math .ini", "Math.max(\nMath.PI\n");
        Start();
    }
    // Chooses item `index` of the class selector as a click in its list does.
    void ChooseClass(int index)
    {
        // Calling SetSelection alone does not emit wxEVT_COMBOBOX, so the event is built and sent
        // by hand to run the window's handler as a real click would.
        wxComboBox* box = &window->ClassSelector();
        box->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(index);
        box->GetEventHandler()->SafelyProcessEvent(event);
    }
    // Returns the box text followed by its half-open selection, e.g. "String [2,6)": "st" was
    // typed and "ring" is the selected proposal.
    std::string ProposedText()
    {
        long from = 0, to = 0;
        window->ClassSelector().GetSelection(&from, &to);
        return window->ClassSelector().GetValue().utf8_string() + " [" + std::to_string(from) + "," + std::to_string(to)
            + ")";
    }
};

TEST_F(AidsCommandsTest, Cp1251ConversionIsOneUndoableStep)
{
    // The main menu's item and the context menu's.
    const auto items = window->MenuItemsOf("convert-cp1251-to-utf8");
    // The command sits in two menus, the main menu and the editor's context menu, and each of them
    // must convert and undo the same way.
    ASSERT_EQ(items.size(), 2u);
    for (wxMenuItem* item : items) {
        SCOPED_TRACE(item == items.front() ? "main menu" : "context menu");
        // The length is given explicitly because the bytes contain a NUL, and a plain C string
        // would end there and drop the trailing "end".
        const std::string cp1251 = std::string("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\n\x98\0end", 17);
        Editor().LoadBytes(cp1251);
        Click(item);
        EXPECT_EQ(EditorText(), std::string("Привет, мир!\n\xC2\x98\0end", 27));
        // A single Undo must restore the original bytes, so the conversion has to be recorded as
        // one undo step rather than as a delete followed by an insert.
        Editor().Undo();
        EXPECT_EQ(EditorText(), cp1251);
    }
}

TEST_F(AidsCommandsTest, ClassSelectorSwitchesTheWordList)
{
    const struct {
        int item;
        Words words;
        std::string keywordFile;
    } steps[] = {
        {1, {"length()", "charAt("}, "String.ini"},
        {2, {"Math.max(", "Math.PI"}, "Math .ini"}, // the trailing blank belongs to the name
        {3, {"Math.max(", "Math.PI"}, "Missing.ini"}, // no such list: the words stay
        {0, {"public", "class"}, "key_java.ini"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keywordFile);
        ChooseClass(step.item);
        // For item 3 the previous words and the file stay, because there is no Missing.ini to
        // load.
        EXPECT_EQ(window->CompletionWords, step.words);
        EXPECT_EQ(window->State().KeywordFile, step.keywordFile);
    }
    // Without key_java.ini, choosing item 0 leaves the String words in place, yet the keyword file
    // name still switches to key_java.ini.
    std::filesystem::remove(programDir / "class_key/key_java.ini");
    ChooseClass(1);
    ChooseClass(0);
    EXPECT_EQ(window->CompletionWords, (Words{"length()", "charAt("}));
    EXPECT_EQ(window->State().KeywordFile, "key_java.ini");
}

TEST_F(AidsCommandsTest, ClassSelectorProposesItemsForTypedText)
{
    InstallTypedTextCompletion(window->ClassSelector());
    wxComboBox& box = window->ClassSelector();
    box.WriteText("st"); // typed: the caret ends after the text
    ASSERT_TRUE(WaitFor([&] { return box.GetValue() == "String"; }));
    EXPECT_EQ(ProposedText(), "String [2,6)");
    // The typed "R" replaces the selected "ring", so "stR" is proposed again and shown as "String"
    // with the selection starting at 3.
    box.WriteText("R"); // typing on replaces the proposed part
    ASSERT_TRUE(WaitFor([&] { return box.GetValue() == "String"; }));
    EXPECT_EQ(ProposedText(), "String [3,6)");

    box.Remove(3, 6); // deleting proposes nothing
    // Yield lets the pending change events run before the box is checked.
    wxTheApp->Yield(true);
    EXPECT_EQ(ProposedText(), "Str [3,3)"); // the proposal took the item's letter case

    box.ChangeValue("");
    box.WriteText("ma");
    box.SetInsertionPoint(0); // the caret not at the end: nothing proposed
    wxTheApp->Yield(true);
    EXPECT_EQ(box.GetValue(), "ma");
    box.ChangeValue("");
    box.WriteText("x");
    wxTheApp->Yield(true);
    EXPECT_EQ(box.GetValue(), "x");
    // Only a choice from the list changes the keyword file; text that is typed or proposed does
    // not.
    EXPECT_EQ(window->State().KeywordFile, "key_java.ini"); // a proposal is not a choice
}

TEST_F(AidsCommandsTest, HtmlExportWritesThePageOrSaysItCouldNot)
{
    const std::string source = "class A { String s = \"<&>\"; } // привет\n";
    Editor().LoadBytes(source);
    window->MessageLine().SetValue("before");
    HtmlPageStyle style;
    // The expected page is built with the system window colour as its background, matching what
    // the export uses.
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    style.background = {background.Red(), background.Green(), background.Blue()};

    // The answer has no extension; the written file is page.html, which the assertions below
    // expect.
    ui.saveAnswers = {workDir / "page"};
    Click("export-html");
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].filter, "Файлы (*.html)|*.html");
    EXPECT_EQ(ui.saveRequests[0].defaultExtension, ".html");
    EXPECT_EQ(ui.saveRequests[0].proposedName, "File_export_html");
    EXPECT_EQ(workDir.Read("page.html"), HtmlPage(source, style));
    EXPECT_EQ(window->MessageLine().GetValue().utf8_string(), "HTML сохранён: " + workDir / "page.html");

    window->MessageLine().SetValue("before");
    ui.saveAnswers = {std::nullopt}; // cancelled: nothing written, nothing shown
    Click("export-html");
    // Writing into a folder that does not exist fails, and the failure is reported as a message,
    // not as an error.
    ui.saveAnswers = {workDir / "no such folder/page.html"};
    Click("export-html");
    EXPECT_EQ(ui.messages, Words{"Ошибка при сохранении файла"});
    EXPECT_EQ(ui.errors, Words{});
    // The only file written is the one from the first export: the cancel and the failed save added
    // nothing.
    EXPECT_EQ(std::filesystem::directory_iterator(workDir.Path())->path().filename(), "page.html");
    EXPECT_EQ(EditorText(), source);
    EXPECT_EQ(window->MessageLine().GetValue(), "before");
}

TEST_F(AidsCommandsTest, CheatSheetOpensThePdfInTheBrowserFromTheProgramFolder)
{
    // The command changes the current directory and this test rewrites PATH, so both are saved
    // here and restored at the end.
    const std::string startDirectory = CurrentDirectory();
    const std::string startPath = EnvironmentValue("PATH");
    TempDir bin;
    const std::string browser = bin.Write("chromium-browser", "#!/bin/sh\n");
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // Putting bin first in PATH makes the fake script the browser that is found, and owner_all
    // above makes it executable.
    setenv("PATH", (bin.Path() + ":" + startPath).c_str(), 1);
    window->MessageLine().SetValue("before");

    Click("open-cheat-sheet"); // no PDF: nothing at all
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_EQ(window->MessageLine().GetValue(), "before");
    EXPECT_EQ(CurrentDirectory(), startDirectory);

    programDir.Write("Java-CheatSheet_Edureka1.pdf", "%PDF-1.4\n");
    Click("open-cheat-sheet");
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0].argv, (Words{browser, "Java-CheatSheet_Edureka1.pdf"}));
    // The argument is the bare file name, which resolves only because the current directory is now
    // the program folder.
    EXPECT_EQ(CurrentDirectory(), programDir.Path());
    EXPECT_EQ(window->MessageLine().GetValue(), "Java-CheatSheet_Edureka1.pdf");

    // No chromium-browser (Debian): the desktop's viewer for PDF through xdg-open.
    std::filesystem::remove(browser);
    const std::string desktopOpen = bin.Write("xdg-open", "#!/bin/sh\n");
    std::filesystem::permissions(desktopOpen, std::filesystem::perms::owner_all);
    // PATH now holds only bin, so xdg-open is the only viewer that can be found.
    setenv("PATH", bin.Path().c_str(), 1);
    Click("open-cheat-sheet");
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[1].argv, (Words{desktopOpen, "Java-CheatSheet_Edureka1.pdf"}));

    setenv("PATH", "/nonexistent", 1); // no viewer at all: a message naming the file, nothing started
    window->MessageLine().SetValue("before");
    Click("open-cheat-sheet");
    // PATH and the directory are restored before the assertions, because a failing ASSERT would
    // return early and leave them changed for later tests.
    setenv("PATH", startPath.c_str(), 1);
    ChangeDirectory(startDirectory);
    EXPECT_EQ(launcher.launches.size(), 2u);
    EXPECT_TRUE(ui.errors.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    // Unlike the message line, the message gives the full path of the PDF.
    EXPECT_NE(ui.messages[0].find(programDir / "Java-CheatSheet_Edureka1.pdf"), std::string::npos) << ui.messages[0];
    EXPECT_EQ(window->MessageLine().GetValue(), "Java-CheatSheet_Edureka1.pdf");
}

} // namespace
} // namespace tolvik::testing
