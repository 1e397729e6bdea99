// Times the debugger through the real main window, on a 30-line program whose variables hold an array of 1,000
// items: from "Шаг" to the new line marked and the variables painted; from "Отладка" to the first breakpoint against
// compile-and-run to the program's first output line (the same program, whose first line prints); and the main loop's
// longest stall while debugging (the longest single turn of the event loop). The terminal is a stand-in that runs
// the script's words with no console (`read` ends at once) and writes what the program prints to a file, so that
// rounds follow each other without a person. Rounds alternate the order of the two starts; medians are printed.
//
//     DISPLAY=:NN debugger_bench ROUNDS STEPS DEBUGGER_JAR
#include "app/glib_start_watcher.h"
#include "app/main_window.h"
#include "app/tolvik_app.h"
#include "debugging/debug_pane.h"
#include "debugging/debug_session.h"
#include "debugging/variables_panel.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"
#include "foundation/ui_services.h"
#include "printing_ui.h"
#include "running/process_launcher.h"
#include "settings/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/menuitem.h>
#include <wx/textctrl.h>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;
using bench::PrintingUi;

const char kProgram[] = "public class Main {\n" // 1
                        "    static int twice(int v) {\n" // 2
                        "        return 2 * v;\n" // 3
                        "    }\n" // 4
                        "    static long sum(int[] a) {\n" // 5
                        "        long s = 0;\n" // 6
                        "        for (int x : a)\n" // 7
                        "            s += x;\n" // 8
                        "        return s;\n" // 9
                        "    }\n" // 10
                        "    public static void main(String[] args) {\n" // 11
                        "        System.out.println(\"start\");\n" // 12
                        "        int[] a = new int[1000];\n" // 13
                        "        String name = \"bench\";\n" // 14
                        "        long total = 0;\n" // 15
                        "        double mean = 0;\n" // 16
                        "        char mark = 'x';\n" // 17
                        "        boolean done = false;\n" // 18
                        "        for (int i = 0; i < a.length; i++) {\n" // 19
                        "            a[i] = twice(i);\n" // 20
                        "            total += a[i];\n" // 21
                        "            mean = (double) total / (i + 1);\n" // 22
                        "        }\n" // 23
                        "        done = true;\n" // 24
                        "        System.out.println(name + \" \" + total + \" \" + mean + \" \" + mark);\n" // 25
                        "        System.out.println(sum(a) + \" \" + done);\n" // 26
                        "    }\n" // 27
                        "}\n" // 28
                        "// 29\n" // 29
                        "// 30\n"; // 30
constexpr int kFirstLine = 12;
constexpr int kLoopLine = 20;

// The terminal's stand-in: runs the words after -e, without a console, what they print going to a file.
const char kTerminal[] = "#!/bin/sh\n"
                         "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\n"
                         "shift\n"
                         "exec \"$@\" </dev/null >>\"$BENCH_PROGRAM_OUTPUT\" 2>&1\n";

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the event loop until `done`, noting the longest single turn of the loop in `stall`.
bool Pump(const std::function<bool()>& done, double& stall, double seconds = 60)
{
    const auto start = Clock::now();
    while (!done()) {
        if (MillisecondsSince(start) > seconds * 1000)
            return false;
        const auto turn = Clock::now();
        wxTheApp->Yield(true);
        stall = std::max(stall, MillisecondsSince(turn));
        wxMicroSleep(100);
    }
    return true;
}

class Bench {
public:
    Bench(tolvik::MainWindow& window, fs::path output)
        : window_(window)
        , output_(std::move(output))
    {
    }

    // "Отладка" until the breakpoint on the first line is shown; -1 when it does not come.
    double DebugToFirstBreakpoint()
    {
        const int before = window_.Debugger().StopsShown();
        const auto start = Clock::now();
        window_.StartDebugging();
        if (!Pump([&] { return window_.Debugger().StopsShown() > before && window_.Debugger().CurrentStop(); },
                startStall)) {
            std::fprintf(stderr, "debugger_bench: no first stop; message line: %s; the program printed:\n%s\n",
                window_.MessageLine().GetValue().utf8_string().c_str(), ReadFile(output_).c_str());
            return -1;
        }
        return MillisecondsSince(start);
    }

    // "Шаг" from the loop's line until the next stop is marked and the variables painted, STEPS times.
    bool Steps(int steps, std::vector<double>& times)
    {
        for (int i = 0; i < steps; ++i) {
            const int before = window_.Debugger().StopsShown();
            const auto start = Clock::now();
            window_.StepOver();
            if (!Pump([&] { return window_.Debugger().StopsShown() > before && window_.Debugger().CurrentStop(); },
                    stepStall))
                return false;
            // What the pupil sees: the editor's mark and the variables, painted now rather than at the next idle.
            window_.Editor().Update();
            if (window_.DebugPaneShown())
                window_.DebugPaneShown()->Variables().Update();
            times.push_back(MillisecondsSince(start));
        }
        return true;
    }

    void StopDebugging()
    {
        window_.StopDebugging();
        double ignored = 0;
        // The run's program ends with the helper; let its output settle before the next start.
        Pump([&] { return !window_.Debugger().Active(); }, ignored);
    }

    // Compile-and-run until the program's first line of output has come; -1 when it does not.
    double CompileAndRunToFirstOutput()
    {
        fs::remove(output_);
        wxMenuItem* item = window_.MenuItemNamed("compile-and-run");
        if (!item)
            return -1;
        wxCommandEvent command(wxEVT_MENU, item->GetId());
        command.SetEventObject(&window_);
        const auto start = Clock::now();
        window_.GetEventHandler()->SafelyProcessEvent(command);
        double ignored = 0;
        if (!Pump([&] { return ReadFile(output_).find("start\n") != std::string::npos; }, ignored))
            return -1;
        const double took = MillisecondsSince(start);
        // Until the script has ended, so that the next round's compile does not meet it.
        Pump([&] { return ReadFile(output_).find("bench ") != std::string::npos; }, ignored);
        return took;
    }

    // The longest turns of the main loop while a debugging run starts (helper, script, terminal, first stop) and while
    // it is stepped.
    double startStall = 0;
    double stepStall = 0;

private:
    tolvik::MainWindow& window_;
    fs::path output_;
};

int Run(int rounds, int steps, const fs::path& jar)
{
    char folderTemplate[] = "/tmp/tolvik-debugger-bench.XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("debugger_bench: mkdtemp");
        return 2;
    }
    const fs::path folder = folderTemplate;
    const fs::path programDir = folder / "program";
    const fs::path bin = folder / "bin";
    WriteFile(bin / "rxvt", kTerminal);
    fs::permissions(bin / "rxvt", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + getenv("PATH")).c_str(), 1);
    setenv("BENCH_PROGRAM_OUTPUT", (folder / "output.txt").c_str(), 1);
    WriteFile(programDir / "jdk.ini", "\nrxvt\n\nfalse\nfalse\n\n");
    fs::create_directories(programDir / "helpers");
    fs::copy_file(jar, programDir / "helpers" / "debugger.jar");
    const fs::path source = folder / "work" / "Main.java";
    WriteFile(source, kProgram);

    PrintingUi ui;
    tolvik::GlibStartWatcher watcher([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    tolvik::PosixLauncher launcher(&watcher);
    tolvik::StartupInput input{(programDir / "tolvik-mini-exp").string(), {source.string()}, (folder / "work").string(),
        (folder / "config").string()};
    auto* window = new tolvik::MainWindow(input, ui, launcher);
    window->AttachSecondaryWindows(tolvik::CreateSecondaryWindows(*window));
    window->Show();
    bench::PumpUntil([&] { return window->IsShownOnScreen(); }, 60);

    Bench bench(*window, folder / "output.txt");
    std::vector<double> debugStarts, runStarts, ratios, stepTimes;
    int status = 0;
    for (int round = 0; round <= rounds && status == 0; ++round) { // round 0 warms up
        double run = 0;
        if (round % 2)
            run = bench.CompileAndRunToFirstOutput();
        window->Editor().GotoLine(kFirstLine - 1);
        window->ToggleBreakpoint();
        const double debug = bench.DebugToFirstBreakpoint();
        window->Editor().GotoLine(kFirstLine - 1);
        window->ToggleBreakpoint();
        window->Editor().GotoLine(kLoopLine - 1);
        window->ToggleBreakpoint();
        std::vector<double> times;
        double ignored = 0;
        const bool stepped = debug >= 0 && (window->ContinueDebugging(), true)
            && Pump(
                [&] {
                    return window->Debugger().CurrentStop() && window->Debugger().CurrentStop()->frames.size()
                        && window->Debugger().CurrentStop()->frames.front().line == kLoopLine;
                },
                ignored)
            && bench.Steps(steps, times);
        window->Editor().GotoLine(kLoopLine - 1);
        window->ToggleBreakpoint();
        bench.StopDebugging();
        if (round % 2 == 0)
            run = bench.CompileAndRunToFirstOutput();
        if (debug < 0 || run < 0 || !stepped) {
            std::fprintf(stderr,
                "debugger_bench: round %d failed (debug %.0f, run %.0f, stepped %d); message line: %s\n", round, debug,
                run, stepped, window->MessageLine().GetValue().utf8_string().c_str());
            status = 1;
            break;
        }
        if (round == 0)
            continue;
        debugStarts.push_back(debug);
        runStarts.push_back(run);
        ratios.push_back(debug / run);
        stepTimes.insert(stepTimes.end(), times.begin(), times.end());
    }
    window->Destroy();
    wxTheApp->Yield(true);
    if (!stepTimes.empty()) {
        std::sort(stepTimes.begin(), stepTimes.end());
        std::printf("step to line marked and variables painted (30 lines, int[1000]), %zu steps: median %.1f ms, "
                    "90th percentile %.1f ms, max %.1f ms\n",
            stepTimes.size(), Median(stepTimes), stepTimes[stepTimes.size() * 9 / 10], stepTimes.back());
        std::printf("\"Отладка\" to the first breakpoint: median %.0f ms; compile-and-run to the first output line: "
                    "median %.0f ms; ratio (median of the rounds' ratios) %.2f\n",
            Median(debugStarts), Median(runStarts), Median(ratios));
        std::printf("longest main-loop turn while debugging: %.1f ms from \"Отладка\" to the first stop, %.1f ms "
                    "while stepping\n",
            bench.startStall, bench.stepStall);
    }
    fs::remove_all(folder);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 0;
    if (rounds < 1 || steps < 1 || argc < 4) {
        std::fprintf(stderr, "usage: debugger_bench ROUNDS STEPS DEBUGGER_JAR\n");
        return 2;
    }
    return bench::RunWithWx("debugger_bench", argv, [&] { return Run(rounds, steps, fs::absolute(argv[3])); });
}
