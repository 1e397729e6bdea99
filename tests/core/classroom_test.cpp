// The class's hand-ins without a display: the settings line, the shared folder's rights, the hand-in's layout and
// info file, the teacher's reading of hostile hand-ins, the CSV and the kept results.
#include "classroom/class_table.h"
#include "classroom/classroom_settings.h"
#include "classroom/drop_folder_check.h"
#include "classroom/hand_in.h"
#include "classroom/sha256.h"
#include "classroom/task_hand_ins.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under /tmp and removes it, with everything inside, when the test
// ends.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/tolvik-classroom-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Some tests chmod the top folder, so the owner's rights are restored before removing it.
        // The error_code overloads report failures instead of throwing, so a failed cleanup never
        // throws out of the destructor.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Binary mode keeps the bytes exactly as given and replaces any existing file. If the file cannot
// be opened, nothing is written and no error is reported.
void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file as raw bytes. A path that cannot be opened yields an empty string.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inputs cover four cases: an empty input, a three-byte input, a 56-byte input whose padding
// spills into a second 64-byte block, and a million bytes that run through many blocks.
TEST(Sha256, KnownDigests)
{
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The message shows the input's size rather than the input, because the million-byte case
    // would flood the log.
    for (const auto& each : cases)
        EXPECT_EQ(Sha256Hex(each.input), each.digest) << each.input.size();
}

TEST(ClassroomSettings, TheHandInFolderLineIsReadAndReplacedKeepingTheOthers)
{
    // Comment lines are skipped and blanks around the value are trimmed, so "/srv/сдача " is read
    // without its trailing space.
    EXPECT_EQ(IniValue("# комментарий\nпапка_сдачи = /srv/сдача \nдругое=1\n", kHandInFolderKey), "/srv/сдача");
    // A key with no '=' and an empty text both read as an empty value.
    EXPECT_EQ(IniValue("папка_сдачи\n", kHandInFolderKey), "");
    EXPECT_EQ(IniValue("", kHandInFolderKey), "");
    // The first line with the key is replaced and any later duplicate is dropped. Other lines keep
    // their order, and the result ends with a line end.
    EXPECT_EQ(WithIniValue("а=1\nпапка_сдачи=/old\nпапка_сдачи=/again\n", kHandInFolderKey, "/new"),
        "а=1\nпапка_сдачи=/new\n");
    // A line end inside the value becomes a space, so the value cannot plant a second key. The
    // text's missing final line end is added before the replaced line.
    EXPECT_EQ(WithIniValue("а=1", kHandInFolderKey, "/x\ny=2"), "а=1\nпапка_сдачи=/x y=2\n");
}

// LoadHandInFolder prefers the user's file over the system one. SaveHandInFolder writes only the
// user's file and leaves the system file byte for byte as it was.
TEST(ClassroomSettings, TheUsersOwnFileComesBeforeTheTeachers)
{
    TempFolder temp;
    ProgramPlaces places;
    places.AppDir = temp.path() + "/program/";
    places.ProgramFolderShared = true;
    places.UserConfigDir = temp.path() + "/user/";
    places.SystemConfigDir = temp.path() + "/etc/";
    fs::create_directories(places.AppDir);
    fs::create_directories(places.SystemConfigDir);
    // With neither file present, the folder reads as empty.
    EXPECT_EQ(LoadHandInFolder(places), "");
    Write(places.SystemConfigDir + "classroom.ini", "папка_сдачи=/srv/class\n");
    EXPECT_EQ(LoadHandInFolder(places), "/srv/class");
    SaveHandInFolder(places, "/home/me/mine");
    EXPECT_EQ(LoadHandInFolder(places), "/home/me/mine");
    EXPECT_EQ(Read(places.SystemConfigDir + "classroom.ini"), "папка_сдачи=/srv/class\n");
    // The pupil's name is kept in the same places and reads as empty until it has been saved.
    EXPECT_EQ(LoadPupilName(places), "");
    SavePupilName(places, "Иванова Маша");
    EXPECT_EQ(LoadPupilName(places), "Иванова Маша");
}

// JudgeDropFolderMode works from the mode bits and the writability flag alone. For example, 01777
// lacks the setgid bit (one warning) and lets others list the folder (a second warning), which
// gives 2. Mode 0777 also lacks the sticky bit, which gives 3.
TEST(DropFolderCheck, TheMailboxRightsPassAndTheOthersAreWarnedOrRefused)
{
    const struct {
        mode_t mode;
        bool writable;
        bool usable;
        std::size_t warnings;
    } cases[] = {
        {S_IFDIR | 03733, true, true, 0}, // the mailbox: hand-ins get the teachers' group
        {S_IFDIR | 03730, true, true, 0},
        {S_IFDIR | 01733, true, true, 1}, // no setgid: a guessed name can be read
        {S_IFDIR | 01730, true, true, 1},
        {S_IFDIR | 03777, true, true, 1}, // others may list
        {S_IFDIR | 01777, true, true, 2},
        {S_IFDIR | 02733, true, true, 1}, // others may remove or rename
        {S_IFDIR | 0733, true, true, 2},
        {S_IFDIR | 0777, true, true, 3},
        {S_IFDIR | 0700, true, true, 0}, // the user's own folder
        {S_IFDIR | 03733, false, false, 0},
        {S_IFREG | 0644, true, false, 0},
    };
    // A folder is usable exactly when it has no refusal text. Folders that are not writable and
    // files that are not folders are refused but get no warnings.
    for (const auto& each : cases) {
        const DropFolderCheck check = JudgeDropFolderMode(each.mode, each.writable);
        EXPECT_EQ(check.usable, each.usable) << std::oct << each.mode;
        EXPECT_EQ(check.warnings.size(), each.warnings) << std::oct << each.mode;
        EXPECT_EQ(check.refusal.empty(), each.usable) << std::oct << each.mode;
    }
    // An empty path and a path that does not exist are both refused by the check that reads the
    // disk.
    EXPECT_FALSE(CheckDropFolder("").usable);
    EXPECT_FALSE(CheckDropFolder("/nonexistent/сдача").usable);
}

// Real folders: the modes a hand-in gets follow the setgid bit of the folder it is written into, and the check
// warns of the readable ones before anything is written.
TEST(HandIn, TheHandInsRightsFollowTheDropFoldersSetgidBit)
{
    const struct {
        mode_t dropMode;
        mode_t folderMode;
        mode_t fileMode;
        bool readWarning;
    } cases[] = {
        {03733, 0750, 0640, false},
        {03730, 0750, 0640, false},
        {02733, 0750, 0640, false},
        {01733, 0755, 0644, true},
        {01730, 0755, 0644, true},
        {0733, 0755, 0644, true},
    };
    // Each case sets the same mode on both the drop folder and the task folder. With the setgid
    // bit, the hand-in gets 0750 and 0640; without it, 0755 and 0644, and the check's text
    // contains "угадав имя".
    for (const auto& each : cases) {
        TempFolder temp;
        const std::string drop = temp.path() + "/сдача";
        fs::create_directories(drop);
        fs::create_directories(drop + "/Квадраты");
        ASSERT_EQ(chmod(drop.c_str(), each.dropMode), 0);
        ASSERT_EQ(chmod((drop + "/Квадраты").c_str(), each.dropMode), 0);
        const DropFolderCheck check = CheckDropFolder(drop, "Квадраты");
        const bool warned = WarningsLine(check).find("угадав имя") != std::string::npos;
        EXPECT_EQ(warned, each.readWarning) << std::oct << each.dropMode;
        // HandInModesFor derives readability from the mode alone, and the test checks it against
        // the warning the real folder produced.
        EXPECT_EQ(HandInModesFor(each.dropMode).readableByOthers, each.readWarning) << std::oct << each.dropMode;
        const HandInResult result
            = HandIn({drop, "Квадраты", "Маша", "pupil1", "pc-07", 1800000000, {{"Main.java", "class Main {}\n"}}});
        ASSERT_EQ(result.error, "") << std::oct << each.dropMode;
        const std::string folder = drop + "/Квадраты/" + result.folderName;
        struct stat info;
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, each.folderMode) << std::oct << each.dropMode;
        // The program file and the info file both get the hand-in's file mode.
        for (const char* name : {"Main.java", kHandInInfoName}) {
            ASSERT_EQ(stat((folder + "/" + name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, each.fileMode) << std::oct << each.dropMode << " " << name;
        }
    }
}

// Runs `what` in a child process as the ordinary user `uid` (and group `uid`) and says whether it returned true.
template <typename What> bool AsOrdinaryUser(uid_t uid, What what)
{
    // The child gives up its groups before setgid and setuid, because once setuid has run it no
    // longer has the right to change them.
    const pid_t child = fork();
    if (child == 0) {
        // Exit status 2 marks a failure to become the user. _exit skips the parent's exit handlers
        // and stream flushing, which the child inherited through fork.
        if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)
            _exit(2);
        _exit(what() ? 0 : 1);
    }
    int status = 0;
    // The result is true only if fork worked, the child was reaped, and it exited normally with
    // status 0. A signal or a nonzero status counts as false.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The mailbox as a school sets it up: root's (the teacher's) folder of the teachers' group, 3733. A pupil who is not
// root may not read it, yet hands in; another pupil can neither list the task nor read the work, even by its name.
TEST(HandIn, APupilHandsInToTheMailboxAndAnotherPupilCannotReadIt)
{
    // Only root can give folders to another group and switch to other users.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two ordinary pupils";
    constexpr uid_t kPupil = 65534, kOtherPupil = 65533;
    constexpr gid_t kTeachers = 4242;
    TempFolder temp;
    // mkdtemp makes the folder 0700, which would stop the pupils from even passing through it to
    // reach the drop folder.
    ASSERT_EQ(chmod(temp.path().c_str(), 0755), 0);
    const std::string drop = temp.path() + "/сдача";
    const std::string task = drop + "/Квадраты";
    for (const std::string& folder : {drop, task}) {
        // mkdir's mode is reduced by the umask and does not reliably set the special bits, so the
        // real rights come from chmod afterwards.
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chown(folder.c_str(), 0, kTeachers), 0);
        ASSERT_EQ(chmod(folder.c_str(), 03733), 0);
    }
    EXPECT_TRUE(AsOrdinaryUser(kPupil, [&] {
        const HandInResult result
            = HandIn({drop, "Квадраты", "Маша", "pupil1", "pc-07", 1800000000, {{"Main.java", "class Main {}\n"}}});
        if (!result.error.empty())
            std::fprintf(stderr, "%s\n", result.error.c_str());
        return result.error.empty();
    }));
    // Back in the parent, running as root, the task folder must hold exactly one hand-in.
    std::vector<std::string> handIns;
    for (const auto& entry : fs::directory_iterator(task))
        handIns.push_back(entry.path().string());
    ASSERT_EQ(handIns.size(), 1u);
    struct stat info;
    ASSERT_EQ(stat(handIns[0].c_str(), &info), 0);
    // The pupil owns the hand-in, but the setgid bit puts it in the teachers' group.
    EXPECT_EQ(info.st_uid, kPupil);
    EXPECT_EQ(info.st_gid, kTeachers);
    EXPECT_EQ(info.st_mode & 07777, 0750);
    const std::string program = handIns[0] + "/Main.java";
    // The other pupil must fail both to list the task folder (3733 gives others no read bit) and
    // to open the work by its exact path (0750 gives others nothing).
    EXPECT_TRUE(AsOrdinaryUser(kOtherPupil, [&] {
        DIR* listing = opendir(task.c_str());
        if (listing)
            closedir(listing);
        const int file = open(program.c_str(), O_RDONLY);
        if (file >= 0)
            close(file);
        return !listing && file < 0;
    }));
}

// A task's folder the pupil's hand-in has to make: warned of first, then made with the shared folder's rights.
TEST(HandIn, AMissingTaskFolderIsWarnedOfAndMadeLikeTheSharedFolder)
{
    TempFolder temp;
    const std::string drop = temp.path() + "/сдача";
    fs::create_directories(drop);
    ASSERT_EQ(chmod(drop.c_str(), 03733), 0);
    // The warning about the missing task folder appears only when the task is named. The check
    // without a task says nothing.
    EXPECT_NE(
        WarningsLine(CheckDropFolder(drop, "Квадраты")).find("Папки задания «Квадраты» ещё нет"), std::string::npos);
    EXPECT_EQ(WarningsLine(CheckDropFolder(drop)), "");
    // A fixed umask makes the test repeatable. Under 022 the group write bit would be stripped, so
    // the expected 03773 shows that HandIn sets the task folder's rights itself. The old mask is
    // restored so later tests are not affected.
    const mode_t oldMask = umask(022);
    const HandInResult result
        = HandIn({drop, "Квадраты", "Маша", "pupil1", "pc-07", 1800000000, {{"Main.java", "class Main {}\n"}}});
    umask(oldMask);
    ASSERT_EQ(result.error, "");
    struct stat info;
    ASSERT_EQ(stat((drop + "/Квадраты").c_str(), &info), 0);
    // The teachers' group may list it too: the teacher's table reads it through the group.
    EXPECT_EQ(info.st_mode & 07777, 03773u) << std::oct << (info.st_mode & 07777);
    ASSERT_EQ(stat((drop + "/Квадраты/" + result.folderName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0750u);
    // Once HandIn has made the task folder, the warning about it no longer appears.
    EXPECT_EQ(WarningsLine(CheckDropFolder(drop, "Квадраты")), "");
}

TEST(TaskHandIns, ATaskFolderAPupilMadeIsNamedAndStillRead)
{
    // The folder's owner as seen by the reader: the reader itself or root gives no warning, and
    // any other uid is named in the warning text.
    EXPECT_EQ(TaskFolderOwnerWarning(1000, 1000), "");
    EXPECT_EQ(TaskFolderOwnerWarning(0, 1000), "");
    EXPECT_EQ(TaskFolderOwnerWarning(12345, 1000).rfind("Папку задания создал ученик 12345: ", 0), 0u);
    if (geteuid() != 0)
        return; // giving a folder to another user needs root
    TempFolder temp;
    const std::string drop = temp.path() + "/сдача";
    fs::create_directories(drop);
    ASSERT_EQ(
        HandIn({drop, "Квадраты", "Маша", "pupil1", "pc-07", 1800000000, {{"Main.java", "class Main {}\n"}}}).error,
        "");
    EXPECT_EQ(ReadTaskFolder(drop, "Квадраты").ownerWarning, "");
    // Giving the task folder to another user must add the owner warning without stopping the
    // hand-in inside from being read as complete.
    ASSERT_EQ(chown((drop + "/Квадраты").c_str(), 65534, 65534), 0);
    const TaskListing listing = ReadTaskFolder(drop, "Квадраты");
    EXPECT_EQ(listing.ownerWarning.rfind("Папку задания создал ученик ", 0), 0u) << listing.ownerWarning;
    ASSERT_EQ(listing.found.size(), 1u);
    EXPECT_EQ(listing.found[0].state, HandInState::Complete);
}

// Worked example: in "../../etc" only the leading dot becomes '_' and every '/' becomes '_', which
// gives "_._.._etc". Blank names become "без_имени", and each invalid UTF-8 byte becomes '_'.
TEST(HandIn, NamesAreMadeSafeFolderNames)
{
    const struct {
        std::string text;
        std::string name;
    } cases[] = {
        {"Иванова Маша", "Иванова Маша"},
        {"../../etc", "_._.._etc"},
        {".hidden", "_hidden"},
        {"a/b\\c", "a_b_c"},
        {"tab\there\n", "tab_here_"},
        {"  ", "без_имени"},
        {"", "без_имени"},
        {"\xff\xfe", "__"},
        {std::string(100, 'x'), std::string(60, 'x')},
        {std::string(40, 'x') + "ЖЖЖЖЖЖЖЖЖЖЖЖ", std::string(40, 'x') + "ЖЖЖЖЖЖЖЖЖЖ"},
    };
    // The cap is 60 bytes, cut on a character boundary. 100 'x' keeps 60, and 40 'x' plus twelve
    // two-byte 'Ж' keeps ten of them (40 + 20 bytes).
    for (const auto& each : cases)
        EXPECT_EQ(SafeFolderName(each.text), each.name) << each.text;
}

TEST(HandIn, TheTaskIsTheFolderOrThePublicClass)
{
    // The folder holding the file names the task, unless that folder is one of the given roots
    // (with or without a trailing slash) or there is no folder. In those cases the class name is
    // used.
    EXPECT_EQ(TaskNameFor("/home/u/Квадраты/Main.java", "Main", {"/home/u"}), "Квадраты");
    EXPECT_EQ(TaskNameFor("/home/u/Main.java", "Main", {"/home/u/"}), "Main");
    EXPECT_EQ(TaskNameFor("/Main.java", "Main", {}), "Main");
}

TEST(HandIn, TheInfoFileRoundTripsAndRefusesForgedLines)
{
    // One file name contains a space, and its content is empty, to check that the name survives
    // the round trip.
    HandInInfo info{"Маша", "pupil1", "pc-07", "2026-12-18 10:15:42", "Квадраты",
        {{"Main.java", Sha256Hex("class Main {}")}, {"Util Two.java", Sha256Hex("")}}};
    const auto parsed = ParseHandInInfo(FormatHandInInfo(info));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->pupilName, "Маша");
    EXPECT_EQ(parsed->login, "pupil1");
    EXPECT_EQ(parsed->machine, "pc-07");
    EXPECT_EQ(parsed->time, info.time);
    EXPECT_EQ(parsed->files, info.files);
    // A line end in a name stays inside its line.
    info.pupilName = "Маша\nфайл=x ../../secret";
    // If the line end stayed in the name, it would add a third file line that points outside the
    // folder. The count stays at 2.
    EXPECT_EQ(ParseHandInInfo(FormatHandInInfo(info))->files.size(), 2u);
    // Refused texts: an empty text, a text that holds only a login, a digest that is not full
    // length, and a file path that leaves the folder.
    const char* refused[] = {"", "логин=x\n", "имя=a\nфайл=abc Main.java\n",
        "имя=a\nфайл=e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855 ../x\n"};
    for (const char* text : refused)
        EXPECT_FALSE(ParseHandInInfo(text)) << text;
}

// Each test gets a program folder holding two Java sources, a compiled class and an input file,
// along with an empty drop folder.
struct HandInFixture : ::testing::Test {
    TempFolder temp;
    std::string drop = temp.path() + "/сдача";
    std::string program = temp.path() + "/Квадраты";
    void SetUp() override
    {
        fs::create_directories(drop);
        fs::create_directories(program);
        Write(program + "/Main.java", "class Main {}\n");
        Write(program + "/Helper.java", "class Helper {}\n");
        Write(program + "/Main.class", "binary");
        Write(program + "/input.txt", "1 2");
    }
    HandInRequest Request(const std::string& name, std::time_t when)
    {
        // The files are collected starting from Main.java. Any collection error fails the current
        // test without aborting it.
        const ProgramFiles files = CollectProgramFiles(program + "/Main.java");
        EXPECT_EQ(files.error, "");
        return {drop, "Квадраты", name, "pupil1", "pc-07", when, files.files};
    }
};

TEST_F(HandInFixture, AHandInHoldsTheJavaFilesAndItsInfoAndNeverReplacesAnother)
{
    const HandInResult first = HandIn(Request("Маша", 1800000000));
    ASSERT_EQ(first.error, "");
    const std::string folder = drop + "/Квадраты/" + first.folderName;
    // The hand-in folder is named as the pupil's name, a dash, and the time as FolderTime writes
    // it.
    EXPECT_EQ(first.folderName, "Маша-" + FolderTime(1800000000));
    EXPECT_TRUE(fs::exists(folder + "/Main.java"));
    EXPECT_TRUE(fs::exists(folder + "/Helper.java"));
    // Only Java sources are handed in. The class file and the input file stay behind.
    EXPECT_FALSE(fs::exists(folder + "/Main.class"));
    EXPECT_FALSE(fs::exists(folder + "/input.txt"));
    const auto info = ParseHandInInfo(Read(folder + "/" + kHandInInfoName));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->files.size(), 2u);
    EXPECT_EQ(info->files[0].first, "Main.java");
    EXPECT_EQ(info->files[0].second, Sha256Hex("class Main {}\n"));
    // The same second again: a second folder, the first untouched.
    const HandInResult second = HandIn(Request("Маша", 1800000000));
    ASSERT_EQ(second.error, "");
    // A hand-in made in the same second gets a different folder, so the first one is never
    // overwritten.
    EXPECT_NE(second.folderName, first.folderName);
    EXPECT_EQ(ListTasks(drop), std::vector<std::string>{"Квадраты"});
    for (const auto& entry : fs::directory_iterator(drop + "/Квадраты"))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary folder was left";
}

TEST_F(HandInFixture, APlantedLinkIsNeverFollowedAndAFailureLeavesNothing)
{
    fs::create_directories(temp.path() + "/secret");
    // The task folder is replaced by a link into another folder, and HandIn must refuse with a
    // word about the link.
    fs::create_directory_symlink(temp.path() + "/secret", drop + "/Квадраты");
    const HandInResult result = HandIn(Request("Маша", 1800000000));
    EXPECT_NE(result.error.find("ссылка"), std::string::npos) << result.error;
    EXPECT_TRUE(fs::is_empty(temp.path() + "/secret"));
    fs::remove(drop + "/Квадраты");
    // Root ignores permission bits, so the read-only drop folder can refuse only an ordinary user.
    if (geteuid() != 0) {
        chmod(drop.c_str(), 0500);
        EXPECT_NE(HandIn(Request("Маша", 1800000000)).error, "");
        // Write rights are restored so the fixture's folder can still be cleaned up.
        chmod(drop.c_str(), 0700);
    }
    const HandInRequest missing{temp.path() + "/нет", "Квадраты", "Маша", "u", "m", 1, {}};
    // A drop folder that does not exist gives an error containing "недоступна".
    EXPECT_NE(HandIn(missing).error.find("недоступна"), std::string::npos);
}

TEST_F(HandInFixture, TheTeacherSeesEveryHostileHandInInItsRowWithAWord)
{
    ASSERT_EQ(HandIn(Request("Маша", 1800000000)).error, "");
    const HandInResult later = HandIn(Request("Маша", 1800000100));
    ASSERT_EQ(later.error, "");
    ASSERT_EQ(HandIn(Request("Петя", 1800000050)).error, "");
    const std::string task = drop + "/Квадраты/";
    fs::create_directory_symlink(temp.path(), task + "link");
    fs::create_directory(task + ".сдаётся-Коля-2026-1");
    fs::create_directory(task + "no-info");
    Write(task + "no-info/Main.java", "x");
    fs::create_directory(task + "many");
    // 150 empty sources are enough to be judged TooManyFiles.
    for (int i = 0; i < 150; ++i)
        Write(task + "many/" + std::to_string(i) + ".java", "");
    // A changed file after the hand-in.
    ASSERT_EQ(HandIn(Request("Вова", 1800000000)).error, "");
    // The source is rewritten after the hand-in, so its digest no longer matches the info file.
    Write(task + "Вова-" + FolderTime(1800000000) + "/Main.java", "class Main { /* changed */ }\n");
    // A file too large (sparse: no disk taken).
    ASSERT_EQ(HandIn(Request("Гена", 1800000000)).error, "");
    // At 1 GiB the file is over the size limit, yet it takes no disk space because it is sparse.
    fs::resize_file(task + "Гена-" + FolderTime(1800000000) + "/Helper.java", 1ull << 30);
    // A listed file swapped for a link.
    ASSERT_EQ(HandIn(Request("Дима", 1800000000)).error, "");
    const std::string dima = task + "Дима-" + FolderTime(1800000000);
    fs::remove(dima + "/Helper.java");
    Write(temp.path() + "/teacher-secret", "secret");
    fs::create_symlink(temp.path() + "/teacher-secret", dima + "/Helper.java");

    // Every hostile entry must still get exactly one row instead of breaking the listing.
    const TaskListing listing = ReadTaskFolder(drop, "Квадраты");
    ASSERT_EQ(listing.error, "");
    const auto rows = LatestPerPupil(listing.found);
    std::map<std::string, HandInState> states;
    for (const auto& row : rows)
        states[row.info.pupilName.empty() ? row.folderName : row.info.pupilName] = row.state;
    const std::map<std::string, HandInState> expected = {
        {"Маша", HandInState::Complete},
        {"Петя", HandInState::Complete},
        {"Вова", HandInState::Changed},
        {"Гена", HandInState::FileTooLarge},
        {"Дима", HandInState::Link},
        {"link", HandInState::Link},
        {".сдаётся-Коля-2026-1", HandInState::HalfWritten},
        {"no-info", HandInState::NoInfo},
        {"many", HandInState::TooManyFiles},
    };
    EXPECT_EQ(states, expected);
    for (const auto& row : rows) {
        if (row.info.pupilName == "Маша") {
            // Маша handed in at two times. LatestPerPupil keeps the one at 1800000100 rather than
            // the one at 1800000000.
            EXPECT_EQ(row.folderName, later.folderName) << "the latest hand-in is the one checked";
        }
    }
}

TEST(ClassTable, AClaimedNameIsShownBesideWhoOwnsTheHandIn)
{
    HandInFound found;
    found.folderName = "Маша-1";
    found.state = HandInState::Complete;
    found.info.pupilName = "Маша";
    found.info.login = "pupil1";
    found.info.machine = "pc-07";
    const struct {
        const char* owner;
        const char* who;
    } cases[] = {
        {"pupil1", "pupil1@pc-07"},
        {"teacher", "pupil1@pc-07"}, // a share that writes as the teacher says nothing of the owner
        {"pupil2", "pupil1@pc-07 (владелец: pupil2)"},
    };
    // The owner is added in brackets only when it differs from the claimed login and is not the
    // reading teacher's own login.
    for (const auto& each : cases) {
        found.ownerLogin = each.owner;
        EXPECT_EQ(RowFor(found, "teacher").who, each.who) << each.owner;
    }
    EXPECT_EQ(RowFor(found, "teacher").state, "Сдана");
    // Another hand-in gives another fingerprint: "Проверить новые" checks it.
    HandInFound other = found;
    other.folderName = "Маша-2";
    // A different folder name alone is enough to change the fingerprint.
    EXPECT_NE(RowFor(found, "teacher").fingerprint, RowFor(other, "teacher").fingerprint);
}

TEST(ClassTable, VerdictCellsAreTonedGreenRedOrNotJudged)
{
    // A verdict that is still pending stays plain, a passed one is green, every kind of failure is
    // red, and runs that gave no judgement are NotJudged.
    const std::pair<Verdict, CellTone> cases[] = {
        {Verdict::Waiting, CellTone::Plain},
        {Verdict::Running, CellTone::Plain},
        {Verdict::Accepted, CellTone::Passed},
        {Verdict::WrongAnswer, CellTone::Failed},
        {Verdict::TimeLimit, CellTone::Failed},
        {Verdict::RunTimeError, CellTone::Failed},
        {Verdict::CompileError, CellTone::Failed},
        {Verdict::NoAnswer, CellTone::NotJudged},
        {Verdict::NotRun, CellTone::NotJudged},
        {Verdict::Stopped, CellTone::NotJudged},
    };
    for (const auto& [verdict, tone] : cases)
        EXPECT_EQ(VerdictTone(verdict), tone) << static_cast<int>(verdict);
}

TEST(ClassTable, ACellSaysTheAnswersAndTheFirstDifference)
{
    // The header gives the name, the test and the verdict. Input, expected output and actual
    // output each follow as a titled block, then the first differing line.
    const std::string text = CellDetails(
        {"Маша", "2", "Неверный ответ", "12\n", "144\n", "24\n", "Строка 1: ожидалось «144», получено «24»", ""});
    EXPECT_EQ(text,
        "Маша, тест 2: Неверный ответ\n\nВход:\n12\n\n\nОжидалось:\n144\n\n\nПолучено:\n24\n\n\n"
        "Строка 1: ожидалось «144», получено «24»\n");
}

TEST(ClassTable, CsvFieldsAreQuotedAndNeverFormulas)
{
    // A field is quoted when it holds ';', '"' or a line end, with inner quotes doubled. A leading
    // '=', '+', '-' or '@' gets a "'" so spreadsheets read the field as text and not as a formula.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Маша", "Маша"},
        {"a;b", "\"a;b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nend", "\"line\nend\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@x", "'@x"},
        {"", ""},
    };
    for (const auto& each : cases)
        EXPECT_EQ(CsvField(each.text), each.field) << each.text;
}

TEST(ClassTable, TheCsvHasItsMarkColumnsAndOneLinePerPupil)
{
    PupilRow masha;
    masha.name = "Маша";
    masha.who = "pupil1@pc-07";
    masha.time = "2026-12-18 10:15:42";
    masha.state = "Проверена";
    masha.verdicts = {Verdict::Accepted, Verdict::WrongAnswer};
    PupilRow petya;
    petya.name = "Петя";
    petya.state = "Ошибка компиляции";
    petya.compileError = "Main.java:1: error; ';' expected";
    // The output starts with a UTF-8 byte order mark, uses ';' as the separator and ends every
    // line with CRLF. Петя was never run, so his counts and verdict cells stay empty, and his
    // error is quoted because it contains ';'.
    const std::string csv = TableCsv({"1", "2"}, {masha, petya}, 2);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv,
        "\xEF\xBB\xBF"
        "Ученик;Логин и компьютер;Сдано;Состояние;Пройдено;Всего;Тест 1;Тест 2;Ошибка компиляции\r\n"
        "Маша;pupil1@pc-07;2026-12-18 10:15:42;Проверена;1;2;Верно;Неверный ответ;\r\n"
        "Петя;;;Ошибка компиляции;;;;;\"Main.java:1: error; ';' expected\"\r\n");
}

TEST(ClassTable, KeptResultsRoundTripAndRefuseForeignText)
{
    SavedResults saved;
    // A tab in a test name, a line end in a key, and a backslash plus a line end in an error all
    // have to survive the round trip.
    saved.testNames = {"1", "с\tтаб"};
    PupilRow row;
    row.key = "Маша\npupil1";
    row.name = "Маша";
    row.compileError = "a\\b\nc";
    row.fingerprint = "abc";
    row.verdicts = {Verdict::Accepted, Verdict::TimeLimit};
    // An empty row must come back with no verdicts.
    saved.rows = {row, PupilRow{}};
    const auto parsed = ParseResults(FormatResults(saved));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->testNames, saved.testNames);
    ASSERT_EQ(parsed->rows.size(), 2u);
    EXPECT_EQ(parsed->rows[0].key, row.key);
    EXPECT_EQ(parsed->rows[0].compileError, row.compileError);
    EXPECT_EQ(parsed->rows[0].verdicts, row.verdicts);
    EXPECT_TRUE(parsed->rows[1].verdicts.empty());
    // Empty text, text that does not look like kept results, and kept results with an extra line
    // after them are all refused.
    EXPECT_FALSE(ParseResults(""));
    EXPECT_FALSE(ParseResults("something else\n"));
    EXPECT_FALSE(ParseResults(FormatResults(saved) + "ученик\tx\n"));
    // The ".tests" suffix becomes ".сдачи", and the task is appended as a safe folder name. For
    // example, "../x" becomes "_._x", as SafeFolderName would make it.
    EXPECT_EQ(ResultsFolderFor("/t/Sq.tests", "Квадраты"), "/t/Sq.сдачи/Квадраты/");
    EXPECT_EQ(ResultsFolderFor("/t/Sq.tests/", "../x"), "/t/Sq.сдачи/_._x/");
}

} // namespace
} // namespace tolvik
