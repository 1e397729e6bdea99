// Times typing at the start of one very long line: the editor's SourceEditor in a shown frame holds a single line of
// about 1 MiB, and each key puts one character in at the caret as a key press does. One key lasts from the insertion
// until the window has painted it and the editor has no idle work left (idle styling, if any, is counted as well).
// Needs an X display; bench/README.md says how to run it on a private Xvfb server.
//
//     long_line_bench [KEYS] [KIB] [numbers|statements|string] [own]     (own: without the floor, for a profiler)
#include "editing/java_tokenizer.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <time.h>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/utils.h>

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no), only the measured keys are counted: their
// instruction count is repeatable whatever else the machine does. Without valgrind the requests do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;

// Processor time of this thread: on a busy machine the wall time of a key includes waiting for a processor, this
// does not (the drawing done by the X server is not in it either).
double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Runs the event loop until `done` holds; false after 60 seconds without it.
bool PumpUntil(const std::function<bool()>& done)
{
    return bench::PumpUntil(done, 60);
}

// Runs idle handlers until none asks for more, as the main loop would before the next key is read.
void RunIdleWork()
{
    for (int round = 0; round < 100000 && wxTheApp->ProcessIdle(); ++round) {
        wxTheApp->Yield(true);
    }
}

// The kinds of long line that turn up: generated data (an array initializer of numbers and names, many short
// tokens), generated code (declarations one after another, many short tokens, nearly all of them different) and a
// pasted text (one long string literal, one token).
enum class LineKind { Numbers, Statements, String };

const char* NameOf(LineKind kind)
{
    switch (kind) {
    case LineKind::Numbers:
        return "numbers";
    case LineKind::Statements:
        return "statements";
    case LineKind::String:
        break;
    }
    return "string";
}

std::string LongLine(LineKind kind, std::size_t bytes)
{
    std::string line = kind == LineKind::Numbers ? "int[] data = {"
        : kind == LineKind::Statements           ? "class OneLine {"
                                                 : "String text = \"";
    for (std::size_t i = 0; line.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        if (kind == LineKind::Numbers)
            line += std::to_string(i * 7919 % 100000) + ", value" + std::to_string(i % 97) + ", 0x1F, ";
        else if (kind == LineKind::Statements)
            line += " int v" + n + " = " + n + ";";
        else
            line += "Съешь же ещё этих мягких французских булок, да выпей чаю " + n + ". ";
    }
    line += kind == LineKind::Numbers ? "0};" : kind == LineKind::Statements ? " }" : "\";";
    return line;
}

bool painted = false;

// `styled`: the editor's own control, whose styles are checked afterwards; else the floor, a bare control.
int Measure(wxStyledTextCtrl& editor, bool styled, const char* name, const std::string& line, int keys)
{
    if (styled)
        static_cast<tolvik::SourceEditor&>(editor).LoadBytes(line);
    else
        editor.SetTextRaw(line.c_str());
    editor.GotoPos(0);
    editor.SetFocus();
    painted = false;
    editor.Refresh();
    if (!PumpUntil([] { return painted; })) {
        std::fprintf(stderr, "long_line_bench: the editor was not painted\n");
        return 1;
    }
    RunIdleWork();

    std::vector<double> paints;
    std::vector<double> totals;
    std::vector<double> cpus;
    for (int key = 0; key <= keys; ++key) {
        painted = false;
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        if (key > 0)
            CALLGRIND_TOGGLE_COLLECT;
        editor.AddText("x");
        if (!PumpUntil([] { return painted; })) {
            std::fprintf(stderr, "long_line_bench: a key was not painted\n");
            return 1;
        }
        const double paint = MillisecondsSince(start);
        RunIdleWork();
        const double total = MillisecondsSince(start);
        const double cpu = ThreadCpuMilliseconds() - cpuStart;
        if (key > 0) { // the first key also lays out the line for the first time
            CALLGRIND_TOGGLE_COLLECT;
            paints.push_back(paint);
            totals.push_back(total);
            cpus.push_back(cpu);
        }
    }
    // A burst: ten keys that arrive together are taken one after another before the window paints again, so the
    // longest the window can be blocked is the time until that one paint and the idle work after it are over.
    constexpr int kBurstKeys = 10;
    std::vector<double> bursts;
    for (int burst = 0; burst < 3; ++burst) {
        painted = false;
        const auto start = Clock::now();
        for (int key = 0; key < kBurstKeys; ++key)
            editor.AddText("x");
        if (!PumpUntil([] { return painted; })) {
            std::fprintf(stderr, "long_line_bench: a burst was not painted\n");
            return 1;
        }
        RunIdleWork();
        bursts.push_back(MillisecondsSince(start));
    }
    // The typed characters must be in place and styled as the tokenizer says, or the timing means nothing.
    editor.Colourise(0, -1);
    const std::string typed(static_cast<std::size_t>(keys) + 1 + 3 * kBurstKeys, 'x');
    const wxCharBuffer raw = editor.GetTextRaw();
    const std::string text(raw.data(), raw.length());
    const int expectedStyle = styled ? static_cast<int>(tolvik::TokenKind::Identifier) : 0;
    if (text.compare(0, typed.size(), typed) != 0 || text.compare(typed.size(), line.size(), line) != 0
        || editor.GetStyleAt(0) != expectedStyle) {
        std::fprintf(stderr, "long_line_bench: the text or its styles are wrong after typing\n");
        return 1;
    }
    std::printf("%-28s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", name, Median(paints), Median(totals), Median(cpus),
        *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()),
        *std::max_element(bursts.begin(), bursts.end()));
    return 0;
}

int Run(int keys, std::size_t bytes, const std::string& only, bool withFloor)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "long_line_bench", wxPoint(0, 0), wxSize(1000, 700));
    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    auto* editor = new tolvik::SourceEditor(frame);
    // The floor: a bare control with the same font, no styling, the other settings as Scintilla has them.
    auto* floor = new wxStyledTextCtrl(frame);
    floor->StyleSetFont(wxSTC_STYLE_DEFAULT, editor->StyleGetFont(wxSTC_STYLE_DEFAULT));
    floor->StyleClearAll();
    for (wxStyledTextCtrl* control : {static_cast<wxStyledTextCtrl*>(editor), floor}) {
        control->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        panes->Add(control, 1, wxEXPAND);
    }
    frame->SetSizer(panes);
    frame->Show();
    if (!PumpUntil([&] { return frame->IsShownOnScreen(); })) {
        std::fprintf(stderr, "long_line_bench: the frame was not shown\n");
        return 1;
    }
    std::printf("%d keys typed at the start of one line of %zu KiB (after one unmeasured key)\n", keys, bytes / 1024);
    std::printf(
        "%-28s %9s %9s %9s %9s %9s %9s\n", "line", "paint ms", "total ms", "cpu ms", "fastest", "slowest", "burst ms");
    int status = 0;
    // Interleaved, so that a machine busy for a while weighs on both alike.
    for (const LineKind kind : {LineKind::Numbers, LineKind::Statements, LineKind::String}) {
        if (!only.empty() && only != NameOf(kind))
            continue;
        const std::string line = LongLine(kind, bytes);
        for (const bool styled : {true, false}) {
            if (status == 0 && (styled || withFloor)) {
                const char* const names[] = {"numbers and names", "statements", "one string literal"};
                const std::string name = std::string(names[static_cast<int>(kind)]) + (styled ? "" : ", floor");
                status = Measure(
                    styled ? *static_cast<wxStyledTextCtrl*>(editor) : *floor, styled, name.c_str(), line, keys);
            }
        }
    }
    std::printf("Medians per key (fastest and slowest of the total); the total includes the idle work after the\n"
                "paint, cpu is this thread's processor time for it; burst: the slowest of three bursts of ten keys\n"
                "taken together, until painted and idle. Aims: at most 50 ms per key and 200 ms per burst, near\n"
                "the floor (a bare control with the same font and no styling).\n");
    frame->Destroy();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int keys = argc > 1 ? std::atoi(argv[1]) : 15;
    const long kib = argc > 2 ? std::atol(argv[2]) : 1024;
    const std::string only = argc > 3 ? argv[3] : "";
    const bool withFloor = !(argc > 4 && std::string(argv[4]) == "own");
    if (keys < 1 || kib < 1 || (only != "" && only != "numbers" && only != "statements" && only != "string")) {
        std::fprintf(
            stderr, "usage: long_line_bench [KEYS] [KIB] [numbers|statements|string] [own] (KEYS, KIB at least 1)\n");
        return 2;
    }
    return bench::RunWithWx(
        "long_line_bench", argv, [&] { return Run(keys, static_cast<std::size_t>(kib) * 1024, only, withFloor); });
}
