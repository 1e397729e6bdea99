// The editor's decisions about its warm compile service, on made-up times: when it starts and restarts, when the
// editor gives up on it, whether a compile goes through it or through the cold javac, and which texts the check
// while typing sends when.
#include "compiling/service_life.h"
#include "compiling/service_start.h"
#include "compiling/typing_check_rules.h"
#include "running/compile_tool.h"
#include "running/scripts.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using namespace std::chrono_literals;
using Clock = ServiceLife::Clock;

// The Java the life is handed in most tests; here it is only compared and passed on, never run. An
// empty path in its place stands for no Java, which keeps the service off.
const std::string kJava = "/usr/lib/jvm/java-17-openjdk-amd64/bin/java";

// Each case gets a fresh life, which waits until the first paint. The settings at that moment
// decide the outcome: switched on with a Java gives Start and Starting. Switched off, or with no
// Java, gives None and Off. Even after a Start the life is not ready, since neither Started nor
// Ready has been reported.
TEST(CompileServiceLife, StartsOnlyAfterTheFirstPaintAndWhenSwitchedOnWithAJava)
{
    // The settings given at the first paint, with the action and the state the life must answer
    // with.
    struct Case {
        bool switchedOn;
        std::string java;
        ServiceAction action;
        ServiceState state;
    };
    for (const Case& c : {Case{true, kJava, ServiceAction::Start, ServiceState::Starting},
             Case{false, kJava, ServiceAction::None, ServiceState::Off},
             Case{true, "", ServiceAction::None, ServiceState::Off}}) {
        ServiceLife life;
        EXPECT_EQ(life.State(), ServiceState::Waiting);
        // Settings saved before the first paint start nothing yet.
        EXPECT_EQ(life.SettingsChanged(c.switchedOn, c.java), ServiceAction::None);
        // The switch and the Java are streamed so that a failure names its case.
        EXPECT_EQ(life.FirstPaintDone(c.switchedOn, c.java), c.action) << c.switchedOn << " " << c.java;
        EXPECT_EQ(life.State(), c.state);
        EXPECT_FALSE(life.IsReady());
    }
}

// Ready counts only after both reports, in order: Started for the process and Ready for its warm
// answer.
TEST(CompileServiceLife, CompilesGoThroughItOnlyOnceItIsWarm)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    life.Started();
    EXPECT_FALSE(life.IsReady());
    life.Ready();
    EXPECT_TRUE(life.IsReady());
}

// Died takes the moment of death, so the one-minute window is tested on made-up times. Deaths at 0
// s and 10 s each give Start. The third, at 20 s, is the third inside 60 s, so the answer is None
// and the state is GaveUp.
TEST(CompileServiceLife, ADeadServiceIsRestartedUntilThreeDeathsInAMinute)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    life.Started();
    life.Ready();
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(life.Died(start), ServiceAction::Start);
    // A death clears readiness; compiles go to the cold javac until a new Ready.
    EXPECT_FALSE(life.IsReady());
    life.Started();
    EXPECT_EQ(life.Died(start + 10s), ServiceAction::Start);
    life.Started();
    EXPECT_EQ(life.Died(start + 20s), ServiceAction::None);
    EXPECT_EQ(life.State(), ServiceState::GaveUp);
}

// Death k comes at k × 31 s, so deaths fall at 0, 31, 62 s and so on. Any three consecutive deaths
// span 62 s, more than a minute. None of the ten deaths therefore reaches the limit, and each gets
// Start.
TEST(CompileServiceLife, DeathsFurtherApartThanAMinuteNeverMakeItGiveUp)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    const Clock::time_point start = Clock::now();
    for (int death = 0; death < 10; ++death) {
        life.Started();
        life.Ready();
        EXPECT_EQ(life.Died(start + death * 31s), ServiceAction::Start) << death;
    }
}

// Unavailable marks a service that reported it cannot work. Its later death restarts nothing, and
// the state stays Unavailable. Saving the same Java changes nothing; only a different Java path
// gives Start.
TEST(CompileServiceLife, AServiceThatSaysItCannotWorkIsNotRestartedUntilTheJdkChanges)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    life.Started();
    life.Unavailable();
    EXPECT_EQ(life.Died(Clock::now()), ServiceAction::None);
    EXPECT_EQ(life.State(), ServiceState::Unavailable);
    EXPECT_EQ(life.SettingsChanged(true, kJava), ServiceAction::None);
    EXPECT_EQ(life.SettingsChanged(true, "/opt/jdk-21/bin/java"), ServiceAction::Start);
}

// The same settings give None. A new Java while running gives Restart, and Java() reports the new
// path at once. Switching off gives Stop, Off and not ready. The death of the stopped process is
// not counted, and switching on again gives Start.
TEST(CompileServiceLife, TheSettingsSwitchAndTheJdkStopOrRestartIt)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    life.Started();
    life.Ready();
    EXPECT_EQ(life.SettingsChanged(true, kJava), ServiceAction::None);
    EXPECT_EQ(life.SettingsChanged(true, "/opt/jdk-21/bin/java"), ServiceAction::Restart);
    EXPECT_EQ(life.Java(), "/opt/jdk-21/bin/java");
    life.Started();
    life.Ready();
    EXPECT_EQ(life.SettingsChanged(false, "/opt/jdk-21/bin/java"), ServiceAction::Stop);
    EXPECT_EQ(life.State(), ServiceState::Off);
    EXPECT_FALSE(life.IsReady());
    // The process the keeper ended is no death.
    EXPECT_EQ(life.Died(Clock::now()), ServiceAction::None);
    EXPECT_EQ(life.SettingsChanged(true, "/opt/jdk-21/bin/java"), ServiceAction::Start);
}

// Three deaths one second apart reach GaveUp. Switching off has nothing running to stop, so it
// answers None. Switching on again gives Start even though the life had given up.
TEST(CompileServiceLife, SwitchingItOnAgainForgetsTheDeathsThatMadeItGiveUp)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    const Clock::time_point start = Clock::now();
    for (int death = 0; death < 3; ++death) {
        life.Started();
        // Died's answer is ignored here; only the state after the third death matters.
        life.Died(start + death * 1s);
    }
    // ASSERT stops the test if GaveUp was not reached, since the switch steps below would then
    // test something else.
    ASSERT_EQ(life.State(), ServiceState::GaveUp);
    EXPECT_EQ(life.SettingsChanged(false, kJava), ServiceAction::None);
    EXPECT_EQ(life.SettingsChanged(true, kJava), ServiceAction::Start);
}

// A ready service that hangs gives Restart and is no longer ready. A second Hangs, with no Started
// reported since, finds nothing running and answers None.
TEST(CompileServiceLife, AHangingServiceIsEndedAndReplaced)
{
    ServiceLife life;
    life.FirstPaintDone(true, kJava);
    life.Started();
    life.Ready();
    EXPECT_EQ(life.Hangs(Clock::now()), ServiceAction::Restart);
    EXPECT_FALSE(life.IsReady());
    // Nothing runs: nothing hangs.
    EXPECT_EQ(life.Hangs(Clock::now()), ServiceAction::None);
}

// The exact word list is compared, so any change to the priority or the JVM flags must be made
// here too. The words run from nice -n 10 through the Java and its flags to -jar and the socket.
TEST(CompileServiceStart, TheCommandRunsTheJarAtLowPriorityWithASmallJvm)
{
    const auto command = ServiceCommand(kJava, "/opt/tolvik/helpers/compile-service.jar", "/run/user/1000/s.sock");
    const std::vector<std::string> expected{"nice", "-n", "10", kJava, "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC",
        "-Xmx128m", "-Xshare:auto", "-jar", "/opt/tolvik/helpers/compile-service.jar", "--socket",
        "/run/user/1000/s.sock"};
    EXPECT_EQ(command, expected);
}

// The name is the folder, then "compile-", the editor's number and ".sock"; a third argument n
// adds "-n" before ".sock".
TEST(CompileServiceStart, TheSocketIsNamedForTheEditorAndFitsAnAddress)
{
    EXPECT_EQ(ServiceSocketIn("/run/user/1000/tolvik-mini/", 4242), "/run/user/1000/tolvik-mini/compile-4242.sock");
    // A service started again never shares the name of the one before, which removes its socket as it ends.
    EXPECT_EQ(
        ServiceSocketIn("/run/user/1000/tolvik-mini/", 4242, 2), "/run/user/1000/tolvik-mini/compile-4242-2.sock");
    // The folder is 122 bytes, and with "compile-4242.sock" the name is 139 bytes. That exceeds a
    // Unix socket address's path, so the answer is empty.
    EXPECT_EQ(ServiceSocketIn("/" + std::string(120, 'x') + "/", 4242), "");
}

// Each test gets its own folder from mkdtemp, removed with rm -rf afterwards.
class ServiceFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array.
        char name[] = "/tmp/service-folder-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        base_ = name;
    }
    // The path is quoted for the shell. A nonzero status from rm fails the test rather than
    // leaving the folder behind.
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + base_ + "'").c_str()), 0); }
    std::string base_;
};

// A folder that does not exist yet is made and returned with the path unchanged. Masking with 0777
// keeps only the permission bits, which must be 0700.
TEST_F(ServiceFolder, TheUsualFolderIsMadePrivate)
{
    const std::string folder = PrepareServiceFolder(base_ + "/tolvik-mini/");
    EXPECT_EQ(folder, base_ + "/tolvik-mini/");
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// mkdir's mode is cut by the umask, so chmod forces 0777. PrepareServiceFolder keeps the path and
// tightens it to 0700.
TEST_F(ServiceFolder, AFolderOpenToOthersIsTightened)
{
    const std::string usual = base_ + "/open/";
    ASSERT_EQ(mkdir(usual.c_str(), 0777), 0);
    ASSERT_EQ(chmod(usual.c_str(), 0777), 0);
    EXPECT_EQ(PrepareServiceFolder(usual), usual);
    struct stat info;
    ASSERT_EQ(stat(usual.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Given a symbolic link, PrepareServiceFolder keeps away from the link and returns a different,
// non-empty path. That path must be a real directory with mode 0700.
TEST_F(ServiceFolder, ALinkIsRefusedForAPrivateFolderOfItsOwn)
{
    const std::string target = base_ + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    const std::string link = base_ + "/link";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string folder = PrepareServiceFolder(link + "/");
    EXPECT_NE(folder, link + "/");
    ASSERT_FALSE(folder.empty());
    struct stat info;
    // lstat, not stat: a link at the returned path would show as a link and fail S_ISDIR.
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The returned folder lies outside base_, so TearDown would not remove it.
    rmdir(folder.c_str());
}

// JavaBesideJavac(jdk, bin, PATH) looks in jdk + bin and needs both java and javac there. With no
// JDK it finds javac on the PATH, here a single folder.
TEST_F(ServiceFolder, TheJavaIsTheOneBesideTheChosenJavac)
{
    const std::string bin = base_ + "/jdk/bin/";
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
    // Each tool is a small executable script written into the JDK's bin folder.
    const auto makeTool = [&](const std::string& name) {
        std::ofstream(bin + name) << "#!/bin/sh\n";
        chmod((bin + name).c_str(), 0755);
    };
    EXPECT_EQ(JavaBesideJavac(base_ + "/jdk", "/bin/", ""), ""); // neither
    makeTool("java");
    EXPECT_EQ(JavaBesideJavac(base_ + "/jdk", "/bin/", ""), ""); // a JRE: no javac
    makeTool("javac");
    EXPECT_EQ(JavaBesideJavac(base_ + "/jdk", "/bin/", ""), bin + "java");
    // Without a chosen JDK: beside the javac on the PATH, through its link.
    const std::string links = base_ + "/links";
    ASSERT_EQ(mkdir(links.c_str(), 0700), 0);
    ASSERT_EQ(symlink((bin + "javac").c_str(), (links + "/javac").c_str()), 0);
    // The link lives in links/, yet the answer is the java in bin/. The javac link is followed to
    // its target before looking beside it.
    EXPECT_EQ(JavaBesideJavac("", "/bin/", links), bin + "java");
    EXPECT_EQ(JavaBesideJavac("", "/bin/", base_ + "/nothing-here"), "");
}

// Without a socket, the compiler is javac alone. With one, it is the client, its socket and the
// javac, then "--", after which javac's arguments follow. CompilerCommand joins the words as shell
// text: plain words stay bare, and others go in single quotes with each ' written as '\''.
TEST(CompileToolChoice, TheColdJavacOrTheClientInFrontOfJavacsArguments)
{
    EXPECT_EQ(CompilerWords({}, "/jdk/bin/javac"), std::vector<std::string>{"/jdk/bin/javac"});
    EXPECT_EQ(CompilerWords({"/opt/t/tolvik-compile", ""}, "javac"), std::vector<std::string>{"javac"});
    const CompileTool warm{"/opt/t/tolvik-compile", "/run/user/1000/tolvik-mini/compile-7.sock"};
    EXPECT_EQ(CompilerWords(warm, "javac"),
        (std::vector<std::string>{"/opt/t/tolvik-compile", "--socket", "/run/user/1000/tolvik-mini/compile-7.sock",
            "--javac", "javac", "--"}));
    // The javac text is used as given, being shell text already.
    EXPECT_EQ(CompilerCommand({}, "'/my jdk/bin/javac'"), "'/my jdk/bin/javac'");
    // The paths carry $( ) and a quote. Both must reach the shell as literal text inside single
    // quotes.
    const CompileTool hostile{"/opt/$(rm -rf ~)/tolvik-compile", "/run/it's/compile-7.sock"};
    EXPECT_EQ(CompilerCommand(hostile, "javac"),
        "'/opt/$(rm -rf ~)/tolvik-compile' --socket '/run/it'\\''s/compile-7.sock' --javac javac --");
}

// The scripts for a cold and a warm setting must have the same number of lines, and exactly one
// line may differ. That line is the compile, which must begin with the client words and still hold
// the cold line's javac arguments.
TEST(CompileToolChoice, TheRunScriptCompilesThroughTheToolAndChangesNothingElse)
{
    ScriptSettings cold{"/jdk", "/bin/", "", "false", "false"};
    ScriptSettings warm = cold;
    warm.compileTool = {"/opt/t/tolvik-compile", "/run/s.sock"};
    const auto coldLines = CompileRunScript(cold, "Main.java", "Main", "");
    const auto warmLines = CompileRunScript(warm, "Main.java", "Main", "");
    ASSERT_EQ(coldLines.size(), warmLines.size());
    int differing = 0;
    for (std::size_t at = 0; at < coldLines.size(); ++at) {
        if (coldLines[at] == warmLines[at])
            continue;
        ++differing;
        // rfind with position 0 is a starts-with test. The paths here have no special characters,
        // so they appear unquoted.
        EXPECT_EQ(warmLines[at].rfind("/opt/t/tolvik-compile --socket /run/s.sock --javac /jdk/bin/javac -- ", 0), 0u)
            << warmLines[at];
        // Cutting the cold line at its first space drops the javac path and keeps its arguments.
        EXPECT_NE(warmLines[at].find(coldLines[at].substr(coldLines[at].find(" "))), std::string::npos);
    }
    EXPECT_EQ(differing, 1);
}

// Edited marks the text changed. CheckAt returns an id only when the text is unchecked and the
// moment allows a check. After one check, a pause, leaving the line and a save all give nothing.
// After a new edit, Save gives a fresh id.
TEST(TypingCheckPlan, APauseOrLeavingTheLineChecksOnlyAnUncheckedText)
{
    TypingCheckPlan plan;
    plan.Edited();
    // 10 lines and 200 bytes are well under the size limits tested below.
    const auto first = plan.CheckAt(CheckMoment::Pause, 10, 200);
    ASSERT_TRUE(first);
    EXPECT_TRUE(plan.IsCurrent(*first));
    EXPECT_FALSE(plan.CheckAt(CheckMoment::Pause, 10, 200));
    EXPECT_FALSE(plan.CheckAt(CheckMoment::LeftEditedLine, 10, 200));
    // The save before a compile-and-run of a text checked already: the compile itself follows.
    EXPECT_FALSE(plan.CheckAt(CheckMoment::Save, 10, 200));
    plan.Edited();
    const auto saved = plan.CheckAt(CheckMoment::Save, 10, 200);
    ASSERT_TRUE(saved);
    EXPECT_NE(*saved, *first);
}

// IsCurrent holds only for the id of the latest text. An edit after sending makes the sent id
// stale even before a newer check goes out.
TEST(TypingCheckPlan, AnAnswerForAnOlderTextIsDropped)
{
    TypingCheckPlan plan;
    plan.Edited();
    const auto older = plan.CheckAt(CheckMoment::Pause, 10, 200);
    plan.Edited();
    ASSERT_TRUE(older);
    EXPECT_FALSE(plan.IsCurrent(*older)); // the text changed after it was sent
    const auto newer = plan.CheckAt(CheckMoment::LeftEditedLine, 10, 200);
    ASSERT_TRUE(newer);
    EXPECT_FALSE(plan.IsCurrent(*older));
    EXPECT_TRUE(plan.IsCurrent(*newer));
}

// 5000 lines with 1 MiB (1048576 bytes) is still checked while typing. One line more (5001), or
// one byte more (1048577), stops both the pause and the line-leaving checks; Save checks either
// way.
TEST(TypingCheckPlan, ALargeTextIsCheckedOnSaveOnly)
{
    struct Case {
        std::size_t lines;
        std::size_t bytes;
        bool whileTyping;
    };
    for (const Case& c : {Case{5000, 1024 * 1024, true}, Case{5001, 1000, false}, Case{10, 1024 * 1024 + 1, false}}) {
        TypingCheckPlan plan;
        plan.Edited();
        EXPECT_EQ(plan.CheckAt(CheckMoment::Pause, c.lines, c.bytes).has_value(), c.whileTyping) << c.lines;
        if (!c.whileTyping) {
            EXPECT_FALSE(plan.CheckAt(CheckMoment::LeftEditedLine, c.lines, c.bytes).has_value());
        }
        // Edited again, so that in the small case, whose pause check already went out, Save has an
        // unchecked text.
        plan.Edited();
        EXPECT_TRUE(plan.CheckAt(CheckMoment::Save, c.lines, c.bytes).has_value());
    }
}

// CheckMessage builds a message whose head is check with the id and "attribute". Folder, file,
// each option and the source follow as blob records, so spaces and newlines pass intact.
TEST(TypingCheckMessages, TheCheckIsFramedAsTheServiceReadsIt)
{
    const std::string message
        = CheckMessage(7, {"/home/pupil/my work", "Main.java", {"-encoding", "utf8"}, "class Main {\n}\n"});
    // Feed takes raw bytes; Next hands out one whole message at a time.
    MessageReader reader;
    reader.Feed(message);
    const auto read = reader.Next();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Head().word, "check");
    EXPECT_EQ(read->Head().fields, (std::vector<std::string>{"7", "attribute"}));
    EXPECT_EQ(*read->Find("folder")->blob, "/home/pupil/my work");
    EXPECT_EQ(*read->Find("file")->blob, "Main.java");
    const auto options = read->All("option");
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(*options[1]->blob, "utf8");
    EXPECT_EQ(*read->Find("source")->blob, "class Main {\n}\n");
}

// Four answers in one stream: checked with a diagnostic and an output, dropped, error, and hello.
// "#n" gives the blob's length in bytes: "';' expected" is 12 and "folder" is 6.
TEST(TypingCheckMessages, TheServicesAnswersAreRead)
{
    const std::string output = "Main.java:3: error: ';' expected\n        int x = 5\n                 ^\n1 error\n";
    MessageReader reader;
    reader.Feed("checked 7 1 42\n"
                "diagnostic ERROR 3 18 30 31 compiler.err.expected #12\n';' expected\n"
        + BlobRecord("output", {}, output) + "end\n" + "dropped 8\nend\n" + "error 9 #6\nfolder\nend\n"
        + "hello 10\nend\n");
    std::vector<ProtocolMessage> messages;
    // Next gives nothing once no whole message is left.
    while (auto message = reader.Next())
        messages.push_back(std::move(*message));
    // Failed reports a stream that could not be read, and Error says why.
    ASSERT_FALSE(reader.Failed()) << reader.Error();
    ASSERT_EQ(messages.size(), 4u);
    const auto checked = ReadCheckAnswer(messages[0]);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->kind, CheckAnswer::Kind::Checked);
    EXPECT_EQ(checked->id, 7);
    EXPECT_EQ(checked->javacStatus, 1);
    EXPECT_EQ(checked->output, output);
    const auto dropped = ReadCheckAnswer(messages[1]);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->kind, CheckAnswer::Kind::Dropped);
    EXPECT_EQ(dropped->id, 8);
    // An error answer reads as Refused.
    const auto refused = ReadCheckAnswer(messages[2]);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, CheckAnswer::Kind::Refused);
    // hello is a valid message but no answer to a check, so ReadCheckAnswer gives nothing.
    EXPECT_FALSE(ReadCheckAnswer(messages[3]));
}

// The class name plus ".java", and "Main.java" for an empty name.
TEST(TypingCheckMessages, ATextWithoutAFileIsCheckedUnderItsPublicClassName)
{
    EXPECT_EQ(UnsavedFileName("Game"), "Game.java");
    EXPECT_EQ(UnsavedFileName(""), "Main.java");
}

} // namespace
} // namespace tolvik
