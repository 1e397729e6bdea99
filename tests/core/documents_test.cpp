// New, Open, Save and Save as: what each does to the current file, its folder, the caption, the message line,
// the current directory and the files on disk.
#include "app/command_error.h"
#include "app/paths.h"
#include "editing/documents.h"
#include "support/temp_dir.h"

#include <deque>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

class FakeView : public DocumentView {
public:
    std::string text = "old text\n";
    std::string selection;
    std::string caption = "Tolvik-mini";
    std::string messageLine = "message";
    int saves = 0;

    std::string Text() const override { return text; }
    void Load(std::string_view bytes) override { text = bytes; }
    void Clear() override { text.clear(); }
    void MarkSaved() override { ++saves; }
    std::string SelectedText() const override { return selection; }
    void SetCaption(const std::string& value) override { caption = value; }
    void SetMessageLine(const std::string& value) override { messageLine = value; }
};

class FakeUi : public UiServices {
public:
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> proposedNames;

    std::optional<std::string> ChooseFileToOpen(const FileDialogRequest&) override { return Next(); }
    std::optional<std::string> ChooseFileToSave(const FileDialogRequest& request) override
    {
        proposedNames.push_back(request.proposedName);
        return Next();
    }
    SaveAnswer AskSaveChanges(const std::string&) override { return SaveAnswer::Cancel; }
    void ShowMessage(const std::string&) override { }
    void ShowError(const std::string&) override { }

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
    Documents documents{state, view, ui};
    std::string startDirectory = CurrentDirectory();

    void SetUp() override
    {
        SetStartingValues(state);
        state.AppDir = program.Path() + "/";
        state.CurrentFile = work / "Main.java";
        state.WorkDir = work.Path() + "/";
    }
    void TearDown() override { ChangeDirectory(startDirectory); }
};

TEST_F(DocumentsTest, NewWritesTheTemplateOnceThenOpensTheSavedVersion)
{
    ChangeDirectory(work.Path());
    documents.New();
    const std::string firstJava = program.Read("first.java");
    EXPECT_EQ(firstJava.substr(0, firstJava.find('\n')), "//Шаблон ");
    EXPECT_EQ(std::count(firstJava.begin(), firstJava.end(), '\n'), 13);
    EXPECT_NE(firstJava.find("\n      System.out.println(\"Шаблон программы!\");\n"), std::string::npos);
    EXPECT_TRUE(firstJava.size() > 2 && firstJava.substr(firstJava.size() - 3) == "}\n\n");
    EXPECT_EQ(view.text, firstJava);
    EXPECT_EQ(state.CurrentFile, program / "first.java");
    EXPECT_EQ(state.WorkDir, program.Path() + "/");
    EXPECT_EQ(state.CurrentFileName, "first.java");
    EXPECT_EQ(view.messageLine, "first.java");
    EXPECT_EQ(view.caption, "Tolvik-mini");
    EXPECT_EQ(CurrentDirectory(), program.Path()); // the template was written from there

    program.Write("first.java", "// my own start\n");
    ChangeDirectory(work.Path());
    view.text = "edited, never saved";
    documents.New();
    EXPECT_EQ(view.text, "// my own start\n");
    EXPECT_EQ(CurrentDirectory(), work.Path());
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
    EXPECT_EQ(view.text, "class Other {}\r\n"); // the editor normalises line ends itself
    EXPECT_EQ(state.WorkDir, (work / "sub") + "/");
    EXPECT_EQ(view.messageLine, "message");

    // Cancelled: the folder follows the current file, which Save as may have moved meanwhile.
    state.CurrentFile = program / "Saved.java";
    documents.Open();
    EXPECT_EQ(state.WorkDir, program.Path() + "/");
    EXPECT_EQ(view.caption, other);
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
    EXPECT_EQ(view.caption, "Tolvik-mini");
    EXPECT_EQ(state.WorkDir, work.Path() + "/");
}

TEST_F(DocumentsTest, SaveAsProposesTheSelectionOrTheLastName)
{
    state.CurrentFile.clear();
    view.selection = "Main";
    ui.answers = {std::nullopt};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Main.java");
    EXPECT_EQ(state.CurrentFile, "");

    view.selection.clear();
    ui.answers = {program / "Saved.java"};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), ".java");
    EXPECT_EQ(state.CurrentFile, program / "Saved.java");
    EXPECT_EQ(program.Read("Saved.java"), "old text\n");
    EXPECT_EQ(state.WorkDir, work.Path() + "/"); // Save as leaves the folder

    ui.answers = {std::nullopt};
    documents.SaveAs();
    EXPECT_EQ(ui.proposedNames.back(), "Saved.java");
    EXPECT_EQ(state.CurrentFile, program / "Saved.java");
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

} // namespace
} // namespace tolvik
