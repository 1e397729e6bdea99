// The About and Author windows: the version line, the fixed texts' line structure, the Author window's copy of the
// participants, and the tab kept between openings.
#include "gui/gui_fixture.h"
#include "windows/about_window.h"
#include "windows/author_window.h"

#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

using Words = std::vector<std::string>;

Words LinesOf(const wxTextCtrl& text)
{
    Words lines;
    for (int line = 0; line < text.GetNumberOfLines(); ++line)
        lines.push_back(text.GetLineText(line).utf8_string());
    return lines;
}

class AboutWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        AttachWindows();
    }
    AboutWindow& About() { return *window->Secondary().about; }
    AuthorWindow& Author() { return *window->Secondary().author; }
};

TEST_F(AboutWindowsTest, AuthorListsTheParticipantsEvenBeforeAboutWasShown)
{
    Author().CopyParticipants();
    Author().CopyParticipants(); // rebuilt, never accumulated
    const Words participants = LinesOf(About().ParticipantsPage());
    EXPECT_EQ(LinesOf(Author().Participants()), participants);
    ASSERT_EQ(participants.size(), 5u);
    EXPECT_NE(participants[2].find("  - "), std::string::npos); // the testing role: two blanks before the dash
    for (int line : {3, 4})
        EXPECT_EQ(participants[line].substr(0, 34), std::string(32, ' ') + "- ");
    EXPECT_FALSE(Author().Participants().IsEnabled());
}

TEST_F(AboutWindowsTest, AboutShowsOneVersionLineAndKeepsItsTab)
{
    EXPECT_EQ(About().Tabs().GetSelection(), 1); // the first opening: "О проекте"
    const Words project = LinesOf(About().ProjectPage());
    ASSERT_EQ(project.size(), 6u);
    EXPECT_NE(project[2].find("Tolvik-mini"), std::string::npos);
    EXPECT_EQ(project[5], std::string(46, ' '));

    for (int opening = 0; opening < 3; ++opening) {
        About().Show();
        About().ShowVersion();
        EXPECT_EQ(LinesOf(About().VersionPage()), Words{window->State().VersionText});
        About().Tabs().SetSelection(2);
        About().Hide();
    }
    window->State().VersionText = "v9";
    About().Show();
    About().ShowVersion();
    EXPECT_EQ(LinesOf(About().VersionPage()), Words{"v9"});
    EXPECT_EQ(About().Tabs().GetSelection(), 2); // closed on "Участники", opened on it again
    About().Hide();
}

} // namespace
} // namespace tolvik::testing
