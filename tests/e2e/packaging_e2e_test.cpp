// Packaging with the real JDK: JARs built by jar in a terminal and run elsewhere with java -jar, and programs
// started by our launcher, from the JDK and from a runtime image built by create_runtime.sh.
#include "app/glib_start_watcher.h"
#include "e2e/marker_agent.h"
#include "e2e/terminal_driver.h"
#include "foundation/paths.h"
#include "packaging/jar_build.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/process_launcher.h"
#include "running/run_messages.h"
#include "running/shell_quote.h"
#include "support/run_tool.h"

#include <filesystem>
#include <unistd.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

// Runs `command` with bash, standard error joined to the output.
ToolResult ShellWithErrors(const std::string& command)
{
    return RunShell("bash -c " + ShellQuote(command), {"", "", true, false});
}

// A program with an anonymous class, a named inner class and a resource read from its class path.
std::string Program(const std::string& packageLine)
{
    return packageLine
        + "import java.io.*;\n"
          "import java.nio.charset.StandardCharsets;\n\n"
          "public class Main {\n"
          "    class MouseL { String name() { return \"inner\"; } }\n\n"
          "    public static void main(String[] args) throws IOException {\n"
          "        Runnable anonymous = new Runnable() { public void run() { System.out.print(\"anonymous \"); } };\n"
          "        anonymous.run();\n"
          "        System.out.print(new Main().new MouseL().name() + \" \");\n"
          "        try (InputStream in = Main.class.getResourceAsStream(\"/data.txt\")) {\n"
          "            System.out.print(new String(in.readAllBytes(), StandardCharsets.UTF_8).trim());\n"
          "        }\n"
          "        System.exit(3);\n"
          "    }\n"
          "}\n";
}

class PackagingE2eTest : public MainWindowTest {
protected:
    GlibStartWatcher watcher{[](const std::string&) {}}; // notices the end of the jar terminal
    PosixLauncher realLauncher{&watcher};
    std::string startDirectory = CurrentDirectory();
    TempDir elsewhere; // another machine: only what is handed out

    void SetUp() override
    {
        MainWindowTest::SetUp();
        launcher.real = &realLauncher;
        programDir.Write("jdk.ini", "\nxterm\n\nfalse\nfalse\n\n");
        for (const char* name : {"Запуск0", "Запускfx0"})
            fs::copy_file(StageDir() + "/" + name, programDir / name);
    }
    void TearDown() override
    {
        // Only terminals of this display, which the tests opened.
        for (std::string id; !(id = TerminalWindow()).empty();)
            ShellOutput("xdotool windowkill " + id + " 2>/dev/null");
        ChangeDirectory(startDirectory);
        MainWindowTest::TearDown();
    }
    // Compiles the source in its folder as the compile script does.
    void Compile(const std::string& folder, bool packaged)
    {
        const ToolResult compiled = ShellWithErrors("cd " + ShellQuote(folder) + " && LC_ALL=C.UTF-8 javac "
            + (packaged ? "-d ./ " : "") + "-encoding utf8 Main.java"); // a UTF-8 locale finds Консоль.java by its name
        ASSERT_EQ(compiled.status, 0) << compiled.output;
    }
    std::string Message() { return window->MessageLine().GetValue().utf8_string(); }
    // Builds the JAR through the window, jar running in its terminal, and waits until the terminal has gone and
    // the message line says where the JAR is.
    void BuildJar(const std::string& jar)
    {
        window->JarTerminal().SetTerminalProgram("xterm"); // the automatic choice differs between machines
        window->BuildJar();
        const std::string built = "JAR-файл собран: " + jar + ".";
        ASSERT_TRUE(WaitFor([&] { return Message().rfind(built, 0) == 0; }, std::chrono::seconds(120))) << Message();
        ASSERT_TRUE(fs::exists(jar));
        ASSERT_TRUE(WaitFor([&] { return TerminalWindow().empty(); }));
    }
    bool WaitForExecutable(const std::string& path)
    {
        return WaitFor([&] { return access(path.c_str(), X_OK) == 0; });
    }
};

TEST_F(PackagingE2eTest, JarWithoutPackageRunsElsewhereAndByTheLauncher)
{
    const std::string folder = workDir / "Мои задачи";
    const std::string source = workDir.Write("Мои задачи/Main.java", Program(""));
    workDir.Write("Мои задачи/data.txt", "ресурс\n");
    workDir.Write("Мои задачи/file_dir.ini", "data.txt\r\n\r\n");
    Compile(folder, false);
    Start({source});
    AttachWindows();
    BuildJar(folder + "/Main.jar");

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const ToolResult jar = ShellWithErrors("cd " + ShellQuote(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner ресурс");
    EXPECT_EQ(jar.status, 3);

    // The launcher beside the classes, and beside the JAR alone, started from another folder.
    Click("create-launcher-settings");
    Click("copy-launcher");
    ASSERT_TRUE(WaitForExecutable(folder + "/Запуск"));
    // Without a display the launcher runs the console program in place instead of opening a terminal for it.
    const ToolResult beside
        = ShellWithErrors("cd / && env -u DISPLAY -u WAYLAND_DISPLAY " + ShellQuote(folder + "/Запуск"));
    EXPECT_EQ(beside.output, "anonymous inner ресурс");
    EXPECT_EQ(beside.status, 3);

    fs::copy_file(folder + "/Запуск", elsewhere / "Запуск");
    fs::copy_file(folder + "/init.ini", elsewhere / "init.ini");
    const ToolResult fromJar = ShellWithErrors("env -u DISPLAY -u WAYLAND_DISPLAY " + ShellQuote(elsewhere / "Запуск"));
    EXPECT_EQ(fromJar.output, "anonymous inner ресурс");
    EXPECT_EQ(fromJar.status, 3);
    EXPECT_TRUE(ui.errors.empty());
}

// "Собрать jar файл" of a program that was never compiled: the build compiles it by itself (without running it) in
// its terminal, then packs the classes javac made, the nested ones too.
TEST_F(PackagingE2eTest, JarOfAProgramNeverCompiledIsCompiledFirst)
{
    const std::string folder = workDir / "Мои задачи";
    const std::string source = workDir.Write("Мои задачи/Main.java", Program(""));
    workDir.Write("Мои задачи/data.txt", "ресурс\n");
    workDir.Write("Мои задачи/file_dir.ini", "data.txt\r\n");
    Start({source});
    AttachWindows();
    BuildJar(folder + "/Main.jar");
    EXPECT_TRUE(fs::exists(folder + "/Main$1.class"));
    EXPECT_TRUE(fs::exists(folder + "/Main$MouseL.class"));

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const ToolResult jar = ShellWithErrors("cd " + ShellQuote(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner ресурс");
    EXPECT_EQ(jar.status, 3);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// "Запуск jar файла" of a console program: the JAR runs in the settings' terminal, talks with the pupil there, and
// the window stays after the program has ended until Enter, as after the script run.
TEST_F(PackagingE2eTest, ConsoleJarRunsInTheTerminalUntilEnter)
{
    const std::string folder = workDir / "Мой урок 1";
    const std::string source = workDir.Write("Мой урок 1/Main.java",
        "public class Main {\n"
        "    public static void main(String[] args) throws Exception {\n"
        "        String line = new java.util.Scanner(System.in).nextLine();\n"
        "        System.out.println(\"Ответ: \" + line);\n"
        "        try (java.io.PrintWriter out = new java.io.PrintWriter(\"ran.txt\", \"UTF-8\")) {\n"
        "            out.print((System.console() != null ? \"terminal \" : \"no terminal \") + line);\n"
        "        }\n"
        "    }\n"
        "}\n");
    Compile(folder, false);
    Start({source});
    AttachWindows();
    BuildJar(folder + "/Main.jar");

    Click("run-jar");
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal)) << "no terminal opened for the console program";
    EXPECT_EQ(Message(), JarRunMessage("Main.jar", true));
    TypeLine(terminal, "42"); // the program's console input
    // Read from the terminal and written to it: the program's input and output are the window's.
    ASSERT_TRUE(
        WaitFor([&] { return fs::exists(folder + "/ran.txt") && workDir.Read("Мой урок 1/ran.txt") == "terminal 42"; },
            std::chrono::seconds(120)))
        << "the program did not run in the terminal";
    // "[-]" keeps the pattern from matching the shell that runs pgrep, whose command line holds it.
    const std::string java = "pgrep -f -- " + ShellQuote("[-]jar " + folder + "/Main.jar");
    ASSERT_TRUE(WaitFor([&] { return ShellOutput(java).empty(); }, std::chrono::seconds(120)));
    EXPECT_EQ(TerminalWindow(), terminal) << "the window closed with the program";
    TypeLine(terminal, "");
    EXPECT_TRUE(WaitUntilClosed(terminal)) << "the terminal stayed open after Enter";
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(PackagingE2eTest, JarOfAThreePartPackageRunsElsewhere)
{
    const std::string folder = workDir / "src";
    const std::string source = workDir.Write("src/Main.java", Program("package ru.school.app;\n\n"));
    workDir.Write("src/data.txt", "packed\n");
    Compile(folder, true);
    Start({source});
    AttachWindows();
    window->Secondary().jarPlus->LoadSavedList();
    window->Secondary().jarPlus->SetItems({"data.txt"}); // as added in the Jar+ window, not saved
    BuildJar(folder + "/Main.jar");

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const ToolResult jar = ShellWithErrors("cd " + ShellQuote(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner packed");
    const std::string listing = ShellWithErrors("jar tf " + ShellQuote(elsewhere / "Main.jar")).output;
    EXPECT_NE(listing.find("ru/school/app/Main$MouseL.class"), std::string::npos) << listing;
    EXPECT_NE(listing.find("ru/school/app/Main$1.class"), std::string::npos) << listing;
}

// A Jar+ entry named like jar's option for its own JVM, beside a real agent: jar packs it as a file, and the agent
// never runs. (The Jar+ window and file_dir.ini refuse such a name; the list is set as any other source might.)
TEST_F(PackagingE2eTest, JarPlusEntryNamedLikeAnAgentOptionIsPackedAsAFile)
{
    const std::string folder = workDir / "w";
    const std::string source = workDir.Write("w/Main.java", Program(""));
    workDir.Write("w/data.txt", "packed\n");
    workDir.Write("w/-J-javaagent:agent.jar", "not an option\n");
    const std::string marker = workDir / "agent-ran";
    ASSERT_NO_FATAL_FAILURE(BuildMarkerAgent(folder + "/agent.jar", marker));
    Compile(folder, false);
    Start({source});
    AttachWindows();
    window->Secondary().jarPlus->LoadSavedList();
    window->Secondary().jarPlus->SetItems({"data.txt", "-J-javaagent:agent.jar"});
    BuildJar(folder + "/Main.jar");
    EXPECT_FALSE(fs::exists(marker));

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const std::string listing = ShellWithErrors("jar tf " + ShellQuote(elsewhere / "Main.jar")).output;
    EXPECT_NE(listing.find("\n-J-javaagent:agent.jar\n"), std::string::npos) << listing;
    const ToolResult jar = ShellWithErrors("cd " + ShellQuote(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner packed");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(PackagingE2eTest, LauncherStartsTheProgramFromItsRuntimeImage)
{
    const std::string folder = workDir / "Моя программа";
    const std::string source = workDir.Write("Моя программа/Main.java",
        "public class Main {\n"
        "    public static void main(String[] args) {\n"
        "        java.awt.Point p = new java.awt.Point(2, 3);\n"
        "        System.out.print(p.x + \",\" + p.y + \" \" + System.getProperty(\"java.home\"));\n"
        "    }\n"
        "}\n");
    Compile(folder, false);
    Start({source});
    AttachWindows();
    RuntimeWindow& runtime = *window->Secondary().runtime;
    const auto create = [&](const std::string& modules) {
        runtime.ModulesField().SetValue(modules);
        runtime.CreateRuntime();
        std::string terminal;
        ASSERT_TRUE(WaitForTerminal(terminal));
        TypeLine(terminal, ""); // read by the script's final wait, once jlink and the copy are done
        ASSERT_TRUE(WaitUntilClosed(terminal));
    };
    ASSERT_NO_FATAL_FAILURE(create("java.base"));
    ASSERT_TRUE(fs::exists(folder + "/runtime/bin/java"));
    // Pressed again: after the question, a new image replaces the first one.
    ui.confirmAnswers = {true};
    ASSERT_NO_FATAL_FAILURE(create("java.base,java.desktop"));
    EXPECT_TRUE(ui.confirmAnswers.empty());
    EXPECT_NE(ShellWithErrors("cat " + ShellQuote(folder + "/runtime/release")).output.find("java.desktop"),
        std::string::npos);
    // A module jlink does not know: the image built before stays as it was.
    ui.confirmAnswers = {true};
    ASSERT_NO_FATAL_FAILURE(create("java.dekstop"));
    EXPECT_FALSE(fs::exists(folder + "/runtime.new"));
    ASSERT_TRUE(fs::exists(folder + "/runtime/bin/java"));
    EXPECT_TRUE(ui.errors.empty());

    Click("create-runtime-launcher-settings");
    Click("copy-launcher");
    ASSERT_TRUE(WaitForExecutable(folder + "/Запуск"));
    // No JDK on the PATH and no JAVA_HOME: only the runtime beside the program can run it. (A UTF-8 locale is
    // needed for any java in a folder named in Cyrillic letters.)
    const ToolResult run = ShellWithErrors("env -i LANG=C.UTF-8 PATH=/nonexistent " + ShellQuote(folder + "/Запуск"));
    EXPECT_EQ(run.output, "2,3 " + folder + "/runtime");
    EXPECT_EQ(run.status, 0);
    const std::string modules = ShellWithErrors("cat " + ShellQuote(folder + "/runtime/release")).output;
    EXPECT_EQ(modules.find("jdk.compiler"), std::string::npos) << modules; // trimmed
}

// A program with a second top-level class that uses the console class beside it: the JAR, built only once the
// classes are up to date, runs in another folder. The Jar+ list is saved in the program's folder although the
// manifest command left another folder current.
TEST_F(PackagingE2eTest, JarHoldsEveryClassTheProgramUsesAndOnlyCurrentOnes)
{
    const std::string folder = workDir / "Задача";
    const std::string source = workDir.Write("Задача/Main.java",
        "public class Main {\n"
        "    public static void main(String[] args) throws Exception {\n"
        "        Консоль.напечатать(new Helper().text() + \" \"\n"
        "            + new String(Main.class.getResourceAsStream(\"/data.txt\").readAllBytes(), \"UTF-8\").trim());\n"
        "    }\n"
        "}\n"
        "class Helper { String text() { return \"helper\"; } }\n");
    workDir.Write("Задача/Консоль.java",
        "public class Консоль { public static void напечатать(String s) { System.out.print(\"консоль \" + s); } }\n");
    workDir.Write("Задача/data.txt", "данные\n");
    Start({source});
    AttachWindows();

    ASSERT_NO_FATAL_FAILURE(Compile(folder, false));
    EXPECT_TRUE(fs::exists(folder + "/Консоль.class"));

    window->CreateManifest(); // leaves META-INF current
    JarPlusWindow& jarPlus = *window->Secondary().jarPlus;
    jarPlus.LoadSavedList();
    ui.openManyAnswers = {{folder + "/data.txt"}};
    jarPlus.AddFile();
    jarPlus.SaveList();
    EXPECT_EQ(workDir.Read("Задача/file_dir.ini"), "data.txt\n");
    jarPlus.SetItems({});
    BuildJar(folder + "/Main.jar");

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const ToolResult jar
        = ShellWithErrors("cd " + ShellQuote(elsewhere.Path()) + " && LC_ALL=C.UTF-8 java -jar Main.jar");
    EXPECT_EQ(jar.output, "консоль helper данные");
    EXPECT_EQ(jar.status, 0);
    const std::string listing = ShellWithErrors("LC_ALL=C.UTF-8 jar tf " + ShellQuote(elsewhere / "Main.jar")).output;
    EXPECT_NE(listing.find("Helper.class"), std::string::npos) << listing;

    // Changed after the compile: the build compiles it again first, so the JAR never holds the old classes.
    ui.messages.clear();
    Editor().AppendText("// changed\n");
    BuildJar(folder + "/Main.jar");
    EXPECT_GE(fs::last_write_time(folder + "/Main.class"), fs::last_write_time(source));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.errors.empty());
}

// jar fails (a Jar+ entry that is not there): the terminal stays open until Enter, and the message line then says
// the JAR was not built and the old one is still the old program.
TEST_F(PackagingE2eTest, FailedJarBuildKeepsItsTerminalOpenAndSaysSo)
{
    const std::string folder = workDir / "w";
    const std::string source = workDir.Write("w/Main.java", Program(""));
    workDir.Write("w/data.txt", "packed\n");
    Compile(folder, false);
    Start({source});
    AttachWindows();
    window->Secondary().jarPlus->LoadSavedList();
    window->Secondary().jarPlus->SetItems({"data.txt"});
    BuildJar(folder + "/Main.jar");
    const std::string oldJar = ShellWithErrors("md5sum < " + ShellQuote(folder + "/Main.jar")).output;

    window->Secondary().jarPlus->SetItems({"data.txt", "нет такого.txt"});
    window->BuildJar();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    EXPECT_EQ(Message(), JarStartedMessage("Main.jar")); // until the window closes
    TypeLine(terminal, "");
    ASSERT_TRUE(WaitUntilClosed(terminal));
    ASSERT_TRUE(WaitFor([&] { return Message().rfind("JAR-файл не собран", 0) == 0; })) << Message();
    EXPECT_NE(Message().find(folder + "/Main.jar остался прежним"), std::string::npos) << Message();
    EXPECT_EQ(ShellWithErrors("md5sum < " + ShellQuote(folder + "/Main.jar")).output, oldJar);
}

TEST_F(PackagingE2eTest, LauncherWithoutUsableSettingsSaysWhy)
{
    fs::copy_file(StageDir() + "/Запускfx0", workDir / "Запускfx");
    const struct {
        const char* settings; // nullptr: no init.ini
        const char* reason;
    } cases[] = {{nullptr, "init.ini"}, {"/opt/jdk\n\n", "строке 2"}};
    for (const auto& c : cases) {
        if (c.settings)
            workDir.Write("init.ini", c.settings);
        const ToolResult run = ShellWithErrors(ShellQuote(workDir / "Запускfx") + " 2>&1");
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace tolvik::testing
