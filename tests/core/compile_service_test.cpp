// The compile client through the warm compile service against the cold javac: the same standard output, error and
// exit status in the same folder; the client running javac itself whenever the service cannot answer exactly; the
// editor's checks of a text in memory. One service for the whole suite (a JVM start is costly here).
#include "compiling/protocol_records.h"
#include "support/compile_service.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace tolvik {
namespace {

using testing::Printed;
using testing::RunIn;
using testing::ServiceProcess;
using testing::TempDir;
using testing::Variables;

// TOLVIK_STAGE_DIR comes from the build. The jar is the service and the client is the program run
// in javac's place.
const std::string kJar = std::string(TOLVIK_STAGE_DIR) + "/helpers/compile-service.jar";
const std::string kClient = std::string(TOLVIK_STAGE_DIR) + "/tolvik-compile";

// The locale the service and every run share, so that Cyrillic names pass unchanged; the variables that would make
// the client fall back are unset.
const Variables kCommon = {{"LC_ALL", "C.UTF-8"}, {"LANG", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""},
    {"CLASSPATH", ""}, {"JAVA_TOOL_OPTIONS", ""}, {"_JAVA_OPTIONS", ""}, {"JDK_JAVA_OPTIONS", ""}};

// Copies the list and appends the extra variables after the common ones.
Variables With(Variables variables, const Variables& more)
{
    variables.insert(variables.end(), more.begin(), more.end());
    return variables;
}

// One comparison: a name for the trace, the files written into a fresh folder, javac's arguments
// and any extra variables.
struct CompileCase {
    const char* name;
    std::map<std::string, std::string> files; // relative name → text
    std::vector<std::string> arguments; // javac's
    Variables variables = {};
};

// The Cyrillic greeting shows the shared locale lets such text through the service unchanged.
const std::string kGood = "public class Main {\n    public static void main(String[] args) {\n"
                          "        System.out.println(\"Привет\");\n    }\n}\n";
const std::string kBroken = "public class Main {\n    public static void main(String[] args) {\n"
                            "        int x = 1\n        System.out.println(x);\n    }\n}\n";

// The scripts pass "-d ./ -encoding utf8" before the file.
std::vector<std::string> ScriptArguments(std::vector<std::string> files)
{
    // The files come after the options, in the order the script gives them.
    std::vector<std::string> arguments = {"-d", "./", "-encoding", "utf8"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return arguments;
}

// Built once, on the first call. The cases cover an error in a second class reached from Main, and
// a note without an error. HostileNames covers a leading dash (passed as ./-x.java), quotes and
// spaces, $( ) and Cyrillic. Other cases cover a class path from CLASSPATH and an option the
// client leaves to the cold javac.
const std::vector<CompileCase>& Cases()
{
    static const std::vector<CompileCase> cases = {
        {"Good", {{"Main.java", kGood}}, ScriptArguments({"Main.java"})},
        {"Broken", {{"Main.java", kBroken}}, ScriptArguments({"Main.java"})},
        {"SecondClassWithAnError",
            {{"Main.java", "public class Main {\n    public static void main(String[] a) { Helper.go(); }\n}\n"},
                {"Helper.java", "class Helper {\n    static void go() { int y = \"s\"; }\n}\n"}},
            ScriptArguments({"Main.java"})},
        {"NoteOfUncheckedOperations",
            {{"Main.java",
                "import java.util.*;\npublic class Main {\n    public static void main(String[] a) {\n"
                "        List l = new ArrayList();\n        l.add(1);\n    }\n}\n"}},
            ScriptArguments({"Main.java"})},
        {"HostileNames",
            {{"-x.java", "class A1 { int a = }\n"}, {"a b'c\".java", "class A2 { int b = }\n"},
                {"$(touch pwned).java", "class A3 { int c = }\n"}, {"Привет.java", "class A4 { int d = }\n"}},
            ScriptArguments({"./-x.java", "a b'c\".java", "$(touch pwned).java", "Привет.java"})},
        {"ClassPathFromTheVariable",
            {{"Main.java", "public class Main {\n    public static void main(String[] a) { Helper.go(); }\n}\n"},
                {"lib/Helper.java", "class Helper {\n    static void go() { int y = }\n}\n"}},
            ScriptArguments({"Main.java"}), {{"CLASSPATH", "lib"}}},
        {"UnknownOptionGoesToTheColdJavac", {{"Main.java", kGood}}, {"-Xnonsense", "Main.java"}},
    };
    return cases;
}

// The home folder, the service and its ready flag are static, shared by every test of the suite,
// and made and freed in the suite's setup and teardown.
class CompileServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home_ = new TempDir;
        // The runtime folder is made private because the client refuses a socket in a folder
        // others may write to, as tested below.
        std::filesystem::create_directory(*home_ / "runtime");
        ::chmod((*home_ / "runtime").c_str(), 0700);
        std::filesystem::create_directory(*home_ / "scratch");
        service_ = new ServiceProcess;
        const auto first = service_->Start(kJar, Socket(), kCommon);
        // The first message decides readiness: head "ready" with "1" as its first field.
        ready_ = first && first->Head().word == "ready" && first->Head().Field(0) == "1";
    }
    static void TearDownTestSuite()
    {
        // The service is deleted first, while the folder holding its socket still exists.
        delete service_;
        delete home_;
        service_ = nullptr;
        home_ = nullptr;
    }
    // When the shared service never got ready, each test fails here with that reason.
    void SetUp() override { ASSERT_TRUE(ready_) << "the compile service did not start"; }

    static std::string Socket() { return *home_ / "runtime/compile.sock"; }
    static std::string Scratch() { return *home_ / "scratch"; }

    // A folder of its own holding the case's files.
    static std::string Folder(const std::string& name, const std::map<std::string, std::string>& files)
    {
        // Emptied first, so a name used again, as in the loop over printed texts, starts with only
        // the given files.
        const std::string folder = *home_ / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [file, text] : files)
            home_->Write(name + "/" + file, text);
        return folder;
    }

    static Printed Cold(const std::string& folder, const std::vector<std::string>& arguments, const Variables& more)
    {
        std::vector<std::string> argv = {"javac"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunIn(folder, argv, With(kCommon, more), Scratch());
    }

    // The same words CompilerWords builds, then javac's arguments. By default the client uses the
    // suite's service.
    static Printed Client(const std::string& folder, const std::vector<std::string>& arguments, const Variables& more,
        const std::string& javac = "javac", const std::string& socket = Socket())
    {
        std::vector<std::string> argv = {kClient, "--socket", socket, "--javac", javac, "--"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return RunIn(folder, argv, With(kCommon, more), Scratch());
    }

    // A stand-in for javac that shows it ran and with which arguments (one a line).
    static std::string FakeJavac()
    {
        // Written once per suite. It prints "cold javac" and each argument on its own line, then
        // exits with 7, so matching output shows this script ran.
        const std::string fake = *home_ / "fake-javac";
        if (!std::filesystem::exists(fake)) {
            home_->Write("fake-javac", "#!/bin/sh\necho cold javac\nprintf '%s\\n' \"$@\"\nexit 7\n");
            ::chmod(fake.c_str(), 0700);
        }
        return fake;
    }

    // The output the fake javac gives for these arguments. Equal Printed values prove the client
    // ran it with exactly these arguments, in order.
    static Printed FakeResult(const std::vector<std::string>& arguments)
    {
        Printed printed;
        printed.out = "cold javac\n";
        for (const std::string& argument : arguments)
            printed.out += argument + "\n";
        printed.status = 7;
        return printed;
    }

    // A full check message: the head word (check or try) with id and mode, then the folder,
    // Main.java, "-encoding utf8" as two options, and the text.
    static std::string Check(
        const char* word, int id, const char* mode, const std::string& folder, const std::string& text)
    {
        return Record(word, {std::to_string(id), mode}) + BlobRecord("folder", {}, folder)
            + BlobRecord("file", {}, "Main.java") + BlobRecord("option", {}, "-encoding")
            + BlobRecord("option", {}, "utf8") + BlobRecord("source", {}, text) + kEndOfMessage;
    }

    static TempDir* home_;
    static ServiceProcess* service_;
    static bool ready_;
};

TempDir* CompileServiceTest::home_ = nullptr;
ServiceProcess* CompileServiceTest::service_ = nullptr;
bool CompileServiceTest::ready_ = false;

// Names only, without their folders, so that runs in different folders can be compared.
std::vector<std::string> ClassFiles(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".class")
            found.push_back(entry.path().filename().string());
    return found;
}

// Each case runs the cold javac in one folder and the client in a twin folder. Output, errors,
// status and class files must match.
TEST_F(CompileServiceTest, TheClientPrintsWhatTheColdJavacPrints)
{
    for (const CompileCase& compileCase : Cases()) {
        SCOPED_TRACE(compileCase.name);
        // The same files in two folders: the class files one run writes must not change the other's.
        const std::string cold = Folder(std::string(compileCase.name) + "-cold", compileCase.files);
        const std::string warm = Folder(std::string(compileCase.name) + "-warm", compileCase.files);
        const Printed expected = Cold(cold, compileCase.arguments, compileCase.variables);
        const Printed got = Client(warm, compileCase.arguments, compileCase.variables);
        EXPECT_EQ(got.out, expected.out);
        EXPECT_EQ(got.err, expected.err);
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(ClassFiles(warm), ClassFiles(cold));
        // The file named "$(touch pwned).java" would create pwned if its name ever reached a shell
        // unquoted.
        EXPECT_FALSE(std::filesystem::exists(warm + "/pwned"));
    }
}

// The fake javac would print "cold javac" and exit with 7. Status 1 with javac's real error text
// shows the service compiled.
TEST_F(CompileServiceTest, TheServiceAnswersWhatItCanDoItself)
{
    // The fake javac must not run where the service compiles: the javac text proves the service answered.
    const std::string folder = Folder("answered", {{"Main.java", kBroken}});
    const Printed got = Client(folder, ScriptArguments({"Main.java"}), {}, FakeJavac());
    EXPECT_EQ(got.status, 1);
    EXPECT_NE(got.err.find("Main.java:3: error: ';' expected"), std::string::npos) << got.err;
}

// Each of these arguments or environments is one the service cannot reproduce exactly. The client
// must then run the given javac with the arguments untouched.
TEST_F(CompileServiceTest, TheClientRunsJavacItselfWhenTheServiceCannotAnswerExactly)
{
    struct FallbackCase {
        const char* name;
        std::vector<std::string> arguments;
        Variables variables;
    };
    const std::vector<FallbackCase> cases = {
        {"UnknownOption", {"-Xnonsense", "Main.java"}, {}},
        {"ArgumentFile", {"@options", "Main.java"}, {}},
        {"OptionOfTheJvm", {"-J-Xmx1g", "Main.java"}, {}},
        {"Version", {"-version"}, {}},
        {"ClassName", {"Main"}, {}},
        {"MissingFile", {"Missing.java"}, {}},
        {"OtherLanguage", ScriptArguments({"Main.java"}), {{"LC_ALL", "ru_RU.UTF-8"}}},
        {"OtherEncoding", ScriptArguments({"Main.java"}), {{"LC_ALL", "C"}}},
        {"JvmOptionsVariable", ScriptArguments({"Main.java"}), {{"JAVA_TOOL_OPTIONS", "-Xmx1g"}}},
        {"AbsoluteNameInsideTheFolder", {"-d", "", "Main.java"}, {}},
    };
    const std::string folder = Folder("fallback", {{"Main.java", kGood}, {"options", "-g\n"}});
    // Taken by value, since the loop rewrites empty arguments.
    for (FallbackCase fallbackCase : cases) {
        SCOPED_TRACE(fallbackCase.name);
        // An empty argument becomes an absolute -d folder inside the compile folder.
        for (std::string& argument : fallbackCase.arguments)
            if (argument.empty())
                argument = folder + "/out";
        EXPECT_EQ(Client(folder, fallbackCase.arguments, fallbackCase.variables, FakeJavac()),
            FakeResult(fallbackCase.arguments));
    }
}

// With no usable service of the user's own, each attempt must end in the fake javac with the
// hostile names passed unchanged. The failures tried are a missing socket, no socket named, a
// world-writable folder, a stale socket, a plain file and another user's socket.
TEST_F(CompileServiceTest, TheClientRunsJavacItselfWithoutAServiceOfTheUsersOwn)
{
    const std::vector<std::string> arguments = {"-d", "./", "./-x.java", "a b'c\".java", "$(touch pwned).java"};
    const std::string folder = Folder("unreachable", {});

    SCOPED_TRACE("no socket");
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), *home_ / "runtime/missing.sock"), FakeResult(arguments));
    SCOPED_TRACE("no socket named");
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), ""), FakeResult(arguments));

    // A listening socket the client could reach, in a folder anyone may write to: another user could have put it
    // there, so the client does not connect.
    const std::string open = *home_ / "open";
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0777);
    // A real listening socket, so that only its folder's permissions can make the client turn
    // away.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string openSocket = open + "/compile.sock";
    // The zeroed address keeps the last byte of sun_path as its terminator.
    openSocket.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    SCOPED_TRACE("a folder open to others");
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), openSocket), FakeResult(arguments));
    ::close(listening);

    // A stale socket: nothing listens on it any more.
    ::chmod(open.c_str(), 0700);
    SCOPED_TRACE("a stale socket");
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), openSocket), FakeResult(arguments));

    SCOPED_TRACE("a plain file in the socket's place");
    home_->Write("runtime/plain.sock", "");
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), *home_ / "runtime/plain.sock"), FakeResult(arguments));

    // The suite's own socket is given to uid 65534, then handed back to root before the check. A
    // failed check then cannot leave the shared socket owned by another user.
    if (::geteuid() == 0) {
        // Only the superuser can give a socket away to another user.
        SCOPED_TRACE("a socket of another user");
        ASSERT_EQ(::chown(Socket().c_str(), 65534, 65534), 0);
        const Printed got = Client(folder, arguments, {}, FakeJavac());
        ASSERT_EQ(::chown(Socket().c_str(), 0, 0), 0);
        EXPECT_EQ(got, FakeResult(arguments));
    }
}

// A second service on its own socket first answers with javac's real error, so the fake javac did
// not run. Once it is killed, the same call falls back to the fake.
TEST_F(CompileServiceTest, AServiceKilledBetweenTwoCompilesLeavesTheWorkToTheColdJavac)
{
    ServiceProcess second;
    const std::string socket = *home_ / "runtime/second.sock";
    const auto first = second.Start(kJar, socket, kCommon);
    ASSERT_TRUE(first && first->Head().word == "ready");
    const std::string folder = Folder("killed", {{"Main.java", kBroken}});
    const std::vector<std::string> arguments = ScriptArguments({"Main.java"});

    const Printed warm = Client(folder, arguments, {}, FakeJavac(), socket);
    EXPECT_EQ(warm.status, 1);
    EXPECT_NE(warm.err.find("error: ';' expected"), std::string::npos);

    second.Kill();
    EXPECT_EQ(Client(folder, arguments, {}, FakeJavac(), socket), FakeResult(arguments));
}

// Stop ends the service through its standard input. It must exit with 0 and remove its socket.
TEST_F(CompileServiceTest, TheServiceEndsWithItsStandardInputAndRemovesItsSocket)
{
    ServiceProcess third;
    const std::string socket = *home_ / "runtime/third.sock";
    ASSERT_TRUE(third.Start(kJar, socket, kCommon));
    EXPECT_TRUE(std::filesystem::exists(socket));
    EXPECT_EQ(third.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(socket));
}

// The service must leave the existing file's text as it was. Its first message is unavailable with
// a reason in Russian, and it exits with 0.
TEST_F(CompileServiceTest, TheServiceIsUnavailableWhereItCannotMakeItsSocket)
{
    // A file that is not a socket stands where the socket should be: the service leaves it alone and says why it
    // cannot serve, in Russian, then ends.
    const std::string taken = home_->Write("runtime/taken.sock", "a pupil's file");
    ServiceProcess refused;
    const auto first = refused.Start(kJar, taken, kCommon);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Head().word, "unavailable");
    ASSERT_TRUE(first->Head().blob);
    EXPECT_NE(first->Head().blob->find("обычным javac"), std::string::npos) << *first->Head().blob;
    EXPECT_EQ(testing::ReadWhole(taken), "a pupil's file");
    EXPECT_EQ(refused.Stop(), 0);
}

// The limit is set as a system property through JAVA_TOOL_OPTIONS. The service must never say
// ready and must exit with 3.
TEST_F(CompileServiceTest, ACompileOverTheLimitEndsTheService)
{
    // The limit is 20 s; here 1 ms, so that the warm-up's compile is already over it.
    ServiceProcess hung;
    const auto first = hung.Start(kJar, *home_ / "runtime/hung.sock",
        With(kCommon, {{"JAVA_TOOL_OPTIONS", "-Dcompile.service.longest.millis=1"}}));
    EXPECT_FALSE(first && first->Head().word == "ready");
    EXPECT_EQ(hung.Stop(), 3);
}

// Main.java on disk is good while the checked text is broken. The answer has id 1, status 1 and
// one diagnostic, and the file on disk stays unchanged with no class written.
TEST_F(CompileServiceTest, ACheckGivesJavacsDiagnosticsAndWritesNothing)
{
    const std::string folder = Folder("checked", {{"Main.java", kGood}});
    ASSERT_TRUE(service_->Send(Check("check", 1, "attribute", folder, kBroken)));
    const auto answer = service_->Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Head().word, "checked");
    EXPECT_EQ(answer->Head().Field(0), "1");
    EXPECT_EQ(answer->Head().Field(1), "1");
    const auto diagnostics = answer->All("diagnostic");
    ASSERT_EQ(diagnostics.size(), 1u);
    // Line 3, column 18: just after "1", where the ';' is missing (offset 82 from the text's start).
    EXPECT_EQ(
        diagnostics[0]->fields, (std::vector<std::string>{"ERROR", "3", "18", "82", "82", "compiler.err.expected"}));
    EXPECT_EQ(diagnostics[0]->blob, "';' expected");
    EXPECT_TRUE(ClassFiles(folder).empty());
    EXPECT_EQ(testing::ReadWhole(folder + "/Main.java"), kGood);

    // A good text: no diagnostic, still no class file.
    ASSERT_TRUE(service_->Send(Check("check", 2, "attribute", folder, kGood)));
    const auto clean = service_->Next();
    ASSERT_TRUE(clean);
    EXPECT_EQ(clean->Head().Field(1), "0");
    EXPECT_TRUE(clean->All("diagnostic").empty());
    EXPECT_TRUE(ClassFiles(folder).empty());
}

// The check's output must equal the cold javac's error output for the same text, and its status
// field the cold javac's status. The check's folder is empty, so only the text is compiled; ids
// start at 31.
TEST_F(CompileServiceTest, ACheckPrintsWhatTheColdJavacPrintsForTheText)
{
    // javac's own words: simple class names ("String", not "java.lang.String") and the notes of its end.
    const std::string typeErrorAndNote = "import java.util.*;\npublic class Main {\n"
                                         "    public static void main(String[] a) {\n"
                                         "        List l = new ArrayList();\n        l.add(1);\n"
                                         "        int y = \"s\";\n    }\n}\n";
    int id = 30;
    for (const std::string& text : {kBroken, typeErrorAndNote}) {
        SCOPED_TRACE(text);
        const std::string cold = Folder("printed-cold", {{"Main.java", text}});
        const Printed expected = Cold(cold, ScriptArguments({"Main.java"}), {});
        const std::string folder = Folder("printed", {});
        ASSERT_TRUE(service_->Send(Check("check", ++id, "attribute", folder, text)));
        const auto answer = service_->Next();
        ASSERT_TRUE(answer && answer->Find("output"));
        EXPECT_EQ(answer->Find("output")->blob, expected.err);
        EXPECT_EQ(answer->Head().Field(1), std::to_string(expected.status));
    }
}

// Helper.java on disk has a type error, reached from the checked text. The status is 1 but no
// diagnostic is given; the error is only in the output, under ./Helper.java.
TEST_F(CompileServiceTest, AnotherFilesErrorsAreInTheOutputAlone)
{
    const std::string folder
        = Folder("elsewhere", {{"Helper.java", "class Helper {\n    static void go() { int y = \"s\"; }\n}\n"}});
    ASSERT_TRUE(service_->Send(Check("check", 40, "attribute", folder,
        "public class Main {\n    public static void main(String[] a) { Helper.go(); }\n}\n")));
    const auto answer = service_->Next();
    ASSERT_TRUE(answer && answer->Find("output"));
    EXPECT_EQ(answer->Head().Field(1), "1");
    EXPECT_TRUE(answer->All("diagnostic").empty());
    EXPECT_EQ(answer->Find("output")->blob->rfind("./Helper.java:2: error: incompatible types", 0), 0u)
        << *answer->Find("output")->blob;
    EXPECT_TRUE(ClassFiles(folder).empty());
}

// Both messages go in one Send, and their answers come back in order. Parsing alone gives status 0
// with no diagnostics; attributing gives the type error.
TEST_F(CompileServiceTest, ParsingAloneFindsNoTypeErrors)
{
    const std::string folder = Folder("parsed", {});
    const std::string text = "class Main {\n    int x = \"s\";\n}\n";
    ASSERT_TRUE(service_->Send(Check("check", 3, "parse", folder, text) + Check("try", 4, "attribute", folder, text)));
    const auto parsed = service_->Next();
    const auto attributed = service_->Next();
    ASSERT_TRUE(parsed && attributed);
    EXPECT_EQ(parsed->Head().Field(1), "0");
    EXPECT_TRUE(parsed->All("diagnostic").empty());
    ASSERT_EQ(attributed->All("diagnostic").size(), 1u);
    EXPECT_EQ(attributed->Find("diagnostic")->fields.back(), "compiler.err.prob.found.req");
}

// The long try keeps the service busy while the others queue. Check 11 is dropped for the newer
// check 13, try 12 still runs, and the unknown word gets error. The answers come in the order
// sent.
TEST_F(CompileServiceTest, AWaitingCheckIsDroppedForANewerOneButATryNever)
{
    const std::string folder = Folder("dropped", {});
    // The first takes long enough that the other two arrive while it runs.
    std::string longText = "class Main {\n";
    for (int i = 0; i < 300; ++i)
        longText += "    int f" + std::to_string(i) + "(int a) { return a * " + std::to_string(i) + "; }\n";
    longText += "}\n";
    ASSERT_TRUE(service_->Send(Check("try", 10, "attribute", folder, longText)
        + Check("check", 11, "attribute", folder, kBroken) + Check("try", 12, "attribute", folder, kBroken)
        + Check("check", 13, "attribute", folder, kBroken) + Record("nonsense", {"14"}) + kEndOfMessage));
    std::vector<std::string> heads;
    for (int i = 0; i < 5; ++i) {
        const auto answer = service_->Next();
        ASSERT_TRUE(answer);
        heads.push_back(answer->Head().word + " " + answer->Head().Field(0));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"checked 10", "dropped 11", "checked 12", "checked 13", "error 14"}));
}

// A file name leading out of the folder gives error with that message's id, 20.
TEST_F(CompileServiceTest, ACheckOfAFileOfAnotherFolderIsRefused)
{
    const std::string folder = Folder("refused", {});
    ASSERT_TRUE(service_->Send(Record("check", {"20", "attribute"}) + BlobRecord("folder", {}, folder)
        + BlobRecord("file", {}, "../elsewhere/Main.java") + BlobRecord("source", {}, kGood) + kEndOfMessage));
    const auto answer = service_->Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Head().word, "error");
    EXPECT_EQ(answer->Head().Field(0), "20");
}

} // namespace
} // namespace tolvik
