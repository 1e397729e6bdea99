// The About and Author windows: the version line, the fixed texts' line structure, the Author window's copy of the
// participants, and the tab kept between openings.
#include "gui/gui_fixture.h"
#include "tools/about_window.h"
#include "tools/author_window.h"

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
    const size_t testingDash = participants[2].find("  - ") + 2; // the testing role: two blanks before the dash
    ASSERT_NE(testingDash, std::string::npos + 2);
    // The further testers continue the testing role: blanks up to a dash that stands under its dash on the screen.
    const wxTextCtrl& page = About().ParticipantsPage();
    const auto dashAt = [&](const std::string& line, size_t dash) {
        return page.GetTextExtent(wxString::FromUTF8(line.substr(0, dash))).x;
    };
    for (int line : {3, 4}) {
        const size_t dash = participants[line].find("- ");
        ASSERT_NE(dash, std::string::npos);
        EXPECT_EQ(participants[line].find_first_not_of(' '), dash);
        EXPECT_EQ(dashAt(participants[line], dash), dashAt(participants[2], testingDash)) << participants[line];
    }
    // Readable: enabled (the normal text colour, selectable), not editable, in the same font in both windows.
    for (const wxTextCtrl* text : {&page, &Author().Participants()}) {
        EXPECT_TRUE(text->IsEnabled());
        EXPECT_FALSE(text->IsEditable());
    }
    EXPECT_EQ(Author().Participants().GetFont(), page.GetFont());
}

TEST_F(AboutWindowsTest, AboutShowsOneVersionLineAndKeepsItsTab)
{
    EXPECT_EQ(About().Tabs().GetSelection(), 1); // the first opening: "О проекте"
    const Words project = LinesOf(About().ProjectPage());
    ASSERT_EQ(project.size(), 6u);
    EXPECT_NE(project[2].find("Tolvik-mini"), std::string::npos);
    EXPECT_EQ(project[5], std::string(46, ' '));
    // A free licence is not followed by a reservation of all rights.
    EXPECT_EQ(About().ProjectPage().GetValue().utf8_string().find("Все права защищены"), std::string::npos);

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

TEST_F(AboutWindowsTest, OpensUnderTheTitleItsMenuItemNames)
{
    wxMenuItem* item = window->MenuItemNamed("open-about");
    ASSERT_NE(item, nullptr);
    Click(item);
    EXPECT_EQ(openedWindows, Words{"about-window"});
    EXPECT_EQ(About().GetTitle().utf8_string(), "О программе Tolvik");
    EXPECT_EQ(About().GetTitle(), item->GetItemLabelText());
}

} // namespace
} // namespace tolvik::testing
