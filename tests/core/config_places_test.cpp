// Where the program's own files are read and written: beside a portable program, or in the user's folder when the
// program folder is an installed, read-only one.
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "settings/app_state.h"
#include "settings/config_places.h"
#include "support/temp_dir.h"

#include <cstring>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::TempDir;

TEST(ConfigPlaces, UserFolderFromTheEnvironment)
{
    const struct {
        const char* xdgConfigHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/srv/cfg", "/home/pupil", "/srv/cfg/tolvik-mini/"},
        {"/srv/cfg/", "/home/pupil", "/srv/cfg/tolvik-mini/"},
        {nullptr, "/home/pupil", "/home/pupil/.config/tolvik-mini/"},
        {"", "/home/pupil", "/home/pupil/.config/tolvik-mini/"},
        // A relative XDG_CONFIG_HOME is not to be used: it would depend on the current folder.
        {"cfg", "/home/pupil", "/home/pupil/.config/tolvik-mini/"},
        {nullptr, "/", "/.config/tolvik-mini/"},
        {"/", "/home/pupil", "/tolvik-mini/"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"cfg", "home", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.xdgConfigHome ? c.xdgConfigHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserConfigDirFor(c.xdgConfigHome, c.home), c.expected);
    }
}

// An ordinary account for the tests run as root (root may write everywhere, so it cannot see a read-only program
// folder); a number no real account on a test machine is expected to have.
constexpr uid_t kPupil = 4331;

bool IsRoot()
{
    return ::geteuid() == 0;
}

// A program folder with the teacher's files, and a home folder for the user's own copies.
class ConfigPlacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pupil must be able to reach both folders.
        ::chmod(base_.Path().c_str(), 0755);
        base_.Write("program/jdk.ini", "teacher\n");
        base_.Write("program/class_key/String.ini", "length()\n");
        base_.Write("program/class_key/Math.ini", "abs()\n");
        std::filesystem::create_directories(base_ / "home");
        state_.AppDir = base_ / "program/";
        state_.PathDelim = "/";
        state_.UserConfigDir = base_ / "home/.config/tolvik-mini/";
    }

    void TearDown() override { ProtectProgramFolder(false); }

    // Makes the program folder what an installed program has: one the user may read but not change.
    void ProtectProgramFolder(bool on)
    {
        const auto mode = on ? 0555 : 0755;
        ::chmod((base_ / "program/class_key").c_str(), mode);
        ::chmod((base_ / "program").c_str(), mode);
        if (IsRoot() && on)
            ::chown((base_ / "home").c_str(), kPupil, kPupil);
    }

    // Runs `probe` as a user who may not write the program folder; gives its lines "name=value".
    std::map<std::string, std::string> AsPupil(const std::function<std::string()>& probe)
    {
        ProtectProgramFolder(true);
        int channel[2];
        EXPECT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            std::string report;
            if (IsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(kPupil) != 0 || ::setuid(kPupil) != 0)) {
                report = std::string("error=cannot become the pupil: ") + std::strerror(errno) + "\n";
            } else {
                try {
                    report = probe();
                } catch (const std::exception& error) {
                    report = std::string("error=") + error.what() + "\n";
                }
            }
            const ssize_t ignored = ::write(channel[1], report.data(), report.size());
            (void)ignored;
            ::_exit(0);
        }
        ::close(channel[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::map<std::string, std::string> result;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            result[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return result;
    }

    TempDir base_;
    AppState state_;
};

TEST_F(ConfigPlacesTest, PortableProgramFolderIsReadAndWrittenAsAlways)
{
    // Even a copy in the user's folder (left by an installed program on the same account) is not read: a portable
    // program reads where it writes, so what it saved is what it finds at its next start.
    base_.Write("home/.config/tolvik-mini/jdk.ini", "from the installed program\n");
    for (const std::string name : {"jdk.ini", "first.java", "class_key/String.ini", "class_key/New.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ConfigFileToRead(state_, name), state_.AppDir + name);
        EXPECT_EQ(ConfigFileToWrite(state_, name), state_.AppDir + name);
    }
    EXPECT_FALSE(DirectoryExists(state_.UserConfigDir + "class_key"));
}

TEST_F(ConfigPlacesTest, ReadOnlyProgramFolderSendsChangesToTheUserFolder)
{
    const AppState state = state_;
    const auto seen = AsPupil([state] {
        std::ostringstream out;
        out << "read jdk.ini before=" << ConfigFileToRead(state, "jdk.ini") << "\n";
        const std::string settings = ConfigFileToWrite(state, "jdk.ini");
        out << "write jdk.ini=" << settings << "\n";
        WriteFileSafely(settings, "pupil\n");
        out << "read jdk.ini after=" << ConfigFileToRead(state, "jdk.ini") << "\n";
        const std::string words = ConfigFileToWrite(state, "class_key/String.ini");
        out << "write String.ini=" << words << "\n";
        WriteFileSafely(words, "length()\ncharAt()\n");
        out << "read String.ini=" << ConfigFileToRead(state, "class_key/String.ini") << "\n";
        out << "read Math.ini=" << ConfigFileToRead(state, "class_key/Math.ini") << "\n";
        out << "read first.java=" << ConfigFileToRead(state, "first.java") << "\n";
        out << "write first.java=" << ConfigFileToWrite(state, "first.java") << "\n";
        return out.str();
    });
    const std::string program = state_.AppDir;
    const std::string user = state_.UserConfigDir;
    const std::map<std::string, std::string> expected = {
        {"read jdk.ini before", program + "jdk.ini"},
        {"write jdk.ini", user + "jdk.ini"},
        {"read jdk.ini after", user + "jdk.ini"},
        {"write String.ini", user + "class_key/String.ini"},
        {"read String.ini", user + "class_key/String.ini"},
        {"read Math.ini", program + "class_key/Math.ini"},
        {"read first.java", program + "first.java"},
        {"write first.java", user + "first.java"},
    };
    EXPECT_EQ(seen, expected);
    // The teacher's files are as they were, and nothing was added beside them.
    EXPECT_EQ(base_.Read("program/jdk.ini"), "teacher\n");
    EXPECT_EQ(base_.Read("program/class_key/String.ini"), "length()\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base_ / "program"), {}), 2);
    EXPECT_EQ(base_.Read("home/.config/tolvik-mini/class_key/String.ini"), "length()\ncharAt()\n");
}

TEST_F(ConfigPlacesTest, InstalledProgramReadsTheUserThenTheSystemThenTheProgramFolder)
{
    // The teacher's class-wide defaults in the system folder (/etc/tolvik-mini on a classroom machine).
    base_.Write("etc/jdk.ini", "class default\n");
    base_.Write("etc/class_key/String.ini", "length()\nisEmpty()\n");
    base_.Write("etc/first.java", "public class first {}\n");
    base_.Write("home/.config/tolvik-mini/jdk.ini", "pupil\n");
    // The pupil's own folders are the pupil's (the test may run as root, who wrote them).
    if (IsRoot()) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(base_ / "home"))
            ::lchown(entry.path().c_str(), kPupil, kPupil);
    }
    state_.SystemConfigDir = base_ / "etc/";
    const std::string program = state_.AppDir;
    const std::string system = state_.SystemConfigDir;
    const std::string user = state_.UserConfigDir;
    const struct {
        std::string name;
        std::string read;
    } cases[] = {
        {"jdk.ini", user + "jdk.ini"}, // in all three
        {"class_key/String.ini", system + "class_key/String.ini"}, // in the system and the program folder
        {"first.java", system + "first.java"}, // in the system folder only
        {"class_key/Math.ini", program + "class_key/Math.ini"}, // in the program folder only
        {"javac_errors.txt", program + "javac_errors.txt"}, // nowhere
    };
    const AppState state = state_;
    const auto seen = AsPupil([state, &cases] {
        std::ostringstream out;
        for (const auto& c : cases)
            out << c.name << "=" << ConfigFileToRead(state, c.name) << "\n";
        out << "write=" << ConfigFileToWrite(state, "class_key/String.ini") << "\n";
        return out.str();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(seen.count(c.name), 1u) << (seen.count("error") ? seen.at("error") : "");
        EXPECT_EQ(seen.at(c.name), c.read);
    }
    // A change of a class-wide list is the pupil's own copy; the system folder is only read.
    EXPECT_EQ(seen.at("write"), user + "class_key/String.ini");
    EXPECT_EQ(base_.Read("etc/class_key/String.ini"), "length()\nisEmpty()\n");
}

TEST_F(ConfigPlacesTest, PortableProgramFolderDoesNotReadTheSystemFolder)
{
    // A copy its user may write (the build folder, a USB stick) reads where it writes, even on a machine with the
    // package's defaults installed.
    base_.Write("etc/jdk.ini", "class default\n");
    base_.Write("etc/first.java", "public class first {}\n");
    state_.SystemConfigDir = base_ / "etc/";
    for (const std::string name : {"jdk.ini", "first.java"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ConfigFileToRead(state_, name), state_.AppDir + name);
        EXPECT_EQ(ConfigFileToWrite(state_, name), state_.AppDir + name);
    }
}

TEST_F(ConfigPlacesTest, InstalledProgramFolderIsNotWrittenEvenWhenItMayBe)
{
    // Root may write the installed program folder; its settings still go to root's own folder, and the files
    // beside the program stay what the package delivered.
    base_.Write("etc/class_key/String.ini", "length()\nisEmpty()\n");
    state_.SystemConfigDir = base_ / "etc/";
    state_.ProgramFolderShared = true;
    EXPECT_FALSE(ProgramFolderTakes(state_, "jdk.ini"));
    EXPECT_EQ(ConfigFileToWrite(state_, "jdk.ini"), state_.UserConfigDir + "jdk.ini");
    EXPECT_EQ(ConfigFileToRead(state_, "jdk.ini"), state_.AppDir + "jdk.ini");
    EXPECT_EQ(ConfigFileToRead(state_, "class_key/String.ini"), state_.SystemConfigDir + "class_key/String.ini");
    EXPECT_TRUE(IsInstalledProgramFolder("/usr/lib/tolvik-mini/"));
    EXPECT_FALSE(IsInstalledProgramFolder("/usr/lib/tolvik-mini/build/stage/"));
    EXPECT_FALSE(IsInstalledProgramFolder(state_.AppDir));
}

TEST_F(ConfigPlacesTest, WithoutAUserFolderTheProgramFolderIsUsed)
{
    state_.UserConfigDir.clear();
    const AppState state = state_;
    const auto seen = AsPupil([state] {
        return "read=" + ConfigFileToRead(state, "jdk.ini") + "\nwrite=" + ConfigFileToWrite(state, "jdk.ini") + "\n";
    });
    const std::map<std::string, std::string> expected
        = {{"read", state_.AppDir + "jdk.ini"}, {"write", state_.AppDir + "jdk.ini"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ConfigPlacesTest, UserFolderThatCannotBeMadeIsReportedInRussian)
{
    // A home folder the user may not write: the save cannot go anywhere, and the user is told what to check.
    state_.UserConfigDir = base_ / "locked/.config/tolvik-mini/";
    std::filesystem::create_directories(base_ / "locked");
    ::chmod((base_ / "locked").c_str(), 0555);
    const AppState state = state_;
    const auto seen = AsPupil([state] { return "write=" + ConfigFileToWrite(state, "jdk.ini") + "\n"; });
    ::chmod((base_ / "locked").c_str(), 0755);
    ASSERT_EQ(seen.count("error"), 1u);
    EXPECT_NE(seen.at("error").find("Не удалось создать папку настроек"), std::string::npos) << seen.at("error");
}

} // namespace
} // namespace tolvik
