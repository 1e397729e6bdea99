// The keyword list editor: loading on opening and activation, search, adding, deleting, sorted mode, saving (an
// empty list only after a question), and the reload of the completion words on "Выход".
#include "gui/gui_fixture.h"
#include "tools/keyword_editor_window.h"

#include <filesystem>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

// Every test starts the program with no file and shows the keyword list editor over a three-word
// general list (public, class, String).
class KeywordEditorTest : public MainWindowTest {
protected:
    KeywordEditorWindow* editor = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // This overwrites the two-word list written by the base SetUp, so the expected lists in
        // these tests start from these three words.
        programDir.Write("class_key/key_java.ini", "public\nclass\nString\n");
        StartAndOpen();
    }
    // Starts the program and opens the editor; showing alone loads the list, no activation is needed.
    void StartAndOpen()
    {
        Start();
        AttachWindows();
        // The editor pointer comes from the secondary windows, so it exists only after
        // AttachWindows.
        editor = window->Secondary().keywordEditor;
        editor->Show();
    }
    // Nulling the pointer after Destroy keeps TearDown from destroying the window again; a test
    // that restarts the program calls this before StartAndOpen.
    void CloseProgram()
    {
        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
    }
    // The activation event is sent straight to the editor's handler with no window manager
    // involved; the tests rely on it to re-read a list file that changed while the editor was
    // open.
    void Activate()
    {
        wxActivateEvent event(wxEVT_ACTIVATE, true, editor->GetId());
        event.SetEventObject(editor);
        editor->GetEventHandler()->SafelyProcessEvent(event);
    }
    // Like Click in the fixture, this goes through SafelyProcessEvent, so a failing command is
    // handled the way the application handles it instead of escaping the test.
    void Press(wxButton& button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.GetEventHandler()->SafelyProcessEvent(event);
    }
    void Add(const std::string& word)
    {
        editor->WordField().SetValue(wxString::FromUTF8(word));
        Press(editor->AddButton());
    }
    // The items in list order, as UTF-8, so they compare directly with Words.
    Words Shown()
    {
        Words items;
        for (unsigned i = 0; i < editor->WordList().GetCount(); ++i)
            items.push_back(editor->WordList().GetString(i).utf8_string());
        return items;
    }
    std::string Selected()
    {
        const int selected = editor->WordList().GetSelection();
        return selected == wxNOT_FOUND ? "<none>" : editor->WordList().GetString(selected).utf8_string();
    }
    // UseSelectedClassWords switches the edited file to "<name>.ini", as the check of KeywordFile
    // further down shows.
    void ChooseClass(const std::string& name)
    {
        window->ClassSelector().SetValue(wxString::FromUTF8(name));
        window->UseSelectedClassWords();
    }
};

TEST_F(KeywordEditorTest, SaysWhichListItEdits)
{
    EXPECT_EQ(editor->ListCaption().GetLabel().utf8_string(), "Общий список слов Java: key_java.ini");
    EXPECT_TRUE(editor->ListCaption().IsShownOnScreen());
    editor->Hide();
    // String.ini was written by the base SetUp, so after reopening, both the caption and the items
    // switch to that class.
    ChooseClass("String");
    editor->Show();
    EXPECT_EQ(editor->ListCaption().GetLabel().utf8_string(), "Список слов класса String: String.ini");
    EXPECT_EQ(Shown(), (Words{"length()", "charAt("}));
    // A list that cannot be read is still named: the report of it and the window speak of the same file.
    ChooseClass("Missing");
    Activate();
    EXPECT_EQ(editor->ListCaption().GetLabel().utf8_string(), "Список слов класса Missing: Missing.ini");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Missing.ini"), std::string::npos);
}

TEST_F(KeywordEditorTest, SearchSelectsTheFirstWholeWordIgnoringCase)
{
    // The new content is written after the editor opened, and only the activation below loads it,
    // with "Class" and the Cyrillic word included.
    programDir.Write("class_key/key_java.ini", "public\nclass\nClass\nПривет\n\n");
    Activate();
    const struct {
        std::string typed;
        std::string selected;
    } cases[]
        = {{"Class", "class"}, {"clas", "<none>"}, {"PUBLIC", "public"}, {"привет", "Привет"}, {"class ", "<none>"}};
    // Each case is checked twice: once by the search that every change of the field runs, then,
    // with the selection cleared, by the Search button; "Class" selects the earlier "class"
    // because case is ignored, and "clas" and "class " select nothing because only whole words
    // match.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        editor->WordField().SetValue(wxString::FromUTF8(c.typed)); // every change searches
        EXPECT_EQ(Selected(), c.selected);
        editor->WordList().SetSelection(wxNOT_FOUND);
        Press(editor->SearchButton());
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(KeywordEditorTest, AddDeleteAndSave)
{
    // Duplicates and an empty word are both accepted, so the list ends with two "abstract" items
    // and one empty item.
    Add("abstract");
    Press(editor->AddButton()); // the field keeps its text: the same word again
    EXPECT_EQ(editor->WordField().GetValue(), "abstract");
    Add("");
    EXPECT_EQ(Shown(), (Words{"public", "class", "String", "abstract", "abstract", ""}));
    editor->WordList().SetSelection(wxNOT_FOUND);
    Press(editor->DeleteButton()); // nothing selected: nothing deleted
    EXPECT_EQ(Shown().size(), 6u);
    // Index 1 is "class"; the saved file writes every remaining item followed by a newline, so the
    // empty last item ends the file with "\n\n".
    editor->WordList().SetSelection(1);
    Press(editor->DeleteButton());
    Press(editor->SaveButton());
    EXPECT_EQ(ui.errors, Words{});
    EXPECT_EQ(programDir.Read("class_key/key_java.ini"), "public\nString\nabstract\nabstract\n\n");
}

TEST_F(KeywordEditorTest, SortedModeIgnoresCaseAndSurvivesReloads)
{
    // Sorting ignores case, so "String" comes after "public"; later additions are put in sorted
    // place.
    Press(editor->SortButton());
    EXPECT_EQ(Shown(), (Words{"class", "public", "String"}));
    Add("abstract");
    Add("Zone");
    EXPECT_EQ(Shown(), (Words{"abstract", "class", "public", "String", "Zone"}));
    Activate(); // coming back to the window keeps the unsaved additions
    EXPECT_EQ(Shown(), (Words{"abstract", "class", "public", "String", "Zone"}));
    editor->Hide(); // a new opening drops them, the order stays sorted
    editor->Show();
    EXPECT_EQ(Shown(), (Words{"class", "public", "String"}));
    EXPECT_EQ(Selected(), "<none>");
    // Saving in sorted mode writes the sorted order, which replaces the file's own order.
    Press(editor->SaveButton());
    EXPECT_EQ(programDir.Read("class_key/key_java.ini"), "class\npublic\nString\n");
}

TEST_F(KeywordEditorTest, ExitReloadsTheCompletionWordsFromTheFile)
{
    Add("unsaved");
    // "Выход" asks before unsaved words are lost; "Нет" drops them.
    ui.saveChangesAnswers.push_back(SaveAnswer::Discard);
    Press(editor->ExitButton());
    EXPECT_EQ(ui.saveChangesQuestions, (Words{"key_java.ini"}));
    // The completion words are read back from the file, not taken from the list, so the discarded
    // "unsaved" is absent.
    EXPECT_EQ(window->CompletionWords, (Words{"public", "class", "String"}));
    EXPECT_FALSE(editor->IsShown());

    editor->Show();
    Activate();
    EXPECT_EQ(Shown(), (Words{"public", "class", "String"}));
    Add("saved");
    Press(editor->SaveButton());
    // After a save there is nothing to ask about; a question here would find saveChangesAnswers
    // empty and fail the test.
    Press(editor->ExitButton());
    EXPECT_EQ(window->CompletionWords, (Words{"public", "class", "String", "saved"}));
    EXPECT_EQ(ui.errors, Words{});
}

TEST_F(KeywordEditorTest, ListBytesSurviveLoadAndSave)
{
    // CRLF line ends and a byte that is not valid UTF-8: the list shows the byte as the
    // replacement character, yet saving writes the original byte back, with the line ends turned
    // into LF.
    programDir.Write("class_key/key_java.ini", "a\r\ncaf\xE9\r\n\r\nfor (;;) {\r\n");
    Activate();
    EXPECT_EQ(Shown(), (Words{"a", "caf\xEF\xBF\xBD", "", "for (;;) {"}));
    Press(editor->SaveButton());
    EXPECT_EQ(programDir.Read("class_key/key_java.ini"), "a\ncaf\xE9\n\nfor (;;) {\n");
}

TEST_F(KeywordEditorTest, MissingWordFileIsReportedOnceAndCreatedBySaving)
{
    ChooseClass("Missing");
    // The class file is named even though it does not exist; nothing is created until a save.
    EXPECT_EQ(window->State().KeywordFile, "Missing.ini");
    Activate();
    Activate(); // back from the report: no second one
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Missing.ini"), std::string::npos);
    EXPECT_EQ(Shown(), (Words{"public", "class", "String"})); // the items it held before

    Press(editor->ExitButton()); // "Выход" cannot read the file: reported, the window stays open
    EXPECT_EQ(ui.errors.size(), 2u);
    EXPECT_TRUE(editor->IsShown());

    editor->Hide(); // a new opening reports again
    editor->Show();
    Activate();
    EXPECT_EQ(ui.errors.size(), 3u);

    // Saving creates the missing file from the items shown, and from then on activation finds it
    // and reports nothing.
    Press(editor->SaveButton());
    EXPECT_EQ(programDir.Read("class_key/Missing.ini"), "public\nclass\nString\n");
    Activate();
    EXPECT_EQ(ui.errors.size(), 3u);
}

TEST_F(KeywordEditorTest, EmptyListFromAMissingFileReplacesWordsOnlyAfterAQuestion)
{
    const struct {
        std::string name;
        std::optional<std::string> fileAtSave; // nothing: still missing
        std::deque<bool> answers; // none: no question may come
        std::string fileAfter;
    } cases[] = {
        {"words came meanwhile, Нет", "public\nclass\n", {false}, "public\nclass\n"},
        {"words came meanwhile, Да", "public\nclass\n", {true}, ""},
        {"an empty file came meanwhile", "", {}, ""},
        {"still missing", std::nullopt, {}, ""},
    };
    // Each case restarts the program after deleting the general list, so the editor opens empty
    // and reports the missing file once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseProgram();
        ui.errors.clear();
        ui.confirmQuestions.clear();
        ui.confirmDefaults.clear();
        std::filesystem::remove(programDir / "class_key/key_java.ini");
        StartAndOpen();
        ASSERT_EQ(ui.errors.size(), 1u); // the missing file, reported on opening
        EXPECT_EQ(Shown(), Words{});

        // The file may reappear between opening and saving: with words in it, saving the empty
        // list asks first, and Нет leaves those words in place.
        if (c.fileAtSave)
            programDir.Write("class_key/key_java.ini", *c.fileAtSave);
        // A question with no queued answer would make ScriptedUi record a failure, so an empty
        // deque means no question may come.
        ui.confirmAnswers = c.answers;
        Press(editor->SaveButton());
        EXPECT_EQ(ui.confirmQuestions.size(), c.answers.size());
        // Да erases the words: Enter keeps the file.
        EXPECT_EQ(ui.confirmDefaults, std::vector<SafeAnswer>(c.answers.size(), SafeAnswer::No));
        for (const std::string& question : ui.confirmQuestions) {
            EXPECT_NE(question.find("«key_java.ini»"), std::string::npos) << question;
            EXPECT_NE(question.find("«Нет» — ничего не сохранять"), std::string::npos) << question;
        }
        EXPECT_EQ(programDir.Read("class_key/key_java.ini"), c.fileAfter);
        // The save itself reports nothing; the one error is still the report from opening.
        EXPECT_EQ(ui.errors.size(), 1u);
    }
}

TEST_F(KeywordEditorTest, FailedSaveIsReportedAndChangesNothing)
{
    // With the folder gone the save fails: the error is reported, the shown words stay, and the
    // folder is not created again.
    std::filesystem::remove_all(programDir / "class_key");
    Add("word");
    Press(editor->SaveButton());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(Shown(), (Words{"public", "class", "String", "word"}));
    EXPECT_FALSE(std::filesystem::exists(programDir / "class_key"));
}

} // namespace
} // namespace tolvik::testing
