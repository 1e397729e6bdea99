// The editor's own files outside the pupil's folders: the compile captures live only in a folder of the user's
// own, and none is left behind by an editor that ended, whether it was closed or ended by a logout's signal.
#include "foundation/file_queries.h"
#include "gui/gui_fixture.h"
#include "gui/started_program.h"
#include "running/compile_errors_view.h"
#include "support/run_tool.h"
#include "support/saving_tests.h"
#include "support/scoped_variable.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <sys/stat.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

// A process number nobody has now: that of a child that has ended.
pid_t EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Another user's "tolvik-mini" folder open to all, or a link in its place: the captures go to a folder of the
// editor's own instead, and nothing reaches the planted link's target.
TEST_F(MainWindowTest, CapturesNeverGoIntoAFolderAnotherUserControls)
{
    enum Planted { OtherUsersFolder, LinkToAnotherFolder };
    for (const Planted planted : {OtherUsersFolder, LinkToAnotherFolder}) {
        if (planted == OtherUsersFolder && !IsRoot())
            continue;
        SCOPED_TRACE(planted == OtherUsersFolder ? "another user's folder" : "a link");
        TempDir runtime;
        const fs::path shared = runtime / "tolvik-mini";
        const std::string victim = workDir.Write("Main.java", "pupil's program");
        if (planted == OtherUsersFolder) {
            fs::create_directory(shared);
            ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherGroup), 0);
            ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
        } else {
            fs::create_directory(runtime / "elsewhere");
            fs::create_directory_symlink(runtime / "elsewhere", shared);
        }
        const std::string planted_link = shared / ("javac-" + std::to_string(getpid()) + ".txt.part");
        fs::create_symlink(victim, planted_link);
        ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.Path());

        Start();
        const std::string capture = window->CompileErrors().CaptureFile();
        ASSERT_FALSE(capture.empty());
        EXPECT_EQ(capture.rfind(runtime.Path(), 0), std::string::npos) << capture;
        const std::string folder = fs::path(capture).parent_path();
        struct stat st;
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_symlink(planted_link)); // someone else's, left alone

        window->Destroy();
        wxTheApp->Yield(true);
        window = nullptr;
        EXPECT_FALSE(fs::exists(folder)); // this editor's own folder goes with it
        EXPECT_EQ(ReadFileBytes(victim), "pupil's program");
    }
}

// At start the captures of editors that no longer run go; at SIGTERM (a logout) the editor's own go too, and the
// signal still ends it as it would have.
TEST(OwnFilesOfTheRunningProgram, StaleCapturesGoAtStartAndOwnOnesAtALogoutSignal)
{
    TempDir runtime;
    TempDir folder;
    const fs::path captures = runtime / "tolvik-mini";
    fs::create_directory(captures);
    fs::permissions(captures, fs::perms::owner_all);
    const std::string ended = "javac-" + std::to_string(EndedProcessId());
    const std::string endedRun = "run-" + std::to_string(EndedProcessId());
    for (const std::string& name : {ended + ".txt", ended + ".txt.part", endedRun + ".txt", std::string("javac-1.txt"),
             std::string("run-1.txt"), std::string("notes.txt"), std::string("javac-x.txt")})
        runtime.Write("tolvik-mini/" + name, "text");

    StartedProgram program(folder.Path(), {{"XDG_RUNTIME_DIR", runtime.Path()}});
    ASSERT_TRUE(WaitFor([&] { return !fs::exists(captures / (ended + ".txt")); }, std::chrono::seconds(60)));
    EXPECT_FALSE(fs::exists(captures / (ended + ".txt.part")));
    EXPECT_FALSE(fs::exists(captures / (endedRun + ".txt")));
    // What a compile leaves while the editor runs, once its window is on the screen.
    ASSERT_NE(ShellOutput("timeout 60 xdotool search --sync --onlyvisible --pid " + std::to_string(program.Pid())), "");
    const std::string own = "javac-" + std::to_string(program.Pid());
    runtime.Write("tolvik-mini/" + own + ".txt", "capture");
    runtime.Write("tolvik-mini/" + own + ".txt.part", "capture");
    const std::string ownRun = "run-" + std::to_string(program.Pid());
    runtime.Write("tolvik-mini/" + ownRun + ".txt.part", "capture");

    const int status = program.EndWith(SIGTERM);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(fs::exists(captures / (own + ".txt")));
    EXPECT_FALSE(fs::exists(captures / (own + ".txt.part")));
    EXPECT_FALSE(fs::exists(captures / (ownRun + ".txt.part")));
    // Another running process's capture (process 1 always runs) and files that are no captures stay.
    for (const char* kept : {"javac-1.txt", "run-1.txt", "notes.txt", "javac-x.txt"})
        EXPECT_TRUE(fs::exists(captures / kept)) << kept;
}

} // namespace
} // namespace tolvik::testing
