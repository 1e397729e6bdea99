// Times the editor's own part of compile-and-run: from the menu command "Компилировать с помощью скриптового файла"
// until the terminal's main() runs, against the floor, a bare fork and exec of the same program from this process.
// The terminal is bench_fake_terminal, which only notes the time of its start; the editor is the real main window
// with the real launcher, its source changed before each command as after typing (so the save is part of it).
// Rounds alternate the two; medians are printed. bench/compile_run.sh runs this on a private Xvfb server.
//
//     compile_run_bench ROUNDS FAKE_TERMINAL FILE...
#include "app/glib_start_watcher.h"
#include "app/main_window.h"
#include "app/tolvik_app.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"
#include "foundation/ui_services.h"
#include "printing_ui.h"
#include "running/process_launcher.h"
#include "settings/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/menuitem.h>

namespace {

namespace fs = std::filesystem;
using bench::Median;
using bench::PrintingUi;

long long NowNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The fake terminal's start times, one per line.
class TerminalLog {
public:
    explicit TerminalLog(fs::path path)
        : path_(std::move(path))
    {
    }
    std::size_t Count() const { return Read().size(); }
    // Waits (running the event loop) until the terminal started after `before` entries has noted its start.
    long long WaitForEntry(std::size_t before) const
    {
        if (!bench::PumpUntil([&] { return Count() > before; }, 60))
            return -1;
        return Read()[before];
    }

private:
    std::vector<long long> Read() const
    {
        std::ifstream in(path_);
        std::vector<long long> entries;
        for (long long value = 0; in >> value;)
            entries.push_back(value);
        return entries;
    }
    fs::path path_;
};

// The floor: fork, exec, and the child's main() noting the time.
double ForkExec(const std::string& terminal, const TerminalLog& log)
{
    const std::size_t before = log.Count();
    const long long start = NowNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        execl(terminal.c_str(), terminal.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const long long started = log.WaitForEntry(before);
    return started < 0 ? -1 : static_cast<double>(started - start) / 1e6;
}

// The editor: the text changed as by a key, then the menu command, until the terminal's main().
double CompileAndRun(tolvik::MainWindow& window, const TerminalLog& log)
{
    window.Editor().InsertText(0, " ");
    wxMenuItem* item = window.MenuItemNamed("compile-and-run");
    if (!item)
        return -1;
    const std::size_t before = log.Count();
    wxCommandEvent command(wxEVT_MENU, item->GetId());
    command.SetEventObject(&window);
    const long long start = NowNanoseconds();
    window.GetEventHandler()->SafelyProcessEvent(command);
    const long long started = log.WaitForEntry(before);
    return started < 0 ? -1 : static_cast<double>(started - start) / 1e6;
}

int Run(int rounds, const std::string& terminal, const std::vector<std::string>& files)
{
    char folderTemplate[] = "/tmp/tolvik-compile-run.XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("compile_run_bench: mkdtemp");
        return 2;
    }
    const fs::path folder = folderTemplate;
    const fs::path programDir = folder / "program";
    WriteFile(programDir / "jdk.ini", "\n" + terminal + "\n\nfalse\nfalse\n\n");
    WriteFile(programDir / "class_key" / "key_java.ini", "public\nclass\n");
    WriteFile(programDir / "class_key" / "main.ini", "\nString\n");
    const TerminalLog log(folder / "terminal.log");
    setenv("BENCH_TERMINAL_LOG", (folder / "terminal.log").c_str(), 1);

    PrintingUi ui;
    tolvik::GlibStartWatcher watcher([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    tolvik::PosixLauncher launcher(&watcher);
    std::printf("%-28s %10s %10s %8s\n", "file", "floor ms", "ours ms", "ours/fl");
    int status = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const fs::path source = folder / "work" / fs::path(file).filename();
        WriteFile(source, bytes.str());

        tolvik::StartupInput input{(programDir / "tolvik-mini-exp").string(), {source.string()},
            (folder / "work").string(), (folder / "config").string()};
        auto* window = new tolvik::MainWindow(input, ui, launcher);
        window->AttachSecondaryWindows(tolvik::CreateSecondaryWindows(*window));
        window->Show();
        bench::PumpUntil([&] { return window->IsShownOnScreen(); }, 60);
        std::vector<double> floor, ours, ratios;
        for (int round = 0; round <= rounds; ++round) { // round 0 warms up
            double f = 0;
            double o = 0;
            if (round % 2) {
                f = ForkExec(terminal, log);
                o = CompileAndRun(*window, log);
            } else {
                o = CompileAndRun(*window, log);
                f = ForkExec(terminal, log);
            }
            if (f < 0 || o < 0) {
                std::fprintf(stderr, "compile_run_bench: the terminal did not start\n");
                status = 1;
                break;
            }
            if (round == 0)
                continue;
            floor.push_back(f);
            ours.push_back(o);
            ratios.push_back(o / f);
        }
        window->Destroy();
        wxTheApp->Yield(true);
        if (ours.empty())
            continue;
        const std::string& text = bytes.str();
        const auto lines = std::count(text.begin(), text.end(), '\n');
        char label[64];
        const double size = static_cast<double>(text.size());
        std::snprintf(label, sizeof label, size >= 1e6 ? "%ld lines, %.1f MB" : "%ld lines, %.1f kB",
            static_cast<long>(lines), size >= 1e6 ? size / 1e6 : size / 1e3);
        std::printf("%-28s %10.1f %10.1f %8.2f\n", label, Median(floor), Median(ours), Median(ratios));
    }
    std::printf("Medians of %d rounds (ratio: median of the per-round ratios); floor: fork and exec from this "
                "process.\n",
        rounds);
    fs::remove_all(folder);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds < 1 || argc < 4) {
        std::fprintf(stderr, "usage: compile_run_bench ROUNDS FAKE_TERMINAL FILE... (ROUNDS >= 1)\n");
        return 2;
    }
    return bench::RunWithWx("compile_run_bench", argv,
        [&] { return Run(rounds, fs::absolute(argv[2]).string(), std::vector<std::string>(argv + 3, argv + argc)); });
}
