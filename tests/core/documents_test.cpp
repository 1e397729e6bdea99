// New, Open, Save and Save as: what each does to the current file, its folder, the caption, the message line,
// the current directory and the files on disk, and the question that keeps unsaved changes from being dropped.
#include "editing/documents.h"
#include "editing/recovery_store.h"
#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "support/temp_dir.h"

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tolvik {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

// The editor and the window around it, as the document commands see them.
class FakeView : public EditorView, public DocumentView {
public:
    std::string text = "old text\n";
    std::string caption = "Tolvik-mini";
    std::string messageLine = "message";
    int saves = 0;
    bool modified = false;
    VectorLineBuffer lines;

    // What typing does to the editor.
    void Type(const std::string& value)
    {
        text = value;
        modified = true;
    }

    std::string Text() const override { return text; }
    LineBuffer& SourceLines() override
    {
        lines = VectorLineBuffer(SplitLines(text));
        return lines;
    }
    void Load(std::string_view bytes) override
    {
        text = bytes;
        modified = false;
    }
    void Clear() override { text.clear(); }
    void LoadAsChanges(std::string_view, std::string_view keptText) override
    {
        text = keptText;
        modified = true;
    }
    void MarkSaved() override
    {
        ++saves;
        modified = false;
    }
    bool IsModified() const override { return modified; }
    int folderChanges = 0;
    void WorkFolderChanged() override { ++folderChanges; }
    void SetCaption(const std::string& value) override { caption = value; }
    void SetMessageLine(const std::string& value) override { messageLine = value; }
};

class FakeUi : public UiServices {
public:
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> proposedNames;
    std::vector<std::string> openFolders; // the folder each dialog opened in
    std::vector<std::string> saveFolders;
    std::deque<SaveAnswer> saveAnswers;
    std::vector<std::string> questions; // the document name of each "save the changes?" question

    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest& request) override
    {
        openFolders.push_back(request.initialFolder);
        return Next();
    }
    std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override
    {
        proposedNames.push_back(request.proposedName);
        saveFolders.push_back(request.initialFolder);
        return Next();
    }
    SaveAnswer AskSaveChanges(const std::string& name) override
    {
        questions.push_back(name);
        if (saveAnswers.empty())
            throw std::logic_error("unexpected question");
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string&) override { }
    void ShowError(const std::string&) override { }
    std::deque<bool> confirmAnswers;
    std::vector<std::string> confirmQuestions;
    std::vector<SafeAnswer> confirmDefaults;
    bool Confirm(const std::string& question, SafeAnswer safe) override
    {
        confirmQuestions.push_back(question);
        confirmDefaults.push_back(safe);
        if (confirmAnswers.empty())
            throw std::logic_error("unexpected question");
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }

private:
    std::optional<std::string> Next()
    {
        if (answers.empty())
            throw std::logic_error("unexpected dialog");
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class DocumentsTest : public ::testing::Test {
protected:
    TempDir program;
    TempDir work;
    AppState state;
    FakeView view;
    FakeUi ui;
    Documents documents{state, view, view, ui};
    std::string startDirectory = CurrentDirectory();

    void SetUp() override
    {
        SetStartingValues(state);
        state.AppDir = program.Path() + "/";
        state.CurrentFile = work / "Main.java";
        state.WorkDir = work.Path() + "/";
        state.LastProgramFolder = state.WorkDir; // as when started with Main.java
    }
    void TearDown() override { ChangeDirectory(startDirectory); }
};

TEST_F(DocumentsTest, NewWritesTheTemplateOnceThenTakesTheSavedVersionAsADocumentWithoutAFile)
{
    ChangeDirectory(work.Path());
    documents.New();
    const std::string firstJava = program.Read("first.java");
    EXPECT_EQ(firstJava.substr(0, firstJava.find('\n')), "//Шаблон ");
    EXPECT_EQ(std::count(firstJava.begin(), firstJava.end(), '\n'), 9);
    // A class name javac and the pupil expect, and no read the program does not need.
    EXPECT_NE(firstJava.find("\npublic class First {\n"), std::string::npos);
    EXPECT_EQ(firstJava.find("Scanner"), std::string::npos);
    EXPECT_NE(firstJava.find("\n      System.out.println(\"Шаблон программы!\");\n"), std::string::npos);
    EXPECT_TRUE(firstJava.size() > 2 && firstJava.substr(firstJava.size() - 3) == "}\n\n");
    EXPECT_EQ(view.text, firstJava);
    // Saving the new program must not overwrite the template: it has no file until Save as gives it one, and it
    // works where the last program was, not beside the template.
    EXPECT_EQ(state.CurrentFile, "");
    EXPECT_EQ(state.WorkDir, work.Path() + "/");
    EXPECT_EQ(state.CurrentFileName, "first.java");
    EXPECT_EQ(view.messageLine, NewDocumentMessage(view.lines));
    EXPECT_NE(view.messageLine.find("First.java"), std::string::npos) << view.messageLine;
    EXPECT_EQ(view.caption, "Без имени");
    EXPECT_EQ(CurrentDirectory(), program.Path()); // the template was written from there
    EXPECT_TRUE(ui.questions.empty()); // nothing had changed

    program.Write("first.java", "// my own start\n");
    ChangeDirectory(work.Path());
    view.Type("edited, never saved");
    ui.saveAnswers = {SaveAnswer::Discard};
    documents.New();
    EXPECT_EQ(ui.questions, std::vector<std::string>{"Без имени"});
    EXPECT_EQ(view.text, "// my own start\n");
    EXPECT_EQ(CurrentDirectory(), work.Path());
    EXPECT_EQ(program.Read("first.java"), "// my own start\n");
}

TEST_F(DocumentsTest, NewThatCannotWriteTheTemplateKeepsTheCurrentFile)
{
    state.AppDir = (program / "missing-folder") + "/";
    EXPECT_THROW(documents.New(), CommandError);
    EXPECT_EQ(state.CurrentFile, work / "Main.java");
    EXPECT_EQ(state.WorkDir, work.Path() + "/");
}

TEST_F(DocumentsTest, OpenConfirmedAndCancelled)
{
    const std::string other = work.Write("sub/Other.java", "class Other {}\r\n");
    ui.answers = {other, std::nullopt};
    documents.Open();
    EXPECT_EQ(state.CurrentFile, other);
    EXPECT_EQ(view.caption, other);
    EXPECT_FALSE(view.modified);
    EXPECT_EQ(view.text, "class Other {}\r\n"); // the editor normalises line ends itself
    EXPECT_EQ(state.WorkDir, (work / "sub") + "/");
    EXPECT_EQ(view.messageLine, ""); // what it said was about the program left

    // Cancelled: the folder follows the current file, which Save as may have moved meanwhile; the message stays.
    state.CurrentFile = program / "Saved.java";
    view.messageLine = "message";
    documents.Open();
    EXPECT_EQ(view.messageLine, "message");
    EXPECT_EQ(state.WorkDir, program.Path() + "/");
    EXPECT_EQ(view.caption, other);
}

// A save cut short in the middle left the old text in a backup beside the file: Open offers it back.
TEST_F(DocumentsTest, OpenOffersTheTextAnInterruptedSaveKept)
{
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore);
        const std::string file = work.Write("Task.java", "class Ta");
        work.Write(".Task.java.tolvik-backup", "class Task {}\n");
        ASSERT_TRUE(InterruptedSaveBackup(file));
        ui.answers = {file};
        ui.confirmAnswers = {restore};
        ui.confirmQuestions.clear();
        ui.confirmDefaults.clear();
        documents.Open();
        ASSERT_EQ(ui.confirmQuestions.size(), 1u);
        EXPECT_NE(ui.confirmQuestions[0].find("«Task.java»"), std::string::npos);
        // Нет would delete the only whole copy of the earlier text: Enter gives Да.
        EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>{SafeAnswer::Yes});
        EXPECT_EQ(view.text, restore ? "class Task {}\n" : "class Ta");
        EXPECT_FALSE(InterruptedSaveBackup(file)); // asked once, never again
    }
}

// Under the backup's name lies something the pupil's own save cannot have left (a link to another file, a file
// others may write): it is never offered or deleted, only mentioned, and the file opens as it is.
TEST_F(DocumentsTest, OpenLeavesAForeignFileUnderTheBackupsNameAlone)
{
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "writable by others");
        const std::string file = work.Write("Task.java", "class Task {}\n");
        const std::string backup = work / ".Task.java.tolvik-backup";
        std::filesystem::remove(backup);
        if (link) {
            const std::string other = work.Write("Other.java", "planted text");
            std::filesystem::create_symlink(other, backup);
        } else {
            work.Write(".Task.java.tolvik-backup", "planted text");
            std::filesystem::permissions(
                backup, std::filesystem::perms::others_write, std::filesystem::perm_options::add);
        }
        ui.answers = {file};
        ui.confirmQuestions.clear();
        documents.Open();
        EXPECT_TRUE(ui.confirmQuestions.empty());
        EXPECT_EQ(view.text, "class Task {}\n");
        EXPECT_NE(view.messageLine.find("«.Task.java.tolvik-backup»"), std::string::npos) << view.messageLine;
        EXPECT_TRUE(std::filesystem::is_symlink(backup) || std::filesystem::exists(backup));
    }
}

TEST_F(DocumentsTest, OpenThatCannotReadChangesNothing)
{
    ui.answers = {work / "vanished.java"};
    EXPECT_THROW(documents.Open(), CommandError);
    EXPECT_EQ(state.CurrentFile, work / "Main.java");
    EXPECT_EQ(state.WorkDir, work.Path() + "/");
    EXPECT_EQ(view.caption, "Tolvik-mini");
    EXPECT_EQ(view.text, "old text\n");
}

TEST_F(DocumentsTest, SaveWritesLinesWithLfAndAsksOnlyWithoutAFile)
{
    view.text = "a\r\nb";
    documents.Save();
    EXPECT_EQ(work.Read("Main.java"), "a\nb\n");
    EXPECT_EQ(view.saves, 1);
    EXPECT_TRUE(ui.proposedNames.empty());

    state.CurrentFile.clear();
    ui.answers = {std::nullopt, work / "Named"};
    documents.Save(); // cancelled: nothing written, still no file
    EXPECT_EQ(state.CurrentFile, "");
    documents.Save();
    EXPECT_EQ(state.CurrentFile, work / "Named.java"); // the default extension is added
    EXPECT_EQ(work.Read("Named.java"), "a\nb\n");
    EXPECT_EQ(view.caption, work / "Named.java"); // the title follows the document
    EXPECT_EQ(state.WorkDir, work.Path() + "/");
}

TEST_F(DocumentsTest, SaveAsProposesItsOwnNameOrThePublicClassName)
{
    ui.answers = {std::nullopt};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Main.java");
    EXPECT_EQ(ui.saveFolders.back(), work.Path() + "/");

    state.CurrentFile.clear();
    view.Type("// public class InComment {}\nimport java.util.*;\n\npublic final class Квадрат {\n}\n");
    ui.answers = {program / "Saved.java"};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Квадрат.java");
    EXPECT_EQ(state.CurrentFile, program / "Saved.java");
    EXPECT_NE(program.Read("Saved.java").find("Квадрат"), std::string::npos);
    // input.txt and output.txt follow the program to its new folder.
    EXPECT_EQ(state.WorkDir, program.Path() + "/");
    EXPECT_EQ(view.folderChanges, 1);

    ui.answers = {std::nullopt};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Saved.java");
    EXPECT_EQ(ui.saveFolders.back(), program.Path() + "/");
    EXPECT_EQ(state.CurrentFile, program / "Saved.java");

    state.CurrentFile.clear();
    view.Type("class NotPublic {}\n");
    ui.answers = {std::nullopt};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Без имени.java");
}

// The work folder of a document without a file, for New, Open and Save as: the folder last worked in, else the
// documents folder; never the program's folder nor the user's settings folder, where first.java lives.
TEST_F(DocumentsTest, DialogsAndNewDocumentsUseTheWorkFolder)
{
    TempDir documentsFolder;
    TempDir settings;
    state.DocumentsDir = documentsFolder.Path();
    state.UserConfigDir = settings.Path() + "/";
    fs::create_directories(settings / "class_key");
    const std::string documentsPath = documentsFolder.Path() + "/";
    const struct {
        const char* name;
        std::string lastFolder;
        std::string expected;
    } cases[] = {
        {"the folder last worked in", work.Path() + "/", work.Path() + "/"},
        {"nothing worked in yet", "", documentsPath},
        {"the last folder was removed", (work / "removed") + "/", documentsPath},
        {"the last program was in the program folder", program.Path() + "/", documentsPath},
        {"the last program was in the settings folder", settings.Path() + "/", documentsPath},
        {"the last program was inside the settings folder", (settings / "class_key") + "/", documentsPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.CurrentFile = work / "Main.java";
        state.WorkDir = work.Path() + "/";
        state.LastProgramFolder = c.lastFolder;
        view.Load("old text\n");
        documents.New();
        EXPECT_EQ(state.CurrentFile, "");
        EXPECT_EQ(state.WorkDir, c.expected);
        EXPECT_FALSE(fs::exists(c.expected + "first.java")); // the template stays the program's own

        ui.answers = {std::nullopt, std::nullopt};
        documents.Open();
        documents.SaveAs();
        EXPECT_EQ(ui.openFolders.back(), c.expected);
        EXPECT_EQ(ui.saveFolders.back(), c.expected);
        EXPECT_EQ(ui.proposedNames.back(), "First.java"); // the template's public class
    }

    // Opening a program makes its folder the one worked in.
    state.LastProgramFolder.clear();
    const std::string opened = work.Write("Урок 1/Задача.java", "public class Задача {}\n");
    ui.answers = {opened};
    documents.Open();
    EXPECT_EQ(state.LastProgramFolder, (work / "Урок 1") + "/");
    EXPECT_EQ(settings.Read("last-folder"), (work / "Урок 1") + "/\n"); // for the next start
    documents.New();
    EXPECT_EQ(state.WorkDir, (work / "Урок 1") + "/");
}

// The dialog asks before replacing the name as typed; "Old" becomes "Old.java" only afterwards, so that file is
// asked about here.
TEST_F(DocumentsTest, SaveAsAsksBeforeReplacingTheFileTheExtensionNames)
{
    work.Write("Old.java", "old\n");
    view.Type("new\n");
    ui.answers = {work / "Old", work / "Old"};
    ui.confirmAnswers = {false, true};
    documents.SaveAs();
    EXPECT_EQ(work.Read("Old.java"), "old\n");
    EXPECT_EQ(state.CurrentFile, work / "Main.java");
    documents.SaveAs();
    EXPECT_EQ(work.Read("Old.java"), "new\n");
    EXPECT_EQ(ui.confirmQuestions.size(), 2u);
    EXPECT_NE(ui.confirmQuestions[0].find("«Old.java»"), std::string::npos);
    // Да replaces a file: Enter keeps it.
    EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>(2, SafeAnswer::No));
}

TEST_F(DocumentsTest, FailedSaveAsKeepsTheDocumentWhereItWas)
{
    view.Type("new text\n");
    ui.answers = {work / "no-such-folder/Other.java"};
    EXPECT_THROW(documents.SaveAs(), CommandError);
    EXPECT_EQ(state.CurrentFile, work / "Main.java");
    EXPECT_TRUE(view.modified);
}

// Every command that would drop the text asks first when it has changed; the answer decides.
TEST_F(DocumentsTest, ChangedTextIsNeverDroppedWithoutAsking)
{
    const struct {
        const char* name;
        bool changed;
        std::vector<SaveAnswer> answers;
        std::optional<std::string> saveAsAnswer; // only asked for a document without a file
        bool withFile;
        bool mayGoOn;
        const char* savedMainJava; // nullptr: Main.java not written
    } cases[] = {
        {"unchanged: no question", false, {}, std::nullopt, true, true, nullptr},
        {"Нет: dropped", true, {SaveAnswer::Discard}, std::nullopt, true, true, nullptr},
        {"Отмена: kept", true, {SaveAnswer::Cancel}, std::nullopt, true, false, nullptr},
        {"Да: saved to its file", true, {SaveAnswer::Save}, std::nullopt, true, true, "typed\n"},
        {"Да without a file, Save as cancelled: kept", true, {SaveAnswer::Save}, std::nullopt, false, false, nullptr},
        {"Да without a file, saved as Main", true, {SaveAnswer::Save}, work / "Main", false, true, "typed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(work / "Main.java");
        state.CurrentFile = c.withFile ? work / "Main.java" : "";
        view.Load("loaded\n");
        if (c.changed)
            view.Type("typed\n");
        ui.saveAnswers.assign(c.answers.begin(), c.answers.end());
        if (!c.withFile && !c.answers.empty())
            ui.answers = {c.saveAsAnswer};
        ui.questions.clear();
        EXPECT_EQ(documents.ConfirmDiscard(), c.mayGoOn);
        EXPECT_EQ(ui.questions.size(), c.answers.size());
        if (c.savedMainJava)
            EXPECT_EQ(work.Read("Main.java"), c.savedMainJava);
        else
            EXPECT_FALSE(fs::exists(work / "Main.java"));

        // Open goes the same way: a cancelled question leaves the text and shows no file dialog.
        if (!c.mayGoOn) {
            ui.saveAnswers.assign(c.answers.begin(), c.answers.end());
            if (!c.withFile)
                ui.answers = {std::nullopt};
            documents.Open();
            EXPECT_EQ(view.text, "typed\n");
            EXPECT_TRUE(ui.answers.empty());
        }
    }
}

TEST_F(DocumentsTest, FailedSaveWhenAskedCancelsTheCommand)
{
    state.CurrentFile = work / "no-such-folder/Main.java";
    view.Type("typed\n");
    ui.saveAnswers = {SaveAnswer::Save};
    EXPECT_THROW(documents.ConfirmDiscard(), CommandError);
    EXPECT_EQ(view.text, "typed\n");
    EXPECT_TRUE(view.modified);
}

TEST_F(DocumentsTest, TitleShowsThePathOrUntitledAndAStarForChanges)
{
    EXPECT_EQ(DocumentTitle("/home/pupil/Main.java", false), "/home/pupil/Main.java");
    EXPECT_EQ(DocumentTitle("/home/pupil/Main.java", true), "*/home/pupil/Main.java");
    EXPECT_EQ(DocumentTitle("", false), "Без имени");
    EXPECT_EQ(DocumentTitle("", true), "*Без имени");
}

TEST_F(DocumentsTest, EnsureFileAsksForANameOnlyWithoutAFile)
{
    EXPECT_TRUE(documents.EnsureFile());
    EXPECT_TRUE(ui.proposedNames.empty());

    state.CurrentFile.clear();
    ui.answers = {std::nullopt, work / "Named.java"};
    EXPECT_FALSE(documents.EnsureFile());
    EXPECT_TRUE(documents.EnsureFile());
    EXPECT_EQ(state.CurrentFile, work / "Named.java");
    EXPECT_EQ(work.Read("Named.java"), "old text\n");
}

TEST_F(DocumentsTest, FailedSaveKeepsTheOldFileAndTheChosenPath)
{
    const std::string target = work.Write("Main.java", "original\n");
    state.CurrentFile = work / "no-such-folder/Main.java";
    EXPECT_THROW(documents.Save(), CommandError);
    EXPECT_EQ(state.CurrentFile, work / "no-such-folder/Main.java");
    EXPECT_EQ(work.Read("Main.java"), "original\n");
    EXPECT_EQ(view.saves, 0);
}

// Unsaved text an editor kept before it was killed, offered back to the next one.
class RecoveryOfferTest : public DocumentsTest {
protected:
    TempDir stateHome;
    std::string folder = stateHome.Path() + "/recovery/";
    RecoveryStore current{folder, ThisEditorInstance()};
    unsigned long long endedEditors = 0;

    void SetUp() override
    {
        DocumentsTest::SetUp();
        documents.UseRecovery(&current);
        state.CurrentFile.clear();
    }
    // Written by an editor that has ended (this process's pid under another start time, lock given up).
    void KeptByEndedEditor(const std::string& path, const std::string& text)
    {
        EditorInstance ended = ThisEditorInstance();
        ended.start += ++endedEditors;
        RecoveryStore store(folder, ended);
        store.Keep({path, 1797516051, ended.Id(), text});
        store.WaitUntilDone();
    }
};

TEST_F(RecoveryOfferTest, YesLoadsTheKeptTextAsUnsavedChangesOfItsFile)
{
    const std::string file = work.Write("Main.java", "saved\n");
    KeptByEndedEditor(file, "saved\ntyped\n");
    ui.confirmAnswers = {true};
    EXPECT_TRUE(documents.OfferRecoveredText(""));
    ASSERT_EQ(ui.confirmQuestions.size(), 1u);
    EXPECT_EQ(ui.confirmQuestions[0], RecoveryQuestion("Main.java", ShownTime(1797516051)));
    // Нет deletes the kept text for good: Enter keeps it.
    EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>{SafeAnswer::Yes});
    EXPECT_EQ(view.text, "saved\ntyped\n");
    EXPECT_TRUE(view.modified);
    EXPECT_EQ(state.CurrentFile, file);
    EXPECT_EQ(view.caption, "*" + file);
    EXPECT_EQ(work.Read("Main.java"), "saved\n") << "the pupil's file is written only by Save";
    current.WaitUntilDone();
    EXPECT_TRUE(current.FindLeftRecoveries().empty()) << "the kept text became this editor's own";
    EXPECT_TRUE(std::filesystem::exists(current.OwnFile()));
}

TEST_F(RecoveryOfferTest, NoRemovesTheKeptTextAndEqualTextIsNotAsked)
{
    const std::string file = work.Write("Main.java", "same\n");
    KeptByEndedEditor(file, "same");
    KeptByEndedEditor(work / "Other.java", "gone file\n");
    ui.confirmAnswers = {false};
    EXPECT_FALSE(documents.OfferRecoveredText(""));
    ASSERT_EQ(ui.confirmQuestions.size(), 1u) << "asked about a text equal to its file";
    EXPECT_EQ(ui.confirmQuestions[0], RecoveryQuestion("Без имени", ShownTime(1797516051)))
        << "a file that no longer exists is offered as a document without a file";
    EXPECT_EQ(view.text, "old text\n");
    EXPECT_TRUE(current.FindLeftRecoveries().empty());
}

TEST_F(RecoveryOfferTest, OpeningAFileOffersOnlyThatFilesText)
{
    const std::string file = work.Write("Main.java", "saved\n");
    KeptByEndedEditor(work / "Other.java", "other\n");
    KeptByEndedEditor(file, "mine\n");
    ui.answers = {file};
    ui.confirmAnswers = {true};
    documents.Open();
    EXPECT_EQ(ui.confirmQuestions.size(), 1u);
    EXPECT_EQ(view.text, "mine\n");
    EXPECT_TRUE(view.modified);
    EXPECT_EQ(state.CurrentFile, file);
    current.WaitUntilDone();
    EXPECT_EQ(current.FindLeftRecoveries().size(), 1u) << "the other file's text waits for its own turn";
}

TEST_F(RecoveryOfferTest, ADamagedRecoveryFileIsNamedOnTheMessageLine)
{
    EditorInstance ended = ThisEditorInstance();
    ended.start += 100;
    stateHome.Write("recovery/" + ended.Id() + ".recovery", "tolvik-mini recovery 1\npath \n");
    EXPECT_FALSE(documents.OfferRecoveredText(""));
    EXPECT_TRUE(ui.confirmQuestions.empty());
    EXPECT_NE(view.messageLine.find("повреждён"), std::string::npos) << view.messageLine;
    EXPECT_EQ(view.text, "old text\n");
}

TEST_F(RecoveryOfferTest, AKeptTextWhosePathWasDamagedIsNotOfferedUnderAnotherName)
{
    const std::string file = work.Write("Main.java", "saved\n");
    KeptByEndedEditor(file, "saved\ntyped\n");
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".recovery")
            kept = "recovery/" + entry.path().filename().string();
    ASSERT_FALSE(kept.empty());
    std::string bytes = stateHome.Read(kept);
    ASSERT_NE(bytes.find("Main.java"), std::string::npos);
    bytes[bytes.find("Main.java")] ^= 0x01;
    ::chmod(stateHome.Write(kept, bytes).c_str(), 0600);

    ui.answers = {file};
    documents.Open();
    EXPECT_TRUE(ui.confirmQuestions.empty()) << "offered as " << ui.confirmQuestions[0];
    EXPECT_EQ(view.text, "saved\n");
    EXPECT_NE(view.messageLine.find("повреждён"), std::string::npos) << view.messageLine;
    EXPECT_NE(view.messageLine.find(".set-aside"), std::string::npos) << "said where its bytes are now";
    view.messageLine.clear();
    EXPECT_FALSE(documents.OfferRecoveredText(""));
    EXPECT_TRUE(ui.confirmQuestions.empty());
    EXPECT_EQ(view.messageLine, "") << "told once";
}

} // namespace
} // namespace tolvik
