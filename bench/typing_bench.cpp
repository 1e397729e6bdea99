// Typing in the editor against the floor (a bare wxStyledTextCtrl with Scintilla's C++ lexer and line numbers, as
// in ctrl_end_bench), both in shown frames, in turn: each key puts one character in at the caret as a key press
// does, then the event loop runs until nothing has been painted for 150 ms. It counts how long the first paint takes
// and how many paints cover the whole text area (a full repaint where only the line needed drawing). Two places: the
// end of an ordinary line, and the end of the widest line (each key widens the text). Needs an X display; see
// bench/README.md.
//
//     typing_bench [KEYS]
#include "editing/source_editor.h"
#include "event_loop_timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

namespace {

using bench::Clock;
using bench::Median;
using bench::MillisecondsSince;

constexpr double kQuietMs = 150;

// 300 lines of ordinary Java; line 120 is the widest.
std::string JavaText()
{
    std::string text = "public class Demo {\n";
    for (int i = 1; i < 299; ++i) {
        if (i == 120)
            text += "        System.out.println(\"the widest line of the file, longer than all the others: \" + "
                    "value + \" and more\");\n";
        else if (i % 3 == 0)
            text += "    int value" + std::to_string(i) + " = " + std::to_string(i * 7) + "; // комментарий\n";
        else
            text += "    void run" + std::to_string(i) + "() { System.out.println(\"строка\"); }\n";
    }
    return text + "}\n";
}

struct Watch {
    bool painted = false;
    Clock::time_point last;
    int fullPaints = 0;
};

void WatchPaints(wxStyledTextCtrl& editor, Watch& watch)
{
    editor.Bind(wxEVT_PAINT, [&editor, &watch](wxPaintEvent& event) {
        watch.painted = true;
        watch.last = Clock::now();
        const wxRect box = editor.GetUpdateRegion().GetBox();
        const wxSize client = editor.GetClientSize();
        if (box.width * 10 >= client.x * 8 && box.height * 10 >= client.y * 8)
            ++watch.fullPaints;
        event.Skip();
    });
}

struct Result {
    std::vector<double> firstPaint;
    int fullPaints = 0;
};

// Types `keys` characters at the end of `line`; false when a key was not painted.
bool Type(wxStyledTextCtrl& editor, Watch& watch, int line, int keys, Result& result)
{
    editor.GotoPos(editor.GetLineEndPosition(line));
    editor.SetFocus();
    watch.painted = false;
    editor.Refresh();
    if (!bench::PumpUntil([&] { return watch.painted && MillisecondsSince(watch.last) > kQuietMs; }, 20))
        return false;
    for (int key = 0; key < keys; ++key) {
        watch.painted = false;
        watch.fullPaints = 0;
        const auto start = Clock::now();
        editor.AddText("x");
        if (!bench::PumpUntil([&] { return watch.painted; }, 20))
            return false;
        result.firstPaint.push_back(MillisecondsSince(start));
        bench::PumpUntil([&] { return MillisecondsSince(watch.last) > kQuietMs; }, 5);
        result.fullPaints += watch.fullPaints;
    }
    return true;
}

int Run(int keys)
{
    auto* oursFrame = new wxFrame(nullptr, wxID_ANY, "ours", wxPoint(0, 0), wxSize(780, 700));
    auto* ours = new tolvik::SourceEditor(oursFrame);
    auto* floorFrame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(800, 0), wxSize(780, 700));
    auto* floor = new wxStyledTextCtrl(floorFrame);
    floor->SetLexer(wxSTC_LEX_CPP);
    floor->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    floor->SetMarginWidth(0, floor->TextWidth(wxSTC_STYLE_LINENUMBER, "99999"));
    const std::string text = JavaText();
    ours->LoadBytes(text);
    floor->SetText(wxString::FromUTF8(text));
    Watch oursWatch;
    Watch floorWatch;
    WatchPaints(*ours, oursWatch);
    WatchPaints(*floor, floorWatch);
    oursFrame->Show();
    floorFrame->Show();
    if (!bench::PumpUntil([&] { return oursFrame->IsShownOnScreen() && floorFrame->IsShownOnScreen(); }, 20)) {
        std::fprintf(stderr, "typing_bench: the frames were not shown\n");
        return 1;
    }
    std::printf("%d keys per place and editor, in turn; a key ends after %.0f ms without a paint\n", keys, kQuietMs);
    std::printf("%-32s %14s %14s %16s\n", "place", "ours paint ms", "floor paint ms", "full repaints o/f");
    const struct {
        const char* name;
        int line;
    } places[] = {{"end of an ordinary line", 30}, {"end of the widest line", 120}};
    for (const auto& place : places) {
        Result oursResult;
        Result floorResult;
        // Alternating rounds of a few keys, so that both see the same load on a shared machine.
        for (int round = 0; round < keys; round += 5) {
            const int n = std::min(5, keys - round);
            if (!Type(*ours, oursWatch, place.line, n, oursResult)
                || !Type(*floor, floorWatch, place.line, n, floorResult)) {
                std::fprintf(stderr, "typing_bench: a key was not painted\n");
                return 1;
            }
        }
        std::printf("%-32s %14.1f %14.1f %8d / %-6d\n", place.name, Median(oursResult.firstPaint),
            Median(floorResult.firstPaint), oursResult.fullPaints, floorResult.fullPaints);
    }
    std::printf("Paint ms: median time from the key to its first paint. Full repaints: paints of at least 80 %% of\n"
                "the text area over all keys (the floor keeps Scintilla's fixed scroll width: none expected).\n");
    oursFrame->Destroy();
    floorFrame->Destroy();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int keys = argc > 1 ? std::atoi(argv[1]) : 20;
    if (keys < 1) {
        std::fprintf(stderr, "usage: typing_bench [KEYS] (KEYS at least 1)\n");
        return 2;
    }
    return bench::RunWithWx("typing_bench", argv, [&] { return Run(keys); });
}
