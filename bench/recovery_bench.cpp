// What keeping the unsaved text against a crash costs while the pupil types: the editor (a shown frame with the
// source editor) gets a key in the middle of a large Java text every 100 ms for some seconds, once with the recovery
// keeper writing into a temporary folder and once without it, in turn. A 2 ms timer measures the main loop: the
// longest gap between its ticks beyond its period is the longest stall the pupil could feel. Also the longest key
// (its insertion until the event loop runs again) and how many recovery files were written. Needs an X display; see
// bench/README.md.
//
//     recovery_bench [MEGABYTES] [SECONDS] [ROUNDS]
#include "editing/recovery_keeper.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/frame.h>
#include <wx/timer.h>

namespace {

using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;

std::string JavaText(std::size_t bytes)
{
    std::string text = "public class Big {\n";
    for (int i = 0; text.size() < bytes; ++i)
        text += "    int value" + std::to_string(i) + " = " + std::to_string(i * 7) + "; // комментарий\n";
    return text + "}\n";
}

struct Run {
    double longestStall = 0;
    double longestKey = 0;
    int writes = 0;
};

// What a write costs the editor's thread itself, apart from the load of the machine: the copy of the whole text
// after a key in the middle (the keeper's only work there), and the next key, which moves Scintilla's gap back from
// the end where the copy left it. Medians and maxima of `times` tries.
void TimeTheCopy(const std::string& text, int times)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "recovery bench", wxDefaultPosition, wxSize(1000, 700));
    auto* editor = new tolvik::SourceEditor(frame);
    frame->Show();
    editor->LoadBytes(text);
    editor->GotoPos(editor->GetLength() / 2);
    std::vector<double> copies, nextKeys;
    for (int i = 0; i < times; ++i) {
        editor->AddText("x");
        auto start = Clock::now();
        const std::string copy = editor->Bytes();
        copies.push_back(MillisecondsSince(start));
        start = Clock::now();
        editor->AddText("y");
        nextKeys.push_back(MillisecondsSince(start));
    }
    std::printf("  the copy: median %.1f ms, longest %.1f ms; the key after it: median %.1f ms, longest %.1f ms\n",
        Median(copies), *std::max_element(copies.begin(), copies.end()), Median(nextKeys),
        *std::max_element(nextKeys.begin(), nextKeys.end()));
    frame->Destroy();
    wxTheApp->Yield(true);
}

Run Type(const std::string& text, double seconds, bool keep, const std::string& folder)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "recovery bench", wxDefaultPosition, wxSize(1000, 700));
    auto* editor = new tolvik::SourceEditor(frame);
    frame->Show();
    editor->LoadBytes(text);
    std::filesystem::remove_all(folder);
    Run run;
    {
        tolvik::RecoveryKeeper keeper(
            *editor, *frame, keep ? folder : "", [] { return std::string(); },
            [](const std::string& warning) { std::fprintf(stderr, "%s\n", warning.c_str()); });
        if (keep)
            keeper.Store()->onWritten = [&run](const std::optional<std::string>&) { ++run.writes; };
        editor->GotoPos(editor->GetLength() / 2);
        editor->SetFocus();
        bench::PumpUntil([] { return false; }, 0.5); // the first paint and styling settle

        constexpr int kTickMs = 2;
        wxTimer ticker;
        Clock::time_point lastTick = Clock::now();
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            run.longestStall = std::max(run.longestStall, MillisecondsSince(lastTick) - kTickMs);
            lastTick = Clock::now();
        });
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const auto start = Clock::now();
            editor->AddText("x");
            run.longestKey = std::max(run.longestKey, MillisecondsSince(start));
        });
        lastTick = Clock::now();
        ticker.Start(kTickMs);
        keys.Start(100);
        bench::PumpUntil([] { return false; }, seconds);
        keys.Stop();
        ticker.Stop();
        if (keep)
            keeper.Store()->WaitUntilDone();
    }
    frame->Destroy();
    wxTheApp->Yield(true);
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 4;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    return bench::RunWithWx("recovery_bench", argv, [&] {
        const std::string text = JavaText(static_cast<std::size_t>(megabytes * 1024 * 1024));
        const std::string folder = "/tmp/tolvik-recovery-bench-" + std::to_string(getpid()) + "/";
        std::vector<double> stalls[2], keyTimes[2];
        int writes = 0;
        for (int round = 0; round < rounds; ++round) {
            for (const bool keep : {false, true}) {
                const Run run = Type(text, seconds, keep, folder);
                stalls[keep].push_back(run.longestStall);
                keyTimes[keep].push_back(run.longestKey);
                writes += run.writes;
                std::printf("round %d %-12s longest stall %7.1f ms, longest key %6.1f ms, writes %d\n", round + 1,
                    keep ? "recovery" : "no recovery", run.longestStall, run.longestKey, run.writes);
                std::fflush(stdout);
            }
        }
        std::filesystem::remove_all(folder);
        std::fflush(stdout);
        std::printf("%.0f MB, %d rounds of %.0f s, a key every 100 ms (medians):\n", megabytes, rounds, seconds);
        std::printf(
            "  no recovery: longest stall %.1f ms, longest key %.1f ms\n", Median(stalls[0]), Median(keyTimes[0]));
        std::printf("  recovery:    longest stall %.1f ms, longest key %.1f ms, %.1f writes per round\n",
            Median(stalls[1]), Median(keyTimes[1]), static_cast<double>(writes) / rounds);
        TimeTheCopy(text, 20);
        return 0;
    });
}
