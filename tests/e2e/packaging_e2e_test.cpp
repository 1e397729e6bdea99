// Packaging with the real JDK: JARs built by jar in a terminal and run elsewhere with java -jar, and programs
// started by our launcher, from the JDK and from a runtime image built by create_runtime.sh.
#include "app/paths.h"
#include "e2e/marker_agent.h"
#include "e2e/terminal_driver.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/process_launcher.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/textctrl.h>

namespace tolvik::testing {
namespace {

namespace fs = std::filesystem;

// The staged program folder of this build: the tests run from <build>/tests, the program lives in <build>/stage.
std::string StageDir()
{
    return DirectoryPart(DirectoryPart(ExecutablePath())) + "/stage";
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct RunResult {
    std::string output;
    int status = -1;
};

// Runs `command` with bash, standard error joined to the output.
RunResult RunShell(const std::string& command)
{
    RunResult result;
    if (FILE* pipe = popen(("bash -c " + Quoted(command) + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.output.append(buffer, got);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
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
    PosixLauncher realLauncher;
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
        const RunResult compiled
            = RunShell("cd " + Quoted(folder) + " && javac " + (packaged ? "-d ./ " : "") + "-encoding utf8 Main.java");
        ASSERT_EQ(compiled.status, 0) << compiled.output;
    }
    // Builds the JAR through the window, jar running in its terminal, and waits until the terminal has gone.
    void BuildJar(const std::string& jar)
    {
        window->JarTerminal().SetTerminalProgram("xterm"); // the automatic choice differs between machines
        window->BuildJar();
        ASSERT_TRUE(WaitFor([&] { return fs::exists(jar) && TerminalWindow().empty(); }, std::chrono::seconds(120)));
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
    const RunResult jar = RunShell("cd " + Quoted(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner ресурс");
    EXPECT_EQ(jar.status, 3);

    // The launcher beside the classes, and beside the JAR alone, started from another folder.
    Click("MenuItem77");
    Click("MenuItem78");
    ASSERT_TRUE(WaitForExecutable(folder + "/Запуск"));
    const RunResult beside = RunShell("cd / && " + Quoted(folder + "/Запуск"));
    EXPECT_EQ(beside.output, "anonymous inner ресурс");
    EXPECT_EQ(beside.status, 3);

    fs::copy_file(folder + "/Запуск", elsewhere / "Запуск");
    fs::copy_file(folder + "/init.ini", elsewhere / "init.ini");
    const RunResult fromJar = RunShell(Quoted(elsewhere / "Запуск"));
    EXPECT_EQ(fromJar.output, "anonymous inner ресурс");
    EXPECT_EQ(fromJar.status, 3);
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
    window->Secondary().jarPlus->SetItems({"data.txt"}); // as added in the Jar+ window, not saved
    BuildJar(folder + "/Main.jar");

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const RunResult jar = RunShell("cd " + Quoted(elsewhere.Path()) + " && java -jar Main.jar");
    EXPECT_EQ(jar.output, "anonymous inner packed");
    const std::string listing = RunShell("jar tf " + Quoted(elsewhere / "Main.jar")).output;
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
    window->Secondary().jarPlus->SetItems({"data.txt", "-J-javaagent:agent.jar"});
    BuildJar(folder + "/Main.jar");
    EXPECT_FALSE(fs::exists(marker));

    fs::copy_file(folder + "/Main.jar", elsewhere / "Main.jar");
    const std::string listing = RunShell("jar tf " + Quoted(elsewhere / "Main.jar")).output;
    EXPECT_NE(listing.find("\n-J-javaagent:agent.jar\n"), std::string::npos) << listing;
    const RunResult jar = RunShell("cd " + Quoted(elsewhere.Path()) + " && java -jar Main.jar");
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
    runtime.ModulesField().SetValue("java.base,java.desktop");
    runtime.CreateRuntime();
    std::string terminal;
    ASSERT_TRUE(WaitForTerminal(terminal));
    TypeLine(terminal, ""); // read by the script's final wait, once jlink and the copy are done
    ASSERT_TRUE(WaitUntilClosed(terminal));
    ASSERT_TRUE(fs::exists(folder + "/runtime/bin/java"));

    Click("MenuItem105");
    Click("MenuItem78");
    ASSERT_TRUE(WaitForExecutable(folder + "/Запуск"));
    // No JDK on the PATH and no JAVA_HOME: only the runtime beside the program can run it. (A UTF-8 locale is
    // needed for any java in a folder named in Cyrillic letters.)
    const RunResult run = RunShell("env -i LANG=C.UTF-8 PATH=/nonexistent " + Quoted(folder + "/Запуск"));
    EXPECT_EQ(run.output, "2,3 " + folder + "/runtime");
    EXPECT_EQ(run.status, 0);
    const std::string modules = RunShell("cat " + Quoted(folder + "/runtime/release")).output;
    EXPECT_EQ(modules.find("jdk.compiler"), std::string::npos) << modules; // trimmed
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
        const RunResult run = RunShell(Quoted(workDir / "Запускfx") + " 2>&1");
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

} // namespace
} // namespace tolvik::testing
