// The warm compile service against the cold javac (needs the JDK, no display):
// - the wall time of one compile of a 10-line and of a 300-line program through the compile client, the service
//   warm, against the cold `javac` with the same arguments in the same kind of folder (rounds interleaved, medians);
// - the service's resident memory (VmRSS) along 200 compiles through the client, which must stay at most 150 MB
//   and flat.
//
// Usage: build/bench/compile_service_bench [ROUNDS] [COMPILES]      (default 9 rounds, 200 compiles)
#include "support/compile_service.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using tolvik::testing::Printed;
using tolvik::testing::RunIn;
using tolvik::testing::ServiceProcess;
using tolvik::testing::TempDir;
using tolvik::testing::Variables;

const std::string kJar = std::string(TOLVIK_STAGE_DIR) + "/helpers/compile-service.jar";
// The client program that hands each compile to the running service over the socket; the cold runs
// call `javac` directly instead.
const std::string kClient = std::string(TOLVIK_STAGE_DIR) + "/tolvik-compile";
// Both `javac` and the client run under this same locale, so that their printed results can be
// compared for equality in each round.
const Variables kLocale = {{"LC_ALL", "C.UTF-8"}};

std::string SmallProgram()
{
    // The program is only compiled here, never run; it reads `n` and would print the sum of the
    // squares from 1 to `n`.
    return "import java.util.Scanner;\n"
           "public class Main {\n"
           "    public static void main(String[] args) {\n"
           "        Scanner in = new Scanner(System.in);\n"
           "        int n = in.nextInt();\n"
           "        long sum = 0;\n"
           "        for (int i = 1; i <= n; i++) sum += (long) i * i;\n"
           "        System.out.println(sum);\n"
           "    }\n"
           "}\n";
}

// 300 lines: a class of 41 small methods and a main that calls them.
std::string LargeProgram()
{
    std::string text = "import java.util.*;\npublic class Main {\n";
    // Each method takes 7 lines, so the text is 2 + 41 × 7 + 4 + 8 + 3 = 304 lines.
    for (int i = 0; i < 41; ++i) {
        const std::string n = std::to_string(i);
        text += "    static int work" + n + "(List<Integer> values, int k) {\n" + "        int total = " + n + ";\n"
            + "        for (int v : values) total += v * k + " + n + ";\n"
            + "        Map<String, Integer> seen = new HashMap<>();\n" + "        seen.put(\"w" + n + "\", total);\n"
            + "        return seen.getOrDefault(\"w" + n + "\", 0);\n}\n";
    }
    text += "    public static void main(String[] args) {\n        List<Integer> values = new ArrayList<>();\n"
            "        for (int i = 0; i < 10; i++) values.add(i);\n        long sum = 0;\n";
    // Only the first 8 methods are called, but all 41 are still compiled.
    for (int i = 0; i < 8; ++i)
        text += "        sum += work" + std::to_string(i) + "(values, " + std::to_string(i) + ");\n";
    text += "        System.out.println(sum);\n    }\n}\n";
    return text;
}

// Takes its argument by value, so sorting leaves the caller's vector untouched. For an even count
// it returns the upper middle: for {5, 1, 4, 2} it sorts to {1, 2, 4, 5} and returns 4. It returns
// 0 for no values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    // Returns -1 when there is no VmRSS line, for instance when the process has exited.
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // lines as they come, also into a file
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    const int compiles = argc > 2 ? std::atoi(argv[2]) : 200;
    TempDir home;
    std::filesystem::create_directory(home / "runtime");
    // Gives the owner full access to the folder that holds the socket and removes all access for
    // everyone else.
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directory(home / "scratch");
    const std::string socket = home / "runtime/compile.sock";
    ServiceProcess service;
    // The clock starts before `Start`, so the printed time includes the JVM's start and warm-up.
    const auto start = std::chrono::steady_clock::now();
    const auto first = service.Start(kJar, socket, kLocale);
    if (!first || first->Head().word != "ready") {
        std::fprintf(stderr, "the compile service did not start\n");
        return 1;
    }
    std::printf("service ready after %.2f s (JVM start and warm-up)\n",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    // Both commands get the same arguments; "-d ./" writes the class file into the folder each one
    // runs in.
    const std::vector<std::string> arguments = {"-d", "./", "-encoding", "utf8", "Main.java"};
    std::printf("%-10s %12s %12s %8s\n", "program", "cold javac", "client", "ratio");
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"10 lines", SmallProgram()},
             std::pair<std::string, std::string>{"300 lines", LargeProgram()}}) {
        // The cold and warm compiles work in separate folders, so neither one's class file lies in
        // the other's folder.
        const std::string cold = home.Write("cold/Main.java", text);
        const std::string warm = home.Write("warm/Main.java", text);
        std::vector<double> coldTimes;
        std::vector<double> warmTimes;
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::string> javac = {"javac"};
            javac.insert(javac.end(), arguments.begin(), arguments.end());
            std::vector<std::string> client = {kClient, "--socket", socket, "--javac", "javac", "--"};
            client.insert(client.end(), arguments.begin(), arguments.end());
            Printed coldResult;
            Printed warmResult;
            // Each round runs cold, then warm, so that slow drift on the machine affects both
            // series alike.
            coldTimes.push_back(Seconds([&] { coldResult = RunIn(home / "cold", javac, kLocale, home / "scratch"); }));
            warmTimes.push_back(Seconds([&] { warmResult = RunIn(home / "warm", client, kLocale, home / "scratch"); }));
            // A failed `javac` or differing results are only reported; that round's times still
            // count toward the medians.
            if (coldResult.status != 0 || !(coldResult == warmResult))
                std::fprintf(stderr, "round %d: the results differ or failed\n", round);
        }
        // The ratio is warm over cold of the two medians, not a median of per-round ratios: a cold
        // median of 800 ms and a warm one of 200 ms print 0.25x.
        std::printf("%-10s %10.0f ms %10.0f ms %7.2fx\n", name.c_str(), Median(coldTimes) * 1000,
            Median(warmTimes) * 1000, Median(warmTimes) / Median(coldTimes));
    }

    std::printf("\nresident memory of the service along %d compiles (300 lines each):\n", compiles);
    std::vector<std::string> client = {kClient, "--socket", socket, "--javac", "javac", "--"};
    client.insert(client.end(), arguments.begin(), arguments.end());
    long largest = 0;
    // The loop runs one step past `compiles`, so there is a reading after the last compile. With
    // 200 compiles the readings fall at 0, 25, …, 200 (nine of them), and step 200 skips the
    // compile.
    for (int i = 0; i <= compiles; ++i) {
        if (i % 25 == 0) {
            const long kilobytes = ResidentKilobytes(service.Pid());
            largest = std::max(largest, kilobytes);
            std::printf("  after %3d compiles: %6.1f MB\n", i, kilobytes / 1024.0);
        }
        if (i < compiles)
            RunIn(home / "warm", client, kLocale, home / "scratch");
    }
    std::printf("largest: %.1f MB (limit 150 MB)\n", largest / 1024.0);
    // Exits with 2 when the largest reading exceeds 150 MB.
    return largest <= 150 * 1024 ? 0 : 2;
}
