// The main window's creation step: start file, caption, settings, word lists, version label.
#include "app/gl_switch.h"
#include "gui/gui_fixture.h"

#include <filesystem>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace tolvik::testing {
namespace {

// GTK is kept from opening OpenGL while it starts, but what the editor starts later never inherits that, and a
// switch the user set stays as it was.
TEST(GlSwitchTest, SetForTheStartOnlyAndNeverOverTheUsersOwn)
{
    // The test changes the real process environment, so the value GDK_GL had before it is kept and
    // put back after the loop; `saved` copies the text because a later setenv or unsetenv may
    // change what `before` points to.
    const char* const before = std::getenv("GDK_GL");
    const std::string saved = before ? before : "";
    // Two passes: with GDK_GL unset, the start must set it to "disable" and ForgetGlSwitch must
    // remove it again (EXPECT_STREQ counts two null pointers as equal); with the user's own
    // "always", both calls must leave it untouched.
    for (const char* own : {static_cast<const char*>(nullptr), "always"}) {
        if (own)
            setenv("GDK_GL", own, 1);
        else
            unsetenv("GDK_GL");
        KeepGtkFromOpeningGl();
        EXPECT_STREQ(std::getenv("GDK_GL"), own ? own : "disable");
        ForgetGlSwitch();
        EXPECT_STREQ(std::getenv("GDK_GL"), own);
    }
    if (before)
        setenv("GDK_GL", saved.c_str(), 1);
    else
        unsetenv("GDK_GL");
}

// The process is started in "/", yet WorkDir comes from the file's own folder, with a trailing
// slash, not from the current folder.
TEST_F(MainWindowTest, StartsWithAnAbsoluteFile)
{
    const std::string file = workDir.Write("Main.java", "class Main {}\n");
    Start({file}, "/");
    EXPECT_EQ(EditorText(), "class Main {}\n");
    EXPECT_EQ(Caption(), file);
    EXPECT_EQ(window->State().CurrentFile, file);
    EXPECT_EQ(window->State().WorkDir, workDir.Path() + "/");
    EXPECT_EQ(window->VersionLabel().GetLabel().utf8_string(), std::string("Версия: ") + TOLVIK_VERSION);
    // A freshly loaded file counts as unmodified, and the load is no undo step.
    EXPECT_FALSE(Editor().GetModify());
    EXPECT_FALSE(Editor().CanUndo());
}

// A file opened by the desktop (the program's argument) whose last save was cut short: the pupil is asked before
// the text is shown, as Open asks, and the backup goes only after the answer.
TEST_F(MainWindowTest, StartFileWithAnInterruptedSaveOffersTheKeptText)
{
    // Each pass writes both files anew, since the pass before it deleted the backup; the backup's
    // name is the source's with a leading dot and a ".tolvik-backup" ending.
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        const std::string file = workDir.Write("Task.java", "class Ta");
        const std::string backup = workDir.Write(".Task.java.tolvik-backup", "class Task {}\n");
        // One queued answer, and a cleared question list, so that the size check counts only this
        // start's question.
        ui.confirmAnswers = {restore};
        ui.confirmQuestions.clear();
        Start({file});
        ASSERT_EQ(ui.confirmQuestions.size(), 1u);
        EXPECT_NE(ui.confirmQuestions[0].find("«Task.java»"), std::string::npos);
        EXPECT_EQ(EditorText(), restore ? "class Task {}\n" : "class Ta");
        // Whichever text is kept, the document is not marked changed; a changed one has a title
        // starting with "*".
        EXPECT_FALSE(window->GetTitle().StartsWith("*"));
        EXPECT_FALSE(std::filesystem::exists(backup));
        // The window is destroyed and pending events run, so the next pass starts with a new
        // window.
        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
    }
}

TEST_F(MainWindowTest, VersionLabelIsWholeOnANarrowScreen)
{
    Start();
    window->Show();
    wxStaticText& label = window->VersionLabel();
    const wxWindow& toolbar = *label.GetParent();
    // The width the whole label text needs in the label's font, measured once before any resizing.
    const int textWidth = label.GetTextExtent(label.GetLabel()).x;
    // A classroom projector's 1024 × 768, a laptop, a wide screen: the whole version, right of the class button.
    for (const int width : {1024, 1280, 1600}) {
        SCOPED_TRACE(width);
        window->SetSize(width, 768);
        // Sizes change through events, so the test waits first for the toolbar to span the new
        // window width, then for the label to end inside the toolbar's client area.
        ASSERT_TRUE(WaitFor([&] { return toolbar.GetSize().x == width && label.IsShownOnScreen(); }))
            << "the toolbar is " << toolbar.GetSize().x << " wide";
        ASSERT_TRUE(WaitFor([&] { return label.GetRect().GetRight() < toolbar.GetClientSize().x; }))
            << "the version ends at " << label.GetRect().GetRight();
        EXPECT_GE(label.GetSize().x, textWidth);
        EXPECT_GT(label.GetRect().GetLeft(), window->ClassPlusButton().GetRect().GetRight());
    }
}

TEST_F(MainWindowTest, StartsWithARelativeFileMadeAbsolute)
{
    workDir.Write("src/Main.java", "class Main {}\n");
    // The relative path is resolved against the start folder, and WorkDir becomes the file's
    // folder "src/", not the start folder.
    Start({"src/Main.java"}, workDir.Path());
    EXPECT_EQ(window->State().CurrentFile, workDir / "src/Main.java");
    EXPECT_EQ(Caption(), workDir / "src/Main.java");
    EXPECT_EQ(window->State().WorkDir, (workDir / "src") + "/");
    EXPECT_EQ(EditorText(), "class Main {}\n");
}

TEST_F(MainWindowTest, StartsWithoutFileOrWithAMissingOne)
{
    Start();
    EXPECT_EQ(EditorText(), ""); // never the placeholder text
    EXPECT_EQ(Caption(), "Без имени");
    EXPECT_EQ(window->State().WorkDir, workDir.Path() + "/");
    window->Destroy();

    // A path to a file that does not exist opens an empty editor but keeps that path as the
    // current file.
    Start({workDir / "New.java"});
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(Caption(), workDir / "New.java"); // the document's file, which a later Save creates
    EXPECT_EQ(window->State().CurrentFile, workDir / "New.java");
}

TEST_F(MainWindowTest, ShortJdkIniStillLoadsTheFile)
{
    // Only two lines, with CRLF ends: the "\r" is stripped from each value, and the absent third
    // line leaves ShowJavaVersion at "false".
    programDir.Write("jdk.ini", "/opt/jdk\r\nxterm\r\n");
    const std::string file = workDir.Write("A.java", "class A {}\n");
    Start({file});
    EXPECT_EQ(window->State().JdkDir, "/opt/jdk");
    EXPECT_EQ(window->State().TerminalName, "xterm");
    EXPECT_EQ(window->State().ShowJavaVersion, "false");
    EXPECT_EQ(EditorText(), "class A {}\n");
    EXPECT_EQ(Caption(), file);
}

TEST_F(MainWindowTest, WordListsAndClassSelector)
{
    Start();
    // Entry 0 of the selector gives the key_java.ini words; entry 1, "String", gives String.ini's.
    EXPECT_EQ(window->CompletionWords, (std::vector<std::string>{"public", "class"}));
    ASSERT_EQ(window->ClassSelector().GetCount(), 2u);
    EXPECT_EQ(window->ClassSelector().GetString(1).utf8_string(), "String");

    window->ClassSelector().SetSelection(1);
    window->UseSelectedClassWords();
    EXPECT_EQ(window->CompletionWords, (std::vector<std::string>{"length()", "charAt("}));
    EXPECT_EQ(window->State().KeywordFile, "String.ini");

    // A name with no entry still becomes the KeywordFile, but the words loaded before stay.
    window->ClassSelector().SetValue("Missing");
    window->UseSelectedClassWords();
    EXPECT_EQ(window->CompletionWords, (std::vector<std::string>{"length()", "charAt("}));
    EXPECT_EQ(window->State().KeywordFile, "Missing.ini");

    window->ClassSelector().SetSelection(0);
    window->UseSelectedClassWords();
    EXPECT_EQ(window->CompletionWords, (std::vector<std::string>{"public", "class"}));
    EXPECT_EQ(window->State().KeywordFile, "key_java.ini");
}

TEST_F(MainWindowTest, BytesThatAreNotUtf8SurviveLoadAndSave)
{
    // Windows-1251 bytes, an embedded NUL and bytes that are invalid UTF-8; `sizeof raw - 1` keeps
    // the NUL inside the string and drops only the terminating one.
    const char raw[] = "// \xcf\xf0\xe8\xe2\xe5\xf2 cp1251\nNUL:\0:end\n\xff\xfe\x80\n";
    const std::string bytes(raw, sizeof raw - 1);
    std::string big;
    // Numbered lines are added until the text reaches at least 20 MiB.
    for (int line = 0; big.size() < 20u * 1024 * 1024; ++line)
        big += "        int value" + std::to_string(line) + " = " + std::to_string(line * 7) + "; // комментарий\n";
    for (const std::string& content : {bytes, big}) {
        const std::string file = workDir.Write("Bytes.java", content);
        Start({file});
        EXPECT_EQ(EditorText().size(), content.size());
        window->SaveDocument();
        // EXPECT_TRUE prints no values on failure, so a mismatch of the large text is not dumped.
        EXPECT_TRUE(workDir.Read("Bytes.java") == content);
        window->Destroy();
        window = nullptr;
    }
    // CRLF and a lone CR both end a line, giving three lines; the save writes each with LF and
    // adds a final LF.
    const std::string crlf = workDir.Write("Crlf.java", "a\r\nb\rc");
    Start({crlf});
    EXPECT_EQ(Editor().Lines().LineCount(), 3);
    window->SaveDocument();
    EXPECT_EQ(workDir.Read("Crlf.java"), "a\nb\nc\n");
}

} // namespace
} // namespace tolvik::testing
