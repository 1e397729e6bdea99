// The check on tests against a plain sequential shell loop: 50 tests of a program that reads a number and prints
// its square. Prints the total time of each, the editor's own CPU time per test (its process alone, the programs it
// runs not counted) and the longest stall of the main loop while the tests run. Needs no display: the check runs
// on the GLib main loop, as in the editor. Run: build/bench/test_check_bench [TESTS]
#include "running/test_check.h"
#include "running/test_work_folders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glib.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double OwnCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The longest gap between two turns of the main loop, seen by a 1 ms timer.
struct StallWatch {
    Clock::time_point last = Clock::now();
    double longest = 0;
    static gboolean Tick(gpointer self)
    {
        auto* watch = static_cast<StallWatch*>(self);
        const auto now = Clock::now();
        watch->longest = std::max(watch->longest, std::chrono::duration<double, std::milli>(now - watch->last).count());
        watch->last = now;
        return G_SOURCE_CONTINUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int tests = argc > 1 ? std::atoi(argv[1]) : 50;
    char pattern[] = "/tmp/test-check-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    Write(dir / "Sq.java",
        "import java.util.Scanner;\npublic class Sq {\n    public static void main(String[] a) {\n"
        "        long n = new Scanner(System.in).nextLong();\n        System.out.println(n * n);\n    }\n}\n");
    std::filesystem::create_directories(dir / "Sq.tests");
    std::vector<tolvik::TestCase> cases;
    for (int i = 1; i <= tests; ++i) {
        const std::string name = std::to_string(i);
        Write(dir / "Sq.tests" / (name + ".in"), name + "\n");
        Write(dir / "Sq.tests" / (name + ".out"), std::to_string(static_cast<long long>(i) * i) + "\n");
        cases.push_back({name, dir / "Sq.tests" / (name + ".in"), dir / "Sq.tests" / (name + ".out"), true});
    }
    if (std::system(("cd '" + dir.string() + "' && javac Sq.java").c_str()) != 0)
        return 1;

    // The floor: the loop a teacher would write, one JVM after another.
    auto start = Clock::now();
    const std::string loop
        = "cd '" + dir.string() + "/Sq.tests' && for t in *.in; do java -cp .. Sq < $t > /dev/null; done";
    if (std::system(loop.c_str()) != 0)
        return 1;
    const double loopSeconds = SecondsSince(start);

    tolvik::TestCheckRequest request;
    // The run guard staged beside the editor, as the editor starts every run through it.
    request.guardPath = std::string(TOLVIK_STAGE_DIR) + "/" + tolvik::kRunGuardName;
    request.compileArgv = {"javac"};
    for (auto& option : tolvik::TestCompileJvmOptions())
        request.compileArgv.push_back(std::move(option));
    request.compileArgv.insert(request.compileArgv.end(), {"-encoding", "utf8", (dir / "Sq.java").string()});
    request.sourceFolder = dir;
    request.sourceWord = dir / "Sq.java";
    request.runArgv = {"java"};
    for (auto& option : tolvik::TestRunJvmOptions())
        request.runArgv.push_back(std::move(option));
    request.runArgv.insert(request.runArgv.end(), {"-cp", dir, "Sq"});
    request.sourceFileName = "Sq.java";
    request.tests = cases;
    request.parallel = std::max(1u, std::thread::hardware_concurrency());
    request.workBase = tolvik::TestWorkBase("");
    GMainLoop* loopOfEditor = g_main_loop_new(nullptr, FALSE);
    tolvik::TestCheck check;
    double compileEnded = 0;
    double cpuAtRunStart = 0;
    check.onCompiled = [&](const tolvik::CompileCapture&, bool) {
        compileEnded = SecondsSince(start);
        cpuAtRunStart = OwnCpuSeconds();
    };
    check.onFinished = [&] { g_main_loop_quit(loopOfEditor); };
    StallWatch stalls;
    start = Clock::now();
    check.Start(request);
    const unsigned watch = g_timeout_add(1, &StallWatch::Tick, &stalls);
    g_main_loop_run(loopOfEditor);
    g_source_remove(watch);
    const double checkSeconds = SecondsSince(start);
    const double ownPerTest = (OwnCpuSeconds() - cpuAtRunStart) / tests * 1000;
    int accepted = 0;
    for (const auto& row : check.Rows())
        accepted += row.verdict == tolvik::Verdict::Accepted ? 1 : 0;
    std::printf("tests: %d, accepted: %d, at once: %zu\n", tests, accepted, check.MostAtOnce());
    std::printf("sequential shell loop:      %.2f s\n", loopSeconds);
    std::printf("check (compile + run):      %.2f s (compile %.2f s), runs alone %.2f s = %.2fx the loop\n",
        checkSeconds, compileEnded, checkSeconds - compileEnded, (checkSeconds - compileEnded) / loopSeconds);
    std::printf("editor's own CPU per test:  %.2f ms\n", ownPerTest);
    std::printf("longest main-loop stall:    %.1f ms\n", stalls.longest);
    std::filesystem::remove_all(dir);
    return accepted == tests ? 0 : 1;
}
