// Markers on the Scintilla control.
#include "debugging/editor_debug_marks.h"

#include "editing/source_editor.h"

namespace tolvik {
namespace {

// Bit n of a margin mask lets that margin draw marker n; markers 2 and 3, for example, would give
// the mask 4 | 8 = 12.
constexpr int kBookmarkMargin = 0;
constexpr int kSeparatorMargin = 3;

} // namespace

EditorDebugMarks::EditorDebugMarks(SourceEditor& editor)
    : editor_(editor)
{
    // The arrow in the column and the tinted background are two separate markers, so the current
    // line gets both of them together while a breakpoint gets only the circle.
    editor_.MarkerDefine(SourceEditor::kBreakpointMarker, wxSTC_MARK_CIRCLE, wxColour(200, 0, 0), wxColour(230, 0, 0));
    editor_.MarkerDefine(
        SourceEditor::kCurrentLineMarker, wxSTC_MARK_SHORTARROW, wxColour(0, 100, 0), wxColour(40, 200, 40));
    editor_.MarkerDefine(
        SourceEditor::kCurrentLineBackground, wxSTC_MARK_BACKGROUND, wxColour(255, 255, 255), wxColour(210, 245, 200));
    const int column = (1 << SourceEditor::kBreakpointMarker) | (1 << SourceEditor::kCurrentLineMarker);
    const int background = 1 << SourceEditor::kCurrentLineBackground;
    // The bits are ORed into the existing mask, so the bookmark column keeps drawing whatever
    // markers it already showed.
    editor_.SetMarginMask(kBookmarkMargin, editor_.GetMarginMask(kBookmarkMargin) | column);
    // The background marker is drawn in the text only when no margin shows it.
    editor_.SetMarginMask(kSeparatorMargin, editor_.GetMarginMask(kSeparatorMargin) & ~(column | background));
    // Scintilla refuses an edit of a read-only text and says so: the attempt is the debugger's question.
    editor_.Bind(wxEVT_STC_ROMODIFYATTEMPT, [this](wxStyledTextEvent&) {
        // onEditAttempt_ is checked here so that nothing is scheduled while the text is unlocked,
        // and again inside CallAfter because UnlockText may clear it before the deferred call
        // runs.
        if (onEditAttempt_)
            editor_.CallAfter([this] {
                if (onEditAttempt_)
                    onEditAttempt_();
            });
    });
}

void EditorDebugMarks::LockText(std::function<void()> onEditAttempt)
{
    onEditAttempt_ = std::move(onEditAttempt);
    editor_.SetReadOnly(true);
}

void EditorDebugMarks::UnlockText()
{
    onEditAttempt_ = nullptr;
    editor_.SetReadOnly(false);
}

std::vector<int> EditorDebugMarks::BreakpointLines() const
{
    std::vector<int> lines;
    const int mask = 1 << SourceEditor::kBreakpointMarker;
    for (int line = editor_.MarkerNext(0, mask); line >= 0; line = editor_.MarkerNext(line + 1, mask))
        lines.push_back(line + 1);
    return lines;
}

bool EditorDebugMarks::ToggleBreakpoint(int line)
{
    // `line` is 1-based, as in BreakpointLines; the result is true when a breakpoint was added,
    // false when one was removed.
    if (editor_.MarkerGet(line - 1) & (1 << SourceEditor::kBreakpointMarker)) {
        editor_.MarkerDelete(line - 1, SourceEditor::kBreakpointMarker);
        return false;
    }
    editor_.MarkerAdd(line - 1, SourceEditor::kBreakpointMarker);
    return true;
}

int EditorDebugMarks::CaretLine() const
{
    return editor_.GetCurrentLine() + 1;
}

void EditorDebugMarks::ShowCurrentLine(int line)
{
    // Only one current line exists at a time: the arrow and tint are removed from every line
    // before they are added to `line`.
    HideCurrentLine();
    editor_.MarkerAdd(line - 1, SourceEditor::kCurrentLineMarker);
    editor_.MarkerAdd(line - 1, SourceEditor::kCurrentLineBackground);
    editor_.EnsureVisibleEnforcePolicy(line - 1);
    // The caret moves to the line, so CaretLine returns `line` afterwards.
    editor_.GotoLine(line - 1);
}

void EditorDebugMarks::HideCurrentLine()
{
    editor_.MarkerDeleteAll(SourceEditor::kCurrentLineMarker);
    editor_.MarkerDeleteAll(SourceEditor::kCurrentLineBackground);
}

} // namespace tolvik
