// javac's errors shown in the editor: the compiles leave a copy of javac's error stream in a capture file (see
// CompileCommandLines); this view watches the file through the GLib main loop the window already runs and, when a
// compile of the current file has ended, marks every error of that file in the gutter and underlines its column,
// and shows the first one in the message line with its Russian explanation. A compile without errors clears the
// marks and says so. Editing a line removes its mark; the caret moves only when the pupil asks for the next or
// previous error. The runs leave a copy of the program's standard error beside it; an uncaught exception in it marks
// the pupil's line as an error would be marked. Whenever the marks go (a good compile, the last marked line edited,
// another text loaded), what the message line said about them goes too.
#pragma once

#include "foundation/file_queries.h"
#include "running/javac_diagnostics.h"
#include "settings/app_state.h"

#include <functional>
#include <string>
#include <vector>

class wxStyledTextEvent;
class wxTextCtrl;

namespace tolvik {

class SourceEditor;

// Shown when javac failed on errors the view cannot mark in the current file.
extern const char kErrorsElsewhereMessage[];

// The first error the view has just shown, with what a search for its cause needs.
struct ShownFirstError {
    std::string source; // the text the editor holds, UTF-8
    std::string folder; // the program's folder and its file's name, as a check of the text names them
    std::string fileName;
    int line = 0; // 1-based
    int column = -1; // 0-based, in javac's UTF-16 units
    std::string code; // javac's stable code when the answer carried one; empty otherwise
    std::string explanation; // the table's explanation (javac's own message when the table has none)
    std::vector<std::string> knownNames; // the standard names of the word lists
};

class CompileErrorsView {
public:
    // Watches `captureFile` (made in its folder, private to the user; when that folder exists but is not the
    // user's own, a new private folder of this editor takes its place); an empty name, or a folder that cannot be
    // made or watched, leaves the view without captures (CaptureFile() is then empty) and the compiles as they
    // were. Captures of editors that no longer run are removed from the folder.
    CompileErrorsView(SourceEditor& editor, wxTextCtrl& messageLine, const AppState& state, std::string captureFile);
    ~CompileErrorsView();
    CompileErrorsView(const CompileErrorsView&) = delete;
    CompileErrorsView& operator=(const CompileErrorsView&) = delete;

    // The file the compiles should copy javac's error stream into; empty when nothing watches it.
    const std::string& CaptureFile() const { return captureFile_; }
    // The file the runs should copy the program's standard error into (RunCommandLines), in the same private
    // folder; empty when nothing watches it.
    const std::string& RunCaptureFile() const { return runCaptureFile_; }
    // The file the panel's runs copy what the program prints into (PanelRunScript), in the same folder; empty when
    // nothing watches it. onPrintedCapture is called when it has appeared complete.
    const std::string& PrintedCaptureFile() const { return printedCaptureFile_; }
    std::function<void()> onPrintedCapture;

    // Reads the capture file and shows what it holds for the current file. The watcher calls this when the file
    // has appeared; a capture already shown is not shown again.
    void PickUpCapture();
    // Reads the run capture and, when a run of the current file ended with an uncaught exception, marks the
    // pupil's line (the deepest frame in the file) and explains the exception in the message line from the run-time
    // table. A capture already shown, one of another file or one without an exception changes nothing.
    void PickUpRunCapture();

    // A compile of the current file has started: the message line says `started` until it has ended, then
    // `succeeded` when javac found no error in the file, else the first error. Without a capture file the compile
    // cannot be followed, and `started` stays.
    void AwaitCompile(const std::string& started, const std::string& succeeded);

    // The editor holds another text now (New, Open): the marks and the messages about them are gone.
    void TextReplaced();
    // Shows javac's errors of a compile that did not go through the capture file (the check on tests compiles in
    // the background), as a capture would be shown.
    void ShowCompile(const CompileCapture& capture) { ShowCapture(capture); }
    // Shows javac's errors of a check of the text being typed (javac's output for `fileName`, the file as the check
    // named it): marked and explained as a compile's, with a lighter mark until the next compile. A check without
    // errors of this file clears the marks and says nothing. Never moves the caret, the scroll or the focus.
    void ShowTypedCheck(const std::string& javacOutput, const std::string& fileName);
    // Marks a run-time error of `sourcePath` at `line` (1-based) in place of the marks there are, when the editor
    // holds that file, and shows "Строка N: " and `explanation` in the message line; a line of 0 (the error is not
    // in the pupil's file) only shows the explanation.
    void ShowRunTimeError(const std::string& sourcePath, int line, const std::string& explanation);

    // Move the caret to the marked error after / before the caret's line (round the end) and show its message.
    void GoToNextError();
    void GoToPreviousError();

    // The lines (0-based) that carry an error mark now, top to bottom.
    std::vector<int> MarkedLines() const;

    // Called after the marks of a capture have been shown (benchmarks and tests wait for it).
    std::function<void()> onCaptureShown;
    // Called when a compile or a typed check has shown a first error in the message line.
    std::function<void(const ShownFirstError&)> onFirstErrorShown;
    // The found cause of the first error: `message` in the message line, when it still shows that error, and the
    // cause's place (line 1-based, byte offset in it) underlined. False when the message line says something else.
    bool ShowFoundCause(const std::string& message, int line, std::size_t byteColumn);

private:
    struct Mark {
        int handle; // the editor's marker handle: the mark moves with its line
        JavacDiagnostic diagnostic;
        std::string explanation; // a run-time error's own explanation; empty: javac's, from the table
    };

    void ShowCapture(const CompileCapture& capture);
    // Marks `diagnostic` at its line (the lighter mark when `typed`) and keeps it in marks_.
    void AddMark(JavacDiagnostic diagnostic, bool typed);
    // The first mark's explanation in the message line; `typed`: found by a check of the text being typed.
    void ShowFirstMark(bool typed = false);
    void ClearMarks();
    // Replaces the message line's text with `text` when it still shows what this view put there last: a message
    // of another command since then stays.
    void ReplaceOwnMessage(const std::string& text);
    void GoToError(bool forward);
    void OnModified(wxStyledTextEvent& event);

    SourceEditor& editor_;
    wxTextCtrl& messageLine_;
    const AppState& state_;
    std::string captureFile_;
    std::string runCaptureFile_;
    std::string printedCaptureFile_;
    std::string fallbackFolder_; // this editor's own capture folder when the usual one cannot be trusted
    int inotify_ = -1; // the folder's change notifications, read by the GLib main loop
    unsigned int watchSource_ = 0;
    std::vector<Mark> marks_;
    std::string shownMessage_; // what the view last put into the message line
    std::string awaitedSuccess_; // what a good compile of the current file will say; empty: no compile awaited
    FileStamp lastCaptureStamp_; // the capture last shown
    FileStamp lastRunCaptureStamp_;
};

} // namespace tolvik
