// Runs the GUI tests inside an initialised wx application (a display is needed; the test command starts Xvfb).
#include "app/locale_setup.h"
#include "gui/gui_fixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

class TestApp : public wxApp {
public:
    // The same locale as the program, so that the toolkit's dialogs and texts are those a person would see.
    bool OnInit() override
    {
        tolvik::UseDesktopLocale();
        return true;
    }
    // As the program does: a failed command is reported and the loop goes on.
    bool OnExceptionInMainLoop() override
    {
        return tolvik::testing::currentUi && tolvik::ReportCommandFailure(*tolvik::testing::currentUi);
    }
};

bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--gtest_list_tests")
            return true;
    return false;
}

} // namespace

namespace tolvik::testing {
UiServices* currentUi = nullptr;
}

int main(int argc, char** argv)
{
    // Listing the tests (done at build time) needs no display.
    const bool listing = OnlyListing(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "wx could not start: is DISPLAY set?\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
