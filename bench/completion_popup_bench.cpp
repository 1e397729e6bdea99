// Times the completion pop-up opening on a 10,000-entry word list: the editor's own CompletionPopup over a
// SourceEditor in a shown frame, called as Ctrl+Space calls it, in turn with the floor, Scintilla's own list on a
// bare wxStyledTextCtrl given the same entries. One opening lasts from that call until the list has been painted.
// bench/completion_popup.sh runs this on a private Xvfb server.
//
//     completion_popup_bench [RUNS] [ENTRIES]
#include "editing/completion_popup.h"
#include "editing/source_editor.h"
#include "event_loop_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/popupwin.h>
#include <wx/stc/stc.h>
#include <wx/utils.h>

namespace {

using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;

// Runs the event loop until `done` holds; false after 20 seconds without it.
bool PumpUntil(const std::function<bool()>& done)
{
    return bench::PumpUntil(done, 20);
}

// A word list as pupils' lists look, only longer: keywords, calls, whole statements, repeats. The entry the typed
// text selects is the last one, so the selection search walks the whole list.
std::vector<std::string> WordList(std::size_t count)
{
    const char* const patterns[] = {"method%05zu()", "System.out.println(\"line %zu\");", "int value%zu = 0;",
        "for (int i = 0; i < %zu; i++) {", "String.valueOf(%zu)", "public static final int LIMIT_%zu = 1;"};
    std::vector<std::string> words;
    char text[128];
    for (std::size_t i = 0; i + 1 < count; ++i) {
        std::snprintf(text, sizeof text, patterns[i % std::size(patterns)], i);
        words.emplace_back(text);
    }
    words.emplace_back("ZetaLast()");
    return words;
}

std::vector<wxWindow*> ShownPopups(wxWindow& editor)
{
    std::vector<wxWindow*> popups;
    for (wxWindow* child : editor.GetChildren())
        if (wxDynamicCast(child, wxPopupWindow) && child->IsShown())
            popups.push_back(child);
    return popups;
}

bool painted = false;

void WatchPaint(wxWindow* window)
{
    window->Bind(wxEVT_PAINT, [](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });
    for (wxWindow* child : window->GetChildren())
        WatchPaint(child);
}

// One opening: from `open` until a shown pop-up child of `editor` has been painted; -1 when it did not open or
// paint. `check` tells whether the list opened as it should; `close` closes it.
double OpenOnce(wxWindow& editor, const std::function<void()>& open, const std::function<bool()>& check,
    const std::function<void()>& close, double* inCall)
{
    const auto start = Clock::now();
    open();
    *inCall = MillisecondsSince(start);
    const auto popups = ShownPopups(editor);
    if (popups.empty() || !check()) {
        std::fprintf(stderr, "completion_popup_bench: %s\n", popups.empty() ? "no pop-up shown" : "wrong selection");
        return -1;
    }
    painted = false;
    for (wxWindow* window : popups)
        WatchPaint(window);
    if (!PumpUntil([] { return painted; }))
        return -1;
    const double total = MillisecondsSince(start);
    close();
    if (!PumpUntil([&] { return ShownPopups(editor).empty(); }))
        return -1;
    wxTheApp->Yield(true);
    return total;
}

int Run(int runs, std::size_t entries)
{
    const char* const text = "public class Demo {\n    void run() {\n        Zeta\n    }\n}\n";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "completion_popup_bench", wxPoint(0, 0), wxSize(780, 700));
    auto* editor = new tolvik::SourceEditor(frame);
    editor->LoadBytes(text);
    editor->GotoPos(editor->GetLineEndPosition(2)); // after "Zeta"
    tolvik::CompletionPopup popup(*editor);
    const std::vector<std::string> words = WordList(entries);

    // The floor: Scintilla's own list on a bare wxStyledTextCtrl, handed the same entries in one string.
    auto* floorFrame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(800, 0), wxSize(780, 700));
    auto* floor = new wxStyledTextCtrl(floorFrame);
    floor->SetText(text);
    floor->GotoPos(floor->GetLineEndPosition(2));
    floor->AutoCompSetSeparator('\n');
    floor->AutoCompSetMaxHeight(tolvik::CompletionPopup::kRows);
    floor->AutoCompSetAutoHide(false); // the list is not sorted: Scintilla's search for the typed text may miss
    std::string joined;
    for (const auto& word : words)
        joined += word + '\n';
    joined.pop_back();

    painted = false;
    WatchPaint(editor);
    WatchPaint(floor);
    frame->Show();
    floorFrame->Show();
    if (!PumpUntil([&] { return frame->IsShownOnScreen() && floorFrame->IsShownOnScreen() && painted; })) {
        std::fprintf(stderr, "completion_popup_bench: the frames were not painted\n");
        return 1;
    }
    std::printf(
        "%zu entries; %d measured rounds after one warm-up round, ours and the floor in turn\n", words.size(), runs);

    std::vector<double> calls;
    std::vector<double> opened;
    std::vector<double> floorOpened;
    std::vector<double> ratios;
    for (int run = 0; run <= runs; ++run) {
        double call = 0;
        double floorCall = 0;
        const double total = OpenOnce(
            *editor, [&] { popup.Show(words); },
            [&] { return popup.SelectedRow() == static_cast<int>(words.size() - 1); }, [&] { popup.Close(); }, &call);
        const double floorTotal = OpenOnce(
            *floor, [&] { floor->AutoCompShow(4, wxString::FromUTF8(joined)); },
            [&] { return floor->AutoCompActive(); }, [&] { floor->AutoCompCancel(); }, &floorCall);
        if (total < 0 || floorTotal < 0) {
            std::fprintf(stderr, "completion_popup_bench: a list did not open on the last entry or was not painted\n");
            return 1;
        }
        if (run > 0) {
            calls.push_back(call);
            opened.push_back(total);
            floorOpened.push_back(floorTotal);
            ratios.push_back(total / floorTotal);
            std::printf("  run %2d: ours %7.1f ms until painted (%.1f ms in the call), floor %7.1f ms\n", run, total,
                call, floorTotal);
        }
    }
    const double median = Median(opened);
    std::printf("Median: ours %.1f ms until painted (%.1f ms in the call; fastest %.1f, slowest %.1f); floor %.1f ms;"
                " ours/floor %.2f\n",
        median, Median(calls), *std::min_element(opened.begin(), opened.end()),
        *std::max_element(opened.begin(), opened.end()), Median(floorOpened), Median(ratios));
    std::printf("Aim under 30 ms: %s\n", median < 30 ? "yes" : "NO");
    frame->Destroy();
    floorFrame->Destroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const long entries = argc > 2 ? std::atol(argv[2]) : 10000;
    if (runs < 1 || entries < 2) {
        std::fprintf(stderr, "usage: completion_popup_bench [RUNS] [ENTRIES] (RUNS >= 1, ENTRIES >= 2)\n");
        return 2;
    }
    return bench::RunWithWx(
        "completion_popup_bench", argv, [&] { return Run(runs, static_cast<std::size_t>(entries)); });
}
