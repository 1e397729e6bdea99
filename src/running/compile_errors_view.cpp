// Compile errors in the editor: the capture file's watcher, the marks and the message line.
#include "running/compile_errors_view.h"

#include "editing/source_analysis.h"
#include "editing/source_editor.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/leftovers.h"
#include "foundation/own_files.h"
#include "foundation/paths.h"
#include "running/capture_header.h"
#include "running/error_causes.h"
#include "running/error_explanations.h"
#include "running/panel_run.h"
#include "running/run_messages.h"
#include "running/stack_traces.h"
#include "settings/config_places.h"
#include "settings/startup.h"

#include <algorithm>
#include <glib-unix.h>
#include <glib.h>
#include <map>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/textctrl.h>

namespace tolvik {

const char kErrorsElsewhereMessage[]
    = "Программа не скомпилирована: javac нашёл ошибки не в этом файле или без номера строки. Прочитайте их в окне "
      "терминала.";

namespace {

const char kNoErrorsMessage[] = "Ошибок не отмечено. Чтобы проверить программу, скомпилируйте её.";

// The captures are read whole on the window's thread, so each has a limit, checked on the opened file before
// anything is read. javac stops after 100 errors and 100 warnings unless told otherwise, each a few lines around one
// line of the source: 16 MB hold them even for source lines of 40 KB. A larger capture (megabyte lines, or options
// that let javac go on) is not read; the terminal shows javac's messages anyway.
constexpr std::uint64_t kLargestCompileCapture = kLongestCaptureHeader + 16 * 1024 * 1024;
// The runs' lines keep only the end of the error stream (kRunCaptureBytes): a larger file is not theirs.
constexpr std::uint64_t kLargestRunCapture = kLongestCaptureHeader + kRunCaptureBytes;

std::string OversizeCaptureMessage(const char* what, std::uint64_t limit)
{
    return std::string(what) + " больше " + std::to_string(limit >> 20 > 0 ? limit >> 20 : limit >> 10)
        + (limit >> 20 > 0 ? " МБ" : " КБ")
        + ", поэтому редактор их не прочитал и не отметил. Прочитайте их в окне терминала.";
}

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;
    bool operator==(const FileIdentity& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

// By device and inode: the compile may name the folder through a link, or as bash's $PWD spells it.
FileIdentity IdentityOf(const std::string& path)
{
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, true};
}

std::string JoinedPath(const std::string& folder, const std::string& file)
{
    if (!file.empty() && file[0] == '/')
        return file;
    return folder + "/" + file;
}

bool IsWordByte(int c)
{
    return c == '_' || c == '$' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
        || c >= 0x80;
}

// Read again for every compile and run, so that a teacher's change to a table counts at once.
ErrorExplanations LoadTable(const AppState& state, const char* tableName = kErrorTableName)
{
    try {
        return ErrorExplanations::Parse(ReadFileBytes(ConfigFileToRead(state, tableName)));
    } catch (const CommandError&) {
        return ErrorExplanations(); // no table: javac's own words, a general run-time explanation
    }
}

// The names a misspelt one is compared with, besides the program's own: those of the active completion list.
std::vector<std::string> StandardNames(const AppState& state)
{
    std::string words;
    for (const auto& line : StartupCompletionWords(state))
        words += line + "\n";
    return NamesIn(words);
}

// The message line for a javac error, its likely cause read from the text the editor holds.
std::string CompileErrorLine(const JavacDiagnostic& diagnostic, const AppState& state, SourceEditor& editor)
{
    return ExplainedErrorLine(diagnostic, LoadTable(state), editor.GetText().utf8_string(), StandardNames(state));
}

// The folder's notifications: a capture file that was renamed into place or written and closed.
gboolean OnCaptureFolderChanged(gint fd, GIOCondition, gpointer self)
{
    auto* view = static_cast<CompileErrorsView*>(self);
    const std::string wanted = FileNamePart(view->CaptureFile());
    const std::string wantedRun = FileNamePart(view->RunCaptureFile());
    const std::string wantedPrinted = FileNamePart(view->PrintedCaptureFile());
    bool captureChanged = false;
    bool runCaptureChanged = false;
    bool printedChanged = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && wanted == event->name)
                captureChanged = true;
            if (event->len > 0 && wantedRun == event->name)
                runCaptureChanged = true;
            if (event->len > 0 && wantedPrinted == event->name)
                printedChanged = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (captureChanged)
        view->PickUpCapture();
    if (runCaptureChanged)
        view->PickUpRunCapture();
    if (printedChanged && view->onPrintedCapture)
        view->onPrintedCapture();
    return G_SOURCE_CONTINUE;
}

} // namespace

CompileErrorsView::CompileErrorsView(
    SourceEditor& editor, wxTextCtrl& messageLine, const AppState& state, std::string captureFile)
    : editor_(editor)
    , messageLine_(messageLine)
    , state_(state)
    , captureFile_(std::move(captureFile))
{
    editor_.MarkerDefine(SourceEditor::kErrorMarker, wxSTC_MARK_CIRCLE, wxColour(160, 0, 0), wxColour(230, 40, 40));
    editor_.SetMarginMask(0, editor_.GetMarginMask(0) | (1 << SourceEditor::kErrorMarker));
    editor_.IndicatorSetStyle(SourceEditor::kErrorIndicator, wxSTC_INDIC_SQUIGGLE);
    editor_.IndicatorSetForeground(SourceEditor::kErrorIndicator, wxColour(230, 0, 0));
    // Found while typing: a light circle and a plain underline, so that a half-typed line does not look alarming.
    editor_.MarkerDefine(
        SourceEditor::kTypedErrorMarker, wxSTC_MARK_CIRCLE, wxColour(230, 150, 150), wxColour(255, 225, 225));
    editor_.SetMarginMask(0, editor_.GetMarginMask(0) | (1 << SourceEditor::kTypedErrorMarker));
    editor_.IndicatorSetStyle(SourceEditor::kTypedErrorIndicator, wxSTC_INDIC_PLAIN);
    editor_.IndicatorSetForeground(SourceEditor::kTypedErrorIndicator, wxColour(230, 90, 90));
    editor_.Bind(wxEVT_STC_MODIFIED, &CompileErrorsView::OnModified, this);

    if (captureFile_.empty())
        return;
    std::string folder = DirectoryPart(captureFile_);
    if (MakeOwnFolder(folder) == 0) {
        RemoveStaleCaptures(folder);
    } else {
        // The usual folder is someone else's, or a link: another user could read the pupil's source lines in the
        // captures, or plant a link that makes a compile write over one of the pupil's files. This editor's
        // captures go to a folder of its own instead.
        fallbackFolder_ = MakeFallbackFolder();
        if (fallbackFolder_.empty()) {
            captureFile_.clear();
            return;
        }
        RemoveAtExit(fallbackFolder_);
        folder = WithoutFinalSlashes(fallbackFolder_);
        captureFile_ = fallbackFolder_ + FileNamePart(captureFile_);
    }
    runCaptureFile_ = RunCaptureFileFor(captureFile_);
    printedCaptureFile_ = PrintedCaptureFileFor(captureFile_);
    // A capture left by an earlier editor that had the same process number is not this editor's.
    for (const std::string& path : {captureFile_, captureFile_ + ".part", runCaptureFile_, runCaptureFile_ + ".part",
             printedCaptureFile_, printedCaptureFile_ + ".part"}) {
        unlink(path.c_str());
        RemoveAtExit(path);
    }
    // inotify read straight from the main loop: GFileMonitor holds events back for tens of milliseconds to pair
    // moves and to rate-limit busy folders, and the marks should follow the compile at once.
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0 || inotify_add_watch(inotify_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        if (inotify_ >= 0)
            close(inotify_);
        inotify_ = -1;
        captureFile_.clear();
        runCaptureFile_.clear();
        printedCaptureFile_.clear();
        return;
    }
    watchSource_ = g_unix_fd_add(inotify_, G_IO_IN, OnCaptureFolderChanged, this);
}

CompileErrorsView::~CompileErrorsView()
{
    editor_.Unbind(wxEVT_STC_MODIFIED, &CompileErrorsView::OnModified, this);
    if (inotify_ >= 0) {
        g_source_remove(watchSource_);
        close(inotify_);
    }
    if (!captureFile_.empty()) {
        for (const std::string& path : {captureFile_, captureFile_ + ".part", runCaptureFile_,
                 runCaptureFile_ + ".part", printedCaptureFile_, printedCaptureFile_ + ".part"}) {
            unlink(path.c_str());
            KeepAtExit(path);
        }
    }
    if (!fallbackFolder_.empty()) {
        rmdir(fallbackFolder_.c_str());
        KeepAtExit(fallbackFolder_);
    }
}

void CompileErrorsView::PickUpCapture()
{
    const FileStamp stamp = StampOf(captureFile_);
    if (!stamp.exists || stamp == lastCaptureStamp_)
        return;
    lastCaptureStamp_ = stamp;
    // Gone again (a newer compile is replacing it), or not this user's own file: nothing to show.
    const OwnFileRead read = ReadOwnFile(captureFile_, kLargestCompileCapture);
    if (read.outcome == OwnFileRead::Outcome::TooLarge) {
        awaitedSuccess_.clear();
        ReplaceOwnMessage(OversizeCaptureMessage("Сообщения javac", kLargestCompileCapture));
        return;
    }
    CompileCapture capture;
    if (read.outcome == OwnFileRead::Outcome::Read && ParseCompileCapture(read.bytes, capture))
        ShowCapture(capture);
}

void CompileErrorsView::PickUpRunCapture()
{
    const FileStamp stamp = StampOf(runCaptureFile_);
    if (!stamp.exists || stamp == lastRunCaptureStamp_)
        return;
    lastRunCaptureStamp_ = stamp;
    const OwnFileRead read = ReadOwnFile(runCaptureFile_, kLargestRunCapture);
    if (read.outcome == OwnFileRead::Outcome::TooLarge) {
        ReplaceOwnMessage(OversizeCaptureMessage("Сообщения программы об ошибках", kLargestRunCapture));
        return;
    }
    RunCapture capture;
    if (read.outcome != OwnFileRead::Outcome::Read || !ParseRunCapture(read.bytes, capture))
        return;
    // A run of another file (the pupil has opened another one since) marks nothing here.
    if (!(IdentityOf(JoinedPath(capture.folder, capture.source)) == IdentityOf(state_.CurrentFile)))
        return;
    const auto exception
        = ReadUncaughtException(capture.errorText, FileNamePart(state_.CurrentFile), PackageOf(editor_.Lines()));
    if (!exception)
        return;
    ShowRunTimeError(state_.CurrentFile, exception->line,
        RunTimeErrorExplanation(*exception, LoadTable(state_, kRunTimeErrorTableName)));
    if (onCaptureShown)
        onCaptureShown();
}

void CompileErrorsView::ShowCapture(const CompileCapture& capture)
{
    // Only a compile of the file in the editor changes its marks.
    const FileIdentity current = IdentityOf(state_.CurrentFile);
    if (!(IdentityOf(JoinedPath(capture.folder, capture.source)) == current))
        return;
    ClearMarks();
    std::map<std::string, bool> isCurrent; // by javac's file name
    bool javacFailed = false;
    for (auto& diagnostic : ParseJavacOutput(capture.javacText)) {
        if (!diagnostic.isError)
            continue;
        javacFailed = true;
        if (diagnostic.line < 1 || diagnostic.line > editor_.GetLineCount())
            continue;
        const auto known = isCurrent.find(diagnostic.file);
        const bool ofCurrent = known != isCurrent.end()
            ? known->second
            : (isCurrent[diagnostic.file] = IdentityOf(JoinedPath(capture.folder, diagnostic.file)) == current);
        if (!ofCurrent)
            continue;
        AddMark(std::move(diagnostic), false);
    }
    if (!marks_.empty()) {
        ShowFirstMark();
    } else if (javacFailed) {
        // Its errors are in another file or have no place: nothing to mark, and yet nothing was compiled.
        shownMessage_ = kErrorsElsewhereMessage;
        messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
    } else {
        // The errors it told of are gone; a compile waited for says how it went.
        ReplaceOwnMessage(awaitedSuccess_);
    }
    awaitedSuccess_.clear();
    if (onCaptureShown)
        onCaptureShown();
}

void CompileErrorsView::AddMark(JavacDiagnostic diagnostic, bool typed)
{
    const int marker = typed ? SourceEditor::kTypedErrorMarker : SourceEditor::kErrorMarker;
    const int indicator = typed ? SourceEditor::kTypedErrorIndicator : SourceEditor::kErrorIndicator;
    const int line = diagnostic.line - 1;
    const int handle = editor_.MarkerAdd(line, marker);
    if (diagnostic.column >= 0) {
        const std::string text = editor_.Lines().Line(line);
        int start = ByteOffsetOfColumn(text, diagnostic.column);
        if (start >= static_cast<int>(text.size()) && !text.empty()) // after the line: its last character
            start = editor_.PositionBefore(editor_.GetLineEndPosition(line)) - editor_.PositionFromLine(line);
        int end = start;
        while (end < static_cast<int>(text.size()) && IsWordByte(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == start && start < static_cast<int>(text.size()))
            end = editor_.PositionAfter(editor_.PositionFromLine(line) + start) - editor_.PositionFromLine(line);
        if (end > start) {
            editor_.SetIndicatorCurrent(indicator);
            editor_.IndicatorFillRange(editor_.PositionFromLine(line) + start, end - start);
        }
    }
    marks_.push_back({handle, std::move(diagnostic), {}});
}

void CompileErrorsView::ShowFirstMark(bool typed)
{
    shownMessage_ = CompileErrorLine(marks_.front().diagnostic, state_, editor_) + ErrorPositionNote(1, marks_.size());
    messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
    if (!onFirstErrorShown)
        return;
    const JavacDiagnostic& first = marks_.front().diagnostic;
    ShownFirstError shown;
    shown.source = editor_.Bytes();
    shown.folder = state_.CurrentFile.empty() ? WithoutFinalSlashes(state_.WorkDir) : DirectoryPart(state_.CurrentFile);
    if (shown.folder.empty())
        shown.folder = "/";
    shown.fileName = typed ? first.file : FileNamePart(state_.CurrentFile);
    shown.line = first.line;
    shown.column = first.column;
    const auto explanation = LoadTable(state_).Explain(first);
    shown.explanation = explanation ? *explanation : first.message;
    shown.knownNames = StandardNames(state_);
    onFirstErrorShown(shown);
}

bool CompileErrorsView::ShowFoundCause(const std::string& message, int line, std::size_t byteColumn)
{
    if (shownMessage_.empty() || messageLine_.GetValue().utf8_string() != shownMessage_)
        return false;
    const std::string note = ErrorPositionNote(1, marks_.size());
    shownMessage_ = message + note;
    messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
    if (line >= 1 && line <= editor_.GetLineCount()) {
        const int start = editor_.PositionFromLine(line - 1) + static_cast<int>(byteColumn);
        const int end = std::min(editor_.PositionAfter(start), editor_.GetLineEndPosition(line - 1));
        // Underlined as the errors are: lighter when a check of the typed text found them.
        const bool typed = !marks_.empty()
            && (editor_.MarkerGet(editor_.MarkerLineFromHandle(marks_.front().handle))
                & (1 << SourceEditor::kTypedErrorMarker));
        if (end > start) {
            editor_.SetIndicatorCurrent(typed ? SourceEditor::kTypedErrorIndicator : SourceEditor::kErrorIndicator);
            editor_.IndicatorFillRange(start, end - start);
        }
    }
    return true;
}

void CompileErrorsView::ShowTypedCheck(const std::string& javacOutput, const std::string& fileName)
{
    std::vector<JavacDiagnostic> found;
    for (auto& diagnostic : ParseJavacOutput(javacOutput)) {
        // Errors of the pupil's other classes are theirs to see at the next compile: here only this text's.
        if (diagnostic.isError && diagnostic.file == fileName && diagnostic.line >= 1
            && diagnostic.line <= editor_.GetLineCount())
            found.push_back(std::move(diagnostic));
    }
    if (found.empty()) {
        // The text compiles (or its errors are elsewhere): its marks go, silently.
        if (!marks_.empty()) {
            ClearMarks();
            ReplaceOwnMessage("");
        }
        return;
    }
    // The same errors as shown already: nothing is redrawn, and a message of another command since then stays.
    bool same = found.size() == marks_.size();
    for (std::size_t at = 0; same && at < found.size(); ++at) {
        same = editor_.MarkerLineFromHandle(marks_[at].handle) == found[at].line - 1
            && marks_[at].diagnostic.message == found[at].message && marks_[at].diagnostic.column == found[at].column;
    }
    if (same)
        return;
    ClearMarks();
    for (auto& diagnostic : found)
        AddMark(std::move(diagnostic), true);
    ShowFirstMark(true);
    if (onCaptureShown)
        onCaptureShown();
}

void CompileErrorsView::AwaitCompile(const std::string& started, const std::string& succeeded)
{
    shownMessage_ = started;
    messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
    awaitedSuccess_ = captureFile_.empty() ? "" : succeeded;
}

void CompileErrorsView::TextReplaced()
{
    ClearMarks();
    awaitedSuccess_.clear();
    ReplaceOwnMessage("");
}

void CompileErrorsView::ReplaceOwnMessage(const std::string& text)
{
    if (shownMessage_.empty() || messageLine_.GetValue().utf8_string() != shownMessage_)
        return;
    shownMessage_ = text;
    messageLine_.SetValue(wxString::FromUTF8(text));
}

void CompileErrorsView::ShowRunTimeError(const std::string& sourcePath, int line, const std::string& explanation)
{
    const bool ofCurrent = IdentityOf(sourcePath) == IdentityOf(state_.CurrentFile);
    if (ofCurrent)
        ClearMarks();
    if (ofCurrent && line >= 1 && line <= editor_.GetLineCount()) {
        JavacDiagnostic diagnostic;
        diagnostic.line = line;
        diagnostic.message = explanation;
        const int handle = editor_.MarkerAdd(line - 1, SourceEditor::kErrorMarker);
        marks_.push_back({handle, std::move(diagnostic), explanation});
        shownMessage_ = "Строка " + std::to_string(line) + ": " + explanation;
    } else {
        shownMessage_ = explanation;
    }
    messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
}

void CompileErrorsView::ClearMarks()
{
    for (const int marker : {SourceEditor::kErrorMarker, SourceEditor::kTypedErrorMarker})
        editor_.MarkerDeleteAll(marker);
    for (const int indicator : {SourceEditor::kErrorIndicator, SourceEditor::kTypedErrorIndicator}) {
        editor_.SetIndicatorCurrent(indicator);
        editor_.IndicatorClearRange(0, editor_.GetLength());
    }
    marks_.clear();
}

std::vector<int> CompileErrorsView::MarkedLines() const
{
    std::vector<int> lines;
    const int mask = (1 << SourceEditor::kErrorMarker) | (1 << SourceEditor::kTypedErrorMarker);
    for (int line = editor_.MarkerNext(0, mask); line >= 0; line = editor_.MarkerNext(line + 1, mask))
        lines.push_back(line);
    return lines;
}

void CompileErrorsView::GoToNextError()
{
    GoToError(true);
}

void CompileErrorsView::GoToPreviousError()
{
    GoToError(false);
}

void CompileErrorsView::GoToError(bool forward)
{
    // The marks still standing, by the line they have moved to.
    std::vector<std::pair<int, const Mark*>> standing;
    for (const auto& mark : marks_) {
        const int line = editor_.MarkerLineFromHandle(mark.handle);
        if (line >= 0)
            standing.emplace_back(line, &mark);
    }
    if (standing.empty()) {
        shownMessage_ = kNoErrorsMessage;
        messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
        return;
    }
    std::stable_sort(
        standing.begin(), standing.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    const int caretLine = editor_.LineFromPosition(editor_.GetCurrentPos());
    const std::pair<int, const Mark*>* target = nullptr;
    if (forward) {
        const auto after = std::find_if(
            standing.begin(), standing.end(), [caretLine](const auto& entry) { return entry.first > caretLine; });
        target = after != standing.end() ? &*after : &standing.front();
    } else {
        const auto before = std::find_if(
            standing.rbegin(), standing.rend(), [caretLine](const auto& entry) { return entry.first < caretLine; });
        target = before != standing.rend() ? &*before : &standing.back();
    }
    const int line = target->first;
    const int lineStart = editor_.PositionFromLine(line);
    // At the underlined column when the line has one, else at the line's start.
    int position = lineStart;
    for (const int indicator : {SourceEditor::kErrorIndicator, SourceEditor::kTypedErrorIndicator}) {
        if (position == lineStart && editor_.IndicatorValueAt(indicator, lineStart) == 0) {
            const int underlined = editor_.IndicatorEnd(indicator, lineStart);
            if (underlined > lineStart && underlined < editor_.GetLineEndPosition(line))
                position = underlined;
        }
    }
    editor_.EnsureVisible(line);
    editor_.GotoPos(position);
    JavacDiagnostic shown = target->second->diagnostic;
    shown.line = line + 1; // where the line stands now
    shownMessage_ = (target->second->explanation.empty()
                            ? CompileErrorLine(shown, state_, editor_)
                            : "Строка " + std::to_string(shown.line) + ": " + target->second->explanation)
        + ErrorPositionNote(static_cast<std::size_t>(target - standing.data()) + 1, standing.size());
    messageLine_.SetValue(wxString::FromUTF8(shownMessage_));
}

void CompileErrorsView::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    if (marks_.empty() || !(type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    const int first = editor_.LineFromPosition(event.GetPosition());
    const int last = first + std::max(0, event.GetLinesAdded());
    for (int line = first; line <= last && line < editor_.GetLineCount(); ++line) {
        for (const auto& [marker, indicator] : {std::pair{SourceEditor::kErrorMarker, SourceEditor::kErrorIndicator},
                 std::pair{SourceEditor::kTypedErrorMarker, SourceEditor::kTypedErrorIndicator}}) {
            const int mask = 1 << marker;
            if (!(editor_.MarkerGet(line) & mask))
                continue;
            // The pupil is working on this line: the old message may no longer be true.
            while (editor_.MarkerGet(line) & mask) // one for each error javac found on it
                editor_.MarkerDelete(line, marker);
            const int start = editor_.PositionFromLine(line);
            editor_.SetIndicatorCurrent(indicator);
            editor_.IndicatorClearRange(start, editor_.GetLineEndPosition(line) - start);
        }
    }
    marks_.erase(std::remove_if(marks_.begin(), marks_.end(),
                     [this](const Mark& mark) { return editor_.MarkerLineFromHandle(mark.handle) < 0; }),
        marks_.end());
    // Every marked line has been worked on: an explanation of an error that may be gone would mislead.
    if (marks_.empty())
        ReplaceOwnMessage("");
}

} // namespace tolvik
