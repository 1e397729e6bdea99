// The warm compile service as the pupil feels it, old and new in the same run:
//   1. compile-and-run: from the command (the F5 key's) to the program's first line of output in the terminal,
//      through the warm service and through the cold javac (the service switched off), for a 10-line and a
//      300-line program;
//   2. errors while typing: from the last key (one ';' taken away in the 300-line program) to the error mark
//      painted, and the longest main-loop stall while the check runs;
//   3. the service's resident memory after 100 and 200 checks.
// The terminal is a small bash script that runs the compile-and-run script and notes when the program's first line
// arrives. Run under Xvfb: DISPLAY=:NN build/bench/editor_feedback_bench [ROUNDS]
#include "app/glib_start_watcher.h"
#include "app/main_window.h"
#include "app/tolvik_app.h"
#include "compiling/compile_service.h"
#include "compiling/typing_check.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"
#include "foundation/ui_services.h"
#include "printing_ui.h"
#include "running/compile_errors_view.h"
#include "running/process_launcher.h"
#include "settings/startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/time.h>
#include <vector>
#include <wx/menuitem.h>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;
using bench::PrintingUi;

// The terminal: runs the script with its input at its end and notes (wall-clock microseconds) when the program's
// first line, FIRST-LINE, arrives.
const char kTerminal[] = "#!/bin/bash\n"
                         "[ \"$1\" = -e ] && shift\n"
                         "\"$@\" 2>&1 </dev/null | while IFS= read -r line; do\n"
                         "    [ \"$line\" = FIRST-LINE ] && echo \"${EPOCHREALTIME/./}\" >>\"$BENCH_FIRST_LINE_LOG\"\n"
                         "done\n";

long long WallMicroseconds()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_usec;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<long long> ReadLog(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<long long> entries;
    for (long long value = 0; in >> value;)
        entries.push_back(value);
    return entries;
}

// A program of about `lines` lines whose first output line is FIRST-LINE.
std::string Program(int lines)
{
    std::string text = "public class Main {\n    public static void main(String[] args) {\n"
                       "        System.out.println(\"FIRST-LINE\");\n        int total = 0;\n";
    int written = 4;
    int method = 0;
    std::string methods;
    while (written + 8 < lines) {
        text += "        total += step" + std::to_string(method) + "(total);\n";
        methods += "    static int step" + std::to_string(method) + "(int value) {\n        int result = value * 3 + "
            + std::to_string(method) + ";\n        for (int i = 0; i < 3; i++) {\n            result ^= i;\n"
            + "        }\n        return result;\n    }\n";
        written += 8;
        ++method;
    }
    return text + "        System.out.println(total);\n    }\n" + methods + "}\n";
}

// The longest single turn of the event loop while waiting for `done`.
struct Waited {
    bool done = false;
    double milliseconds = 0;
    double longestTurn = 0;
};

Waited PumpMeasuring(const std::function<bool()>& done, double seconds)
{
    Waited waited;
    const auto start = Clock::now();
    while (!(waited.done = done())) {
        if (MillisecondsSince(start) > seconds * 1000)
            break;
        const auto turn = Clock::now();
        wxTheApp->Yield(true);
        waited.longestTurn = std::max(waited.longestTurn, MillisecondsSince(turn));
        wxMicroSleep(100);
    }
    waited.milliseconds = MillisecondsSince(start);
    return waited;
}

double KeyToFirstLine(tolvik::MainWindow& window, const fs::path& log)
{
    window.Editor().InsertText(window.Editor().GetLength(), " "); // changed as by a key: the save is part of it
    wxMenuItem* item = window.MenuItemNamed("compile-and-run");
    const std::size_t before = ReadLog(log).size();
    wxCommandEvent command(wxEVT_MENU, item->GetId());
    command.SetEventObject(&window);
    const long long start = WallMicroseconds();
    window.GetEventHandler()->SafelyProcessEvent(command);
    if (!bench::PumpUntil([&] { return ReadLog(log).size() > before; }, 120))
        return -1;
    return static_cast<double>(ReadLog(log)[before] - start) / 1000.0;
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

int Run(int rounds)
{
    char folderTemplate[] = "/tmp/tolvik-service-bench.XXXXXX";
    if (!mkdtemp(folderTemplate))
        return 2;
    const fs::path folder = folderTemplate;
    const fs::path programDir = folder / "program";
    const fs::path terminal = folder / "terminal.sh";
    WriteFile(terminal, kTerminal);
    fs::permissions(terminal, fs::perms::owner_all);
    WriteFile(programDir / "jdk.ini", "\n" + terminal.string() + "\n\nfalse\nfalse\n\n");
    WriteFile(programDir / "class_key" / "key_java.ini", "public\nclass\n");
    WriteFile(programDir / "class_key" / "main.ini", "\nString\n");
    fs::create_directories(programDir / "helpers");
    fs::create_symlink(TOLVIK_STAGE_DIR "/helpers/compile-service.jar", programDir / "helpers/compile-service.jar");
    fs::create_symlink(TOLVIK_STAGE_DIR "/tolvik-compile", programDir / "tolvik-compile");
    const fs::path log = folder / "first-line.log";
    setenv("BENCH_FIRST_LINE_LOG", log.c_str(), 1);

    PrintingUi ui;
    tolvik::GlibStartWatcher watcher([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    tolvik::PosixLauncher launcher(&watcher);
    int status = 0;
    std::printf("Compile-and-run, from the command to the program's first line (medians of %d rounds, ms)\n", rounds);
    std::printf("%-12s %10s %10s %8s\n", "program", "cold", "warm", "warm/cold");
    for (const int lines : {10, 300}) {
        const fs::path source = folder / ("work" + std::to_string(lines)) / "Main.java";
        WriteFile(source, Program(lines));
        tolvik::StartupInput input{
            (programDir / "tolvik-mini-exp").string(), {source.string()}, source.parent_path().string(), ""};
        auto* window = new tolvik::MainWindow(input, ui, launcher);
        window->Show();
        if (!bench::PumpUntil([&] { return window->CompileService().IsReady(); }, 120)) {
            std::fprintf(stderr, "editor_feedback_bench: the service did not become ready\n");
            return 1;
        }
        std::vector<double> warm, cold;
        for (int round = 0; round <= rounds; ++round) { // round 0 warms up
            const double took = KeyToFirstLine(*window, log);
            if (round > 0 && took >= 0)
                warm.push_back(took);
        }
        window->State().FastCompile = "false";
        window->SettingsSaved();
        for (int round = 0; round <= rounds; ++round) {
            const double took = KeyToFirstLine(*window, log);
            if (round > 0 && took >= 0)
                cold.push_back(took);
        }
        if (warm.empty() || cold.empty()) {
            std::fprintf(stderr, "editor_feedback_bench: the program's first line never came\n");
            status = 1;
        } else {
            std::printf("%-12s %10.0f %10.0f %8.2f\n", (std::to_string(lines) + " lines").c_str(), Median(cold),
                Median(warm), Median(warm) / Median(cold));
        }
        window->Destroy();
        wxTheApp->Yield(true);
    }

    // Errors while typing in the 300-line program.
    const fs::path source = folder / "typing" / "Main.java";
    const std::string good = Program(300);
    WriteFile(source, good);
    tolvik::StartupInput input{
        (programDir / "tolvik-mini-exp").string(), {source.string()}, source.parent_path().string(), ""};
    auto* window = new tolvik::MainWindow(input, ui, launcher);
    window->Show();
    if (!bench::PumpUntil([&] { return window->CompileService().IsReady(); }, 120))
        return 1;
    tolvik::SourceEditor& editor = window->Editor();
    const int semicolon = static_cast<int>(good.find("int total = 0;") + std::string("int total = 0").size());
    std::vector<double> toMarks, stalls;
    int checks = 0;
    window->TypingChecks().onChecked = [&] { ++checks; };
    for (int round = 0; round <= rounds; ++round) {
        editor.DeleteRange(semicolon, 1); // the last key
        const auto start = Clock::now();
        const Waited marked = PumpMeasuring([&] { return !window->CompileErrors().MarkedLines().empty(); }, 60);
        editor.Update(); // painted
        const double painted = MillisecondsSince(start);
        const int checksBefore = checks;
        editor.InsertText(semicolon, ";"); // mended
        const Waited cleared
            = PumpMeasuring([&] { return checks > checksBefore && window->CompileErrors().MarkedLines().empty(); }, 60);
        if (!marked.done || !cleared.done) {
            std::fprintf(stderr, "editor_feedback_bench: no marks while typing\n");
            status = 1;
            break;
        }
        if (round == 0)
            continue;
        toMarks.push_back(painted);
        stalls.push_back(std::max(marked.longestTurn, cleared.longestTurn));
    }
    if (!toMarks.empty()) {
        std::printf("\nErrors while typing, 300 lines, one error (%d rounds): last key to the mark painted: median "
                    "%.0f ms (includes the %d ms pause); longest main-loop turn while checking: median %.1f ms, "
                    "worst %.1f ms\n",
            rounds, Median(toMarks), static_cast<int>(tolvik::kTypingPause.count()), Median(stalls),
            *std::max_element(stalls.begin(), stalls.end()));
    }

    // The service's memory over many checks: each edit alternately breaks and mends the text, saved to be checked
    // at once.
    const pid_t service = window->CompileService().ProcessId();
    long after100 = -1;
    for (int check = 1; check <= 200 && status == 0; ++check) {
        const int before = checks;
        if (check % 2)
            editor.DeleteRange(semicolon, 1);
        else
            editor.InsertText(semicolon, ";");
        window->TypingChecks().Saved();
        if (!bench::PumpUntil([&] { return checks > before; }, 60)) {
            std::fprintf(stderr, "editor_feedback_bench: check %d unanswered\n", check);
            status = 1;
        }
        if (check == 100)
            after100 = ResidentKilobytes(service);
    }
    std::printf("\nThe service's resident memory: %ld MB after 100 checks, %ld MB after 200 checks\n", after100 / 1024,
        ResidentKilobytes(service) / 1024);
    window->Destroy();
    wxTheApp->Yield(true);
    fs::remove_all(folder);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    return bench::RunWithWx("editor_feedback_bench", argv, [&] { return Run(rounds < 1 ? 1 : rounds); });
}
