// The project templates window: title filter, viewer, "Использовать" and "Копировать".
#include "editing/java_tokenizer.h"
#include "foundation/text_lines.h"
#include "gui/gui_fixture.h"
#include "templates/project_examples.h"
#include "templates/project_templates_window.h"

#include <wx/clipbrd.h>
#include <wx/listbox.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

// Starts the main window with its secondary windows attached and takes the project templates
// window from the main window's Secondary().
class ProjectTemplatesWindowTest : public MainWindowTest {
protected:
    ProjectTemplatesWindow* templates = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        AttachWindows();
        templates = window->Secondary().projectTemplates;
    }

    std::vector<std::string> ListedTitles()
    {
        std::vector<std::string> titles;
        for (unsigned i = 0; i < templates->TitleList().GetCount(); ++i)
            titles.push_back(templates->TitleList().GetString(i).utf8_string());
        return titles;
    }
    // Setting the field's value is enough: the tests read the list right after it, with no yield.
    void Filter(const std::string& text) { templates->FilterField().SetValue(wxString::FromUTF8(text)); }
    // SetSelection raises no selection event, so ExampleChosen is called directly, as a click
    // would.
    void Choose(int item)
    {
        templates->TitleList().SetSelection(item);
        templates->ExampleChosen();
    }
    wxStyledTextCtrl& Viewer() { return templates->Viewer(); }
};

TEST_F(ProjectTemplatesWindowTest, TitlesAreListedAtStartAndFiltered)
{
    const std::vector<std::string> titles = ProjectExampleTitles();
    EXPECT_EQ(templates->TemplateTitles, titles);
    EXPECT_EQ(templates->TemplateCount, 5);
    EXPECT_EQ(ListedTitles(), titles);
    EXPECT_EQ(templates->GetTitle(), wxString::FromUTF8("Шаблоны проектов"));
    // Before any choice the viewer holds a single empty line.
    EXPECT_EQ(templates->ViewerLines(), std::vector<std::string>{""}); // one empty line at start

    // Matching ignores case ("Swing" and "swing" list the same titles), and an empty filter lists
    // all five again; numbers from 1 become indices through at(number - 1).
    const struct {
        std::string filter;
        std::vector<size_t> listed; // title numbers from 1
    } cases[] = {
        {"Swing", {1, 2, 5}},
        {"swing", {1, 2, 5}},
        {"javafx", {4}},
        {"нет такого", {}},
        {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        Filter(c.filter);
        std::vector<std::string> expected;
        for (size_t number : c.listed)
            expected.push_back(titles.at(number - 1));
        EXPECT_EQ(ListedTitles(), expected);
    }
}

TEST_F(ProjectTemplatesWindowTest, KeepsFilterListAndViewerBetweenOpenings)
{
    // "jlabel" leaves only the fifth title, so Choose(0) shows example 4.
    Filter("jlabel");
    Choose(0);
    templates->Show();
    templates->Hide(); // closing only hides the window
    Click("open-project-templates");
    EXPECT_EQ(openedWindows, std::vector<std::string>{"project-templates-window"});
    EXPECT_EQ(templates->FilterField().GetValue(), "jlabel");
    EXPECT_EQ(ListedTitles(), std::vector<std::string>{ProjectExampleTitles()[4]});
    EXPECT_EQ(templates->ViewerLines(), ProjectExamples()[4].lines);
}

TEST_F(ProjectTemplatesWindowTest, ViewerShowsTheChosenProgramReadOnlyAndHighlighted)
{
    for (int item = 0; item < 5; ++item) {
        Choose(item);
        EXPECT_EQ(templates->ViewerLines(), ProjectExamples()[item].lines) << item;
    }
    Choose(2);
    EXPECT_TRUE(Viewer().GetReadOnly());
    // Colourise(0, -1) styles the whole text at once, so the styles can be read right away; style
    // numbers are TokenKind values.
    Viewer().Colourise(0, -1);
    const int classAt = static_cast<int>(Viewer().GetText().utf8_string().find("public class Benchmark"));
    EXPECT_EQ(Viewer().GetStyleAt(classAt), static_cast<int>(TokenKind::Keyword));
    EXPECT_EQ(Viewer().GetStyleAt(0), static_cast<int>(TokenKind::Comment));
    EXPECT_EQ(Viewer().StyleGetFaceName(wxSTC_STYLE_DEFAULT), "Courier New");
    EXPECT_EQ(Viewer().GetMarginWidth(0), 61);

    // Ctrl with the mouse wheel zooms.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetControlDown(true);
    // One notch, a rotation of 120 over a delta of 120, with Ctrl held, must raise the zoom to 1.
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    Viewer().GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(Viewer().GetZoom(), 1);

    // No title selected: the viewer is left empty.
    templates->TitleList().SetSelection(wxNOT_FOUND);
    templates->ExampleChosen();
    EXPECT_EQ(templates->ViewerLines(), std::vector<std::string>{""});
}

TEST_F(ProjectTemplatesWindowTest, UseStartsANewProgramFromTheExampleAfterAskingAndCloses)
{
    std::vector<std::string> ten;
    for (int i = 1; i <= 10; ++i)
        ten.push_back("строка " + std::to_string(i));
    Editor().LoadBytes(JoinLines(ten));
    Editor().AppendText("// не сохранено");
    const AppState before = window->State();
    Choose(2);
    templates->Show();

    // Cancel keeps the window open and the editor's text; Discard below replaces the text with
    // example 2 and hides the window.
    ui.saveChangesAnswers = {SaveAnswer::Cancel};
    templates->UseExample();
    EXPECT_TRUE(templates->IsShown()); // cancelled: nothing changes
    EXPECT_EQ(EditorText(), JoinLines(ten) + "// не сохранено");

    ui.saveChangesAnswers = {SaveAnswer::Discard};
    templates->UseExample();
    EXPECT_EQ(EditorText(), JoinLines(ProjectExamples()[2].lines));
    EXPECT_FALSE(templates->IsShown());
    EXPECT_EQ(window->State().CurrentFile, ""); // a program without a file, never written over the open one
    EXPECT_EQ(Caption(), "Без имени");
    EXPECT_EQ(window->State().WorkDir, before.WorkDir);
    Editor().Undo(); // one step takes the whole replacement back
    EXPECT_EQ(EditorText(), JoinLines(ten) + "// не сохранено");
}

TEST_F(ProjectTemplatesWindowTest, UseWithAnUntouchedViewerGivesAnEmptyProgram)
{
    Editor().LoadBytes("");
    templates->UseExample();
    // The untouched viewer holds one empty line, and joining {""} gives "\n".
    EXPECT_EQ(EditorText(), "\n");
}

TEST_F(ProjectTemplatesWindowTest, CopyPutsTheSelectedTextOnTheClipboard)
{
    const auto clipboardText = [] {
        std::string text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText().utf8_string();
            wxTheClipboard->Close();
        }
        return text;
    };
    Choose(4);
    const std::string shown = Viewer().GetText().utf8_string();
    const int start = static_cast<int>(shown.find("class SwingDemo"));
    // 15 bytes is exactly "class SwingDemo".
    Viewer().SetSelection(start, start + 15);
    templates->CopySelection();
    // The clipboard may take a moment to show the new text, so the test waits for it.
    EXPECT_TRUE(WaitFor([&] { return clipboardText() == "class SwingDemo"; })) << clipboardText();

    // Without a selection the clipboard keeps what it held.
    Viewer().SetEmptySelection(0);
    templates->CopySelection();
    EXPECT_EQ(clipboardText(), "class SwingDemo");
}

} // namespace
} // namespace tolvik::testing
