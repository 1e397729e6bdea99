// The floor for start-up time and memory: a frame holding one wxStyledTextCtrl that loads the file given as
// the first argument the fast way, and nothing else (no lexer, no menus, no settings). bench/startup.sh
// compares the editor with this program.
//
//     bench_minimal_stc FILE
#include <climits>
#include <cstdio>
#include <vector>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/stc/stc.h>

namespace {

// Reads the whole file as bytes. Returns false (and says why on stderr) when it cannot.
bool ReadBytes(const wxString& path, std::vector<char>& data)
{
    wxFFile file;
    {
        wxLogNull quiet; // report the failure ourselves, not in a message box
        if (!file.Open(path, "rb")) {
            std::fprintf(stderr, "bench_minimal_stc: cannot open %s\n", static_cast<const char*>(path.utf8_str()));
            return false;
        }
    }
    const wxFileOffset length = file.Length();
    if (length < 0 || length > INT_MAX) {
        std::fprintf(stderr, "bench_minimal_stc: cannot load %s (size)\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    data.resize(static_cast<std::size_t>(length));
    if (length > 0 && file.Read(data.data(), data.size()) != data.size()) {
        std::fprintf(stderr, "bench_minimal_stc: cannot read %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    return true;
}

// Replaces the editor's text with `data` without notifications or undo history, then marks it unmodified.
void LoadFast(wxStyledTextCtrl& editor, const std::vector<char>& data)
{
    const int mask = editor.GetModEventMask();
    editor.SetModEventMask(0);
    editor.SetUndoCollection(false);
    editor.ClearAll();
    if (!data.empty())
        editor.AppendTextRaw(data.data(), static_cast<int>(data.size()));
    editor.SetModEventMask(mask);
    editor.SetUndoCollection(true);
    editor.EmptyUndoBuffer();
    editor.SetSavePoint();
    editor.GotoPos(0);
}

} // namespace

class MinimalApp : public wxApp {
public:
    // wxApp::OnInit is not called: it would reject the file argument.
    bool OnInit() override
    {
        std::vector<char> data;
        wxString title = "bench_minimal_stc";
        if (argc > 1) {
            const wxString path = argv[1];
            if (!ReadBytes(path, data))
                return false;
            title = path + " - bench_minimal_stc";
        }
        // The size of the work area as well as the maximised state: without a window manager (as on the
        // benchmark's Xvfb server) the maximise request alone leaves the window at its initial size.
        const wxRect area = wxGetClientDisplayRect();
        auto* frame = new wxFrame(nullptr, wxID_ANY, title, area.GetPosition(), area.GetSize());
        auto* editor = new wxStyledTextCtrl(frame, wxID_ANY);
        LoadFast(*editor, data);
        frame->Maximize(true);
        frame->Show(true);
        editor->SetFocus();
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
