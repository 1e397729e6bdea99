// Times Ctrl+End on large Java files: the editor's SourceEditor against the floor, a bare wxStyledTextCtrl with
// Scintilla's own C++ lexer and line numbers that loads the file raw. One jump lasts from the key command until the
// control has painted the end of the text (everything up to there styled first). For the editor two figures: the
// jump right after the file has been shown (the idle styling has not got far yet: the screen at the end is styled
// alone) and the jump once the idle styling has finished. Rounds alternate the programs; medians are printed.
// bench/ctrl_end.sh runs this on a private Xvfb server.
//
//     ctrl_end_bench ROUNDS FILE...
#include "editing/source_editor.h"
#include "event_loop_timing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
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

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Shown {
    wxFrame* frame;
    wxStyledTextCtrl* editor;
    bool painted = false;
};

// A shown frame holding `editor`, loaded with `bytes` by `load`; returns once the editor has been painted.
template <class Load> bool ShowLoaded(Shown& shown, Load load)
{
    shown.editor->Bind(wxEVT_PAINT, [&shown](wxPaintEvent& event) {
        shown.painted = true;
        event.Skip();
    });
    load();
    shown.frame->Show();
    return bench::PumpUntil([&] { return shown.frame->IsShownOnScreen() && shown.painted; }, 60);
}

// Ctrl+End and the paint of the text's end, as one synchronous piece of work.
double JumpToEnd(wxStyledTextCtrl& editor)
{
    const auto start = Clock::now();
    editor.CmdKeyExecute(wxSTC_CMD_DOCUMENTEND);
    editor.Refresh();
    editor.Update();
    return MillisecondsSince(start);
}

double Floor(const std::string& bytes)
{
    Shown shown{new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(0, 0), wxSize(1200, 800)), nullptr};
    shown.editor = new wxStyledTextCtrl(shown.frame);
    auto& editor = *shown.editor;
    editor.SetLexer(wxSTC_LEX_CPP);
    editor.SetMarginType(0, wxSTC_MARGIN_NUMBER);
    editor.SetMarginWidth(0, editor.TextWidth(wxSTC_STYLE_LINENUMBER, "9999999"));
    const bool ok = ShowLoaded(shown, [&] {
        editor.SetModEventMask(0);
        editor.SetUndoCollection(false);
        editor.ClearAll();
        editor.AppendTextRaw(bytes.data(), static_cast<int>(bytes.size()));
        editor.SetUndoCollection(true);
        editor.SetModEventMask(wxSTC_MODEVENTMASKALL);
        editor.EmptyUndoBuffer();
        editor.SetSavePoint();
    });
    const double ms = ok ? JumpToEnd(editor) : -1;
    shown.frame->Destroy();
    wxTheApp->Yield(true);
    return ms;
}

// The editor's jump; with `settled`, once the idle styling has styled the whole text.
double Ours(const std::string& bytes, bool settled)
{
    Shown shown{new wxFrame(nullptr, wxID_ANY, "ours", wxPoint(0, 0), wxSize(1200, 800)), nullptr};
    auto* editor = new tolvik::SourceEditor(shown.frame);
    shown.editor = editor;
    bool ok = ShowLoaded(shown, [&] { editor->LoadBytes(bytes); });
    if (ok && settled)
        ok = bench::PumpUntil([&] { return editor->GetEndStyled() >= editor->GetLength(); }, 120);
    const double ms = ok ? JumpToEnd(*editor) : -1;
    // Right after opening only the screen is styled; it must be, all the same.
    const int lastScreenStart = editor->PositionFromLine(std::max(0, editor->GetLineCount() - 40));
    const wxMemoryBuffer cells = editor->GetStyledText(lastScreenStart, editor->GetLength());
    bool styled = false;
    for (std::size_t i = 1; i < cells.GetDataLen() && !styled; i += 2)
        styled = static_cast<const unsigned char*>(cells.GetData())[i] != 0;
    if (ms >= 0 && !styled)
        std::fprintf(stderr, "ctrl_end_bench: the end was not styled\n");
    shown.frame->Destroy();
    wxTheApp->Yield(true);
    return ms;
}

int Run(int rounds, const std::vector<const char*>& files)
{
    std::printf(
        "%-28s %10s %12s %12s %8s %8s\n", "file", "floor ms", "ours now ms", "ours idle ms", "now/fl", "idle/fl");
    for (const char* file : files) {
        const std::string bytes = ReadFile(file);
        std::vector<double> floor, now, idle, nowRatio, idleRatio;
        for (int round = 0; round <= rounds; ++round) {
            double f = 0, n = 0, i = 0;
            // The order turns each round, so that drift on a shared machine hits all three alike.
            for (int k = 0; k < 3; ++k) {
                switch ((round + k) % 3) {
                case 0:
                    f = Floor(bytes);
                    break;
                case 1:
                    n = Ours(bytes, false);
                    break;
                default:
                    i = Ours(bytes, true);
                    break;
                }
            }
            if (f < 0 || n < 0 || i < 0) {
                std::fprintf(stderr, "ctrl_end_bench: a window was not shown\n");
                return 1;
            }
            if (round == 0)
                continue; // warm-up
            floor.push_back(f);
            now.push_back(n);
            idle.push_back(i);
            nowRatio.push_back(n / f);
            idleRatio.push_back(i / f);
        }
        char label[64];
        std::snprintf(label, sizeof label, "%.1f MB", static_cast<double>(bytes.size()) / 1e6);
        std::printf("%-28s %10.1f %12.1f %12.1f %8.2f %8.2f\n", label, Median(floor), Median(now), Median(idle),
            Median(nowRatio), Median(idleRatio));
    }
    std::printf("Medians of %d rounds (ratios: medians of the per-round ratios).\n", rounds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds < 1 || argc < 3) {
        std::fprintf(stderr, "usage: ctrl_end_bench ROUNDS FILE... (ROUNDS >= 1)\n");
        return 2;
    }
    return bench::RunWithWx(
        "ctrl_end_bench", argv, [&] { return Run(rounds, std::vector<const char*>(argv + 2, argv + argc)); });
}
