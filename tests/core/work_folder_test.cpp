// The work folder of a document without a file, the user's documents folder it falls back to, and the state at
// start without a file.
#include "foundation/paths.h"
#include "foundation/user_folders.h"
#include "settings/startup.h"
#include "settings/work_folder.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

using testing::TempDir;

// UserDirsFolder reads the named variable from user-dirs text and puts the given home in place of
// a leading "$HOME"; only a quoted value that is absolute after that substitution counts.
TEST(WorkFolder, UserDirsLineGivesTheDocumentsFolder)
{
    const std::string xdgFile = "# This file is written by xdg-user-dirs-update\n"
                                "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n"
                                "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n";
    // "$HOMEWORK" is a different variable, not "$HOME" followed by more, so it yields nothing, as
    // do a relative value, a commented line and a missing closing quote.
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> expected;
    } cases[] = {
        {"under $HOME", xdgFile, "/home/ученик/Документы"},
        {"absolute, final slash dropped", "XDG_DOCUMENTS_DIR=\"/srv/class/docs/\"\n", "/srv/class/docs"},
        {"$HOME itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/ученик"},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n", std::nullopt},
        {"missing", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
        {"relative", "XDG_DOCUMENTS_DIR=\"Документы\"\n", std::nullopt},
        {"another variable of $HOME's prefix", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"no closing quote", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDirsFolder(c.text, "XDG_DOCUMENTS_DIR", "/home/ученик"), c.expected);
    }
}

// The three arguments are the documents path from a variable, a config home and the home folder; a
// named folder is returned only if it exists on disk, else the home.
TEST(WorkFolder, DocumentsFolderOnlyWhenItExistsElseHome)
{
    TempDir home;
    const std::string documents = home / "Мои документы";
    const std::string configured = "XDG_DOCUMENTS_DIR=\"$HOME/Мои документы\"\n";
    const struct {
        const char* name;
        bool variableSet;
        bool userDirsWritten;
        bool folderMade;
        std::string expected;
    } cases[] = {
        {"the variable, folder there", true, false, true, documents},
        {"user-dirs.dirs, folder there", false, true, true, documents},
        {"the variable, folder missing", true, false, false, home.Path()},
        {"user-dirs.dirs, folder missing", false, true, false, home.Path()},
        {"neither", false, false, true, home.Path()},
    };
    // The "neither" case makes the folder yet still expects home: an existing folder named by no
    // source is not picked up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a bare home, so one case's folder or user-dirs.dirs cannot answer
        // for the next.
        std::filesystem::remove_all(documents);
        std::filesystem::remove_all(home / ".config");
        if (c.folderMade)
            std::filesystem::create_directories(documents);
        if (c.userDirsWritten)
            home.Write(".config/user-dirs.dirs", configured);
        // Home is passed with a final slash while the expected paths have none, so the result
        // drops it.
        const std::string homeWithSlash = home.Path() + "/";
        EXPECT_EQ(DocumentsFolderFor(c.variableSet ? documents.c_str() : nullptr, nullptr, homeWithSlash.c_str()),
            c.expected);
    }
    // user-dirs.dirs is read from XDG_CONFIG_HOME when that is set; no home: nothing.
    std::filesystem::create_directories(documents);
    home.Write("elsewhere/user-dirs.dirs", configured);
    // With a config home given, user-dirs.dirs is read from there instead of home/.config.
    EXPECT_EQ(DocumentsFolderFor(nullptr, (home / "elsewhere").c_str(), home.Path().c_str()), documents);
    // A missing or relative home gives "" even when the variable names an existing folder.
    EXPECT_EQ(DocumentsFolderFor(documents.c_str(), nullptr, nullptr), "");
    EXPECT_EQ(DocumentsFolderFor(documents.c_str(), nullptr, "relative"), "");
}

// The remembered folder is used, with exactly one final slash, only when it exists and is neither
// the program folder nor the settings folder nor inside it; otherwise the documents folder is
// used.
TEST(WorkFolder, NeverTheProgramOrTheSettingsFolder)
{
    TempDir root;
    for (const char* folder : {"program", "home/.config/tolvik-mini/class_key", "home/Документы", "home/Урок 1"})
        std::filesystem::create_directories(root / folder);
    ProgramPlaces places;
    // Program and settings folders carry a final slash, as the comparisons must match them with or
    // without one.
    places.AppDir = (root / "program") + "/";
    places.UserConfigDir = (root / "home/.config/tolvik-mini") + "/";
    places.DocumentsDir = root / "home/Документы";
    const std::string documents = places.DocumentsDir + "/";
    const struct {
        const char* name;
        std::string remembered;
        std::string expected;
    } cases[] = {
        {"the folder last worked in", root / "home/Урок 1", (root / "home/Урок 1") + "/"},
        {"with its final slash", (root / "home/Урок 1") + "/", (root / "home/Урок 1") + "/"},
        {"nothing worked in yet", "", documents},
        {"removed since", root / "home/Урок 2", documents},
        {"the program folder", root / "program", documents},
        {"the program folder with slashes", (root / "program") + "//", documents},
        {"the settings folder", root / "home/.config/tolvik-mini", documents},
        {"inside the settings folder", root / "home/.config/tolvik-mini/class_key", documents},
        {"the folder holding the settings folder", root / "home/.config", (root / "home/.config") + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderForNewDocument(c.remembered, places), c.expected);
    }
    // With no documents folder and nothing remembered there is no folder to offer.
    places.DocumentsDir.clear();
    EXPECT_EQ(FolderForNewDocument("", places), "");
}

// The folder is kept in a file under UserConfigDir; without that directory nothing is written and
// nothing is read back.
TEST(WorkFolder, RememberedFromOneStartToTheNext)
{
    TempDir root;
    ProgramPlaces places;
    EXPECT_EQ(RememberedFolder(places), ""); // no settings folder: nothing kept
    RememberFolder(places, "/home/u/Урок 1/");
    places.UserConfigDir = (root / "new/tolvik-mini") + "/";
    EXPECT_EQ(RememberedFolder(places), "");
    RememberFolder(places, "/home/u/Урок 1/");
    EXPECT_EQ(RememberedFolder(places), "/home/u/Урок 1/");
    // Making the missing settings folder also makes its parents and leaves it with owner-only
    // permissions (0700).
    EXPECT_EQ(std::filesystem::status(root / "new/tolvik-mini").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_all);
    // A settings folder that cannot be made: no error, nothing kept.
    root.Write("file", "");
    // A path through a regular file cannot be made a folder; RememberFolder must not fail loudly,
    // and the read gives "".
    places.UserConfigDir = (root / "file/tolvik-mini") + "/";
    RememberFolder(places, "/x/");
    EXPECT_EQ(RememberedFolder(places), "");
}

// Without a file argument the work folder is the documents folder wherever the program was
// started; the start folder is used only when no documents folder is known.
TEST(WorkFolder, StartWithoutAFileWorksInTheDocumentsFolder)
{
    TempDir root;
    std::filesystem::create_directories(root / "Документы");
    std::filesystem::create_directories(root / "program");
    const std::string exe = root / "program/tolvik-mini-exp";
    const struct {
        const char* name;
        std::string cwd;
        std::string documents;
        std::string expected;
    } cases[] = {
        {"started in the program folder", root / "program", root / "Документы", (root / "Документы") + "/"},
        {"started elsewhere", "/tmp", root / "Документы", (root / "Документы") + "/"},
        {"no documents folder known", "/tmp", "", "/tmp/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartupInput input{exe, {}, c.cwd};
        input.documentsDir = c.documents;
        const AppState state = PrepareAppState(input);
        EXPECT_EQ(state.WorkDir, c.expected);
        EXPECT_EQ(state.LastProgramFolder, "");
    }
    // The folder kept from the last start, when it still exists and is the pupil's.
    std::filesystem::create_directories(root / "Урок 2");
    const struct {
        const char* name;
        std::string kept; // the file's content
        std::string expected;
    } keptCases[] = {
        {"kept folder", (root / "Урок 2") + "\n", (root / "Урок 2") + "/"},
        {"kept folder removed since", (root / "Урок 3") + "\n", (root / "Документы") + "/"},
        {"kept folder is the program's", (root / "program") + "\n", (root / "Документы") + "/"},
        {"empty file", "", (root / "Документы") + "/"},
    };
    for (const auto& c : keptCases) {
        SCOPED_TRACE(c.name);
        // The kept folder is read from "last-folder" in the settings folder, up to its newline.
        root.Write("settings/last-folder", c.kept);
        // The positional fields are the executable, the file arguments, the start folder, the
        // settings folder and the documents folder.
        StartupInput input{exe, {}, "/tmp", (root / "settings") + "/", root / "Документы"};
        const AppState state = PrepareAppState(input);
        EXPECT_EQ(state.WorkDir, c.expected);
        // LastProgramFolder is set only when the kept folder itself became the work folder; a
        // fallback to documents leaves it empty.
        EXPECT_EQ(state.LastProgramFolder, c.expected == (root / "Урок 2") + "/" ? c.expected : "");
    }

    // A relative file argument is resolved against the start folder, so the work folder becomes
    // its own folder.
    StartupInput withFile{exe, {"Урок/Main.java"}, root / "home"};
    withFile.documentsDir = root / "Документы";
    const AppState state = PrepareAppState(withFile);
    EXPECT_EQ(state.WorkDir, (root / "home/Урок") + "/");
    EXPECT_EQ(state.LastProgramFolder, state.WorkDir); // the start file counts as opened
}

} // namespace
} // namespace tolvik
