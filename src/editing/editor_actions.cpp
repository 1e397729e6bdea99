// The key map's own actions.
#include "editing/editor_actions.h"

#include "editing/auto_indent.h"
#include "editing/source_editor.h"
#include "editing/token_styles.h"

#include <algorithm>

namespace tolvik {
namespace {

// How far above a typed "}" its "{" is looked for: some two thousand lines of code. A block longer than that, or
// one the styling has not reached yet, gets one level less than the line had instead, so that typing never waits
// for a scan of a huge text.
constexpr int kBraceSearchBytes = 1 << 16;

// Only space and tab count as blank here; SmartTab uses this to find where a word begins within
// one line, where no line-end byte is ever read.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// Sets up the word-highlight indicator once, as blue rounded boxes; ToggleWordHighlight then only
// fills and clears ranges of it.
EditorActions::EditorActions(SourceEditor& editor)
    : editor_(editor)
{
    editor_.IndicatorSetStyle(SourceEditor::kWordIndicator, wxSTC_INDIC_ROUNDBOX);
    editor_.IndicatorSetForeground(SourceEditor::kWordIndicator, wxColour(0, 0, 255));
}

// A Scintilla indent of 0 means one level is a tab width; e.g. indent 0 with tab width 4 gives 4
// columns, while indent 2 gives 2 whatever the tab width.
int EditorActions::IndentWidth() const
{
    return editor_.GetIndent() > 0 ? editor_.GetIndent() : editor_.GetTabWidth();
}

// Returns the line without its line end, since GetLineEndPosition stops before it; an empty line
// gives an empty string without asking for a zero-length range pointer.
std::string EditorActions::LineText(int line) const
{
    const int start = editor_.PositionFromLine(line);
    const int length = editor_.GetLineEndPosition(line) - start;
    return length > 0 ? std::string(editor_.GetRangePointer(start, length), static_cast<size_t>(length))
                      : std::string();
}

void EditorActions::BreakLine()
{
    // Grouping the whole step makes one undo remove the break, any extra line and both
    // indentations together.
    editor_.BeginUndoAction();
    editor_.CmdKeyExecute(wxSTC_CMD_NEWLINE);
    // After the break the caret sits on the new line, so `line` is that new line and `line - 1`
    // the one that was broken.
    const int line = editor_.LineFromPosition(editor_.GetCurrentPos());
    // Several carets (a column selection) each got their line break; their lines keep what Scintilla gave them.
    if (line > 0 && editor_.GetSelections() == 1) {
        const LineBreakIndentation indentation
            = IndentationAfterBreak(LineText(line - 1), LineText(line), IndentWidth(), editor_.GetTabWidth());
        // When auto_indent reports a closing-brace line (e.g. Enter between "{" and "}"), a second
        // break at the start of the new line pushes its text, the "}", down to line + 1, which
        // gets the closing indentation, leaving `line` empty for the caret.
        if (indentation.closingBraceLine) {
            editor_.InsertText(editor_.PositionFromLine(line), "\n");
            editor_.SetLineIndentation(line + 1, *indentation.closingBraceLine);
        }
        editor_.SetLineIndentation(line, indentation.newLine);
        // Puts the caret after the new indentation, so typing starts at the indented column.
        editor_.GotoPos(editor_.GetLineIndentPosition(line));
    }
    editor_.EndUndoAction();
}

std::optional<int> EditorActions::OpeningBraceLine(int line) const
{
    const int lineStart = editor_.PositionFromLine(line);
    // The window reaches kBraceSearchBytes back or to the text start: lineStart 100000 gives from
    // 34464, lineStart 1000 gives from 0.
    const int from = std::max(0, lineStart - kBraceSearchBytes);
    // Styling the few lines typed since the last paint is cheap; text far above that was never styled is not.
    if (editor_.GetEndStyled() < lineStart && editor_.GetEndStyled() >= from)
        editor_.Colourise(editor_.GetEndStyled(), lineStart);
    // Without styles up to lineStart, braces inside comments or strings could not be told from
    // code, so no answer is given.
    if (editor_.GetEndStyled() < lineStart)
        return std::nullopt;
    const char* text = editor_.GetRangePointer(from, lineStart - from);
    // depth 1 stands for the "}" about to be typed; walking backwards each "}" opens a level and
    // each "{" closes one, e.g. for "{ { } |" the steps give 2, 1, 0, so the outer "{" line is
    // returned.
    int depth = 1;
    for (int position = lineStart - 1; position >= from; --position) {
        const char c = text[position - from];
        // Braces not styled as Symbol, as in comments and literals, are skipped.
        if ((c != '{' && c != '}') || KindOfStyle(editor_.GetStyleAt(position)) != TokenKind::Symbol)
            continue;
        depth += c == '}' ? 1 : -1;
        if (depth == 0)
            return editor_.LineFromPosition(position);
    }
    return std::nullopt;
}

bool EditorActions::TypeClosingBrace()
{
    // Several carets, a selection, overtype or a caret in virtual space return false, so Scintilla
    // types the "}" itself.
    if (editor_.GetSelections() != 1 || !editor_.GetSelectionEmpty() || editor_.GetOvertype()
        || editor_.GetSelectionNCaretVirtualSpace(0) > 0)
        return false;
    const int caret = editor_.GetCurrentPos();
    const int line = editor_.LineFromPosition(caret);
    const int lineStart = editor_.PositionFromLine(line);
    // Only blanks may precede the caret; whatever follows it on the line does not matter.
    if (caret > lineStart
        && !IsBlankLine(std::string_view(
            editor_.GetRangePointer(lineStart, caret - lineStart), static_cast<size_t>(caret - lineStart))))
        return false;
    // A brace typed while the completion list is open ends the completion, as any other character would.
    if (editor_.listCommand)
        editor_.listCommand(wxSTC_CMD_CANCEL);
    // The search runs before the "}" goes in and stops at the line start, so neither the new brace
    // nor the rest of this line is counted.
    const std::optional<int> opening = OpeningBraceLine(line);
    editor_.BeginUndoAction();
    editor_.AddText("}");
    const int current = editor_.GetLineIndentation(line);
    editor_.SetLineIndentation(line,
        ClosingBraceIndentation(
            current, opening ? std::optional<int>(editor_.GetLineIndentation(*opening)) : std::nullopt, IndentWidth()));
    // The "}" now sits at the first non-blank position, so + 1 puts the caret right after it.
    editor_.GotoPos(editor_.GetLineIndentPosition(line) + 1);
    editor_.EndUndoAction();
    return true;
}

// The caret is put back at its old position after the inserted break, so the rest of the line
// moves down while the caret stays at the end of the upper part; any selection is dropped.
void EditorActions::InsertEmptyLine()
{
    const int caret = editor_.GetCurrentPos();
    editor_.InsertText(caret, "\n");
    editor_.SetEmptySelection(caret);
}

void EditorActions::IndentSelectedLines(bool indent)
{
    const int first = editor_.LineFromPosition(editor_.GetSelectionStart());
    int last = editor_.LineFromPosition(editor_.GetSelectionEnd());
    // A selection ending at column 0 of a line, as when whole lines are selected down to the next
    // line's start, leaves that line out.
    if (last > first && editor_.GetSelectionEnd() == editor_.PositionFromLine(last))
        --last;
    editor_.BeginUndoAction();
    for (int line = first; line <= last; ++line) {
        const int current = editor_.GetLineIndentation(line);
        // Unindenting clamps at column 0, so a line indented less than one level loses what it has
        // and no more.
        editor_.SetLineIndentation(
            line, indent ? current + editor_.GetIndent() : std::max(0, current - editor_.GetIndent()));
    }
    editor_.EndUndoAction();
}

// Each number marks at most one line: the marker is removed everywhere, then put back on the caret
// line unless it was already there, so the same key on the same line removes the bookmark.
void EditorActions::SetBookmark(int number)
{
    const int line = editor_.LineFromPosition(editor_.GetCurrentPos());
    const bool here = (editor_.MarkerGet(line) & (1 << number)) != 0;
    editor_.MarkerDeleteAll(number);
    if (!here)
        editor_.MarkerAdd(line, number);
}

void EditorActions::GoToBookmark(int number)
{
    // The first line from the top with the marker; -1 when there is none, and then the caret does
    // not move. EnsureVisible unfolds a folded line first.
    const int line = editor_.MarkerNext(0, 1 << number);
    if (line >= 0) {
        editor_.EnsureVisible(line);
        editor_.GotoLine(line);
    }
}

void EditorActions::ToggleWordHighlight()
{
    editor_.SetIndicatorCurrent(SourceEditor::kWordIndicator);
    // The old highlight is always cleared, so toggling off and re-highlighting another word both
    // start from no marks.
    editor_.IndicatorClearRange(0, editor_.GetLength());
    wordHighlightOn_ = !wordHighlightOn_;
    if (!wordHighlightOn_)
        return;
    const int caret = editor_.GetCurrentPos();
    const int start = editor_.WordStartPosition(caret, true);
    const int end = editor_.WordEndPosition(caret, true);
    // With the caret on blanks, start equals end; the state returns to off, so the next press
    // tries again.
    if (end <= start) {
        wordHighlightOn_ = false;
        return;
    }
    const wxString word = editor_.GetTextRange(start, end);
    // Whole-word and case-sensitive: for "i", the "i" inside "int" is not marked.
    editor_.SetSearchFlags(wxSTC_FIND_WHOLEWORD | wxSTC_FIND_MATCHCASE);
    editor_.SetTargetRange(0, editor_.GetLength());
    while (editor_.SearchInTarget(word) >= 0) {
        editor_.IndicatorFillRange(editor_.GetTargetStart(), editor_.GetTargetEnd() - editor_.GetTargetStart());
        // Each search resumes at the end of the last match; SearchInTarget returns -1 once no
        // match is left, which ends the loop.
        editor_.SetTargetRange(editor_.GetTargetEnd(), editor_.GetLength());
    }
}

void EditorActions::GoToMatchingBracket()
{
    const int caret = editor_.GetCurrentPos();
    // The character after the caret is tried first, then the one before, so a caret just after ")"
    // also finds its partner.
    int match = editor_.BraceMatch(caret);
    if (match < 0 && caret > 0)
        match = editor_.BraceMatch(caret - 1);
    if (match >= 0)
        editor_.GotoPos(match);
}

void EditorActions::SmartTab()
{
    // Tab goes to the completion list first; when it takes it, nothing else happens.
    if (editor_.listCommand && editor_.listCommand(wxSTC_CMD_TAB))
        return;
    const int caret = editor_.GetCurrentPos();
    const int line = editor_.LineFromPosition(caret);
    if (editor_.GetSelectionEmpty() && line > 0 && !editor_.AutoCompActive()) {
        // Virtual space is added so a caret beyond the line end compares by the column where it
        // appears.
        const int column = editor_.GetColumn(caret) + editor_.GetSelectionNCaretVirtualSpace(0);
        int above = line - 1;
        while (above > 0 && editor_.GetLineEndPosition(above) == editor_.PositionFromLine(above))
            --above;
        // The next word start of the nearest non-empty line above, right of the caret's column.
        const int lineStart = editor_.PositionFromLine(above);
        const int end = editor_.GetLineEndPosition(above);
        // PositionAfter steps whole characters, so multibyte UTF-8 characters are never split.
        for (int position = lineStart; position < end; position = editor_.PositionAfter(position)) {
            const int target = editor_.GetColumn(position);
            const bool wordStart = !IsBlank(static_cast<char>(editor_.GetCharAt(position)))
                && (position == lineStart || IsBlank(static_cast<char>(editor_.GetCharAt(position - 1))));
            // Example: caret column 4, line above "int  count = 0;" with word starts at 0, 5, 11
            // and 13; the first right of 4 is 5, so 0 + 5 - 4 = 1 space goes in.
            if (wordStart && target > column) {
                const int virtualSpace = editor_.GetSelectionNCaretVirtualSpace(0);
                // Collapsing the selection drops the virtual space, which the added spaces then
                // supply as real blanks.
                editor_.SetEmptySelection(caret);
                editor_.AddText(wxString(virtualSpace + target - column, ' '));
                return;
            }
        }
    }
    // Scintilla's own Tab runs with a selection, on the first line, with its autocompletion list
    // active, or when no word starts right of the caret.
    editor_.CmdKeyExecute(wxSTC_CMD_TAB);
}

void EditorActions::PageEdge(bool top, bool extend)
{
    // Visible lines are mapped to document lines so folded lines are counted right; the bottom
    // line is clamped to the last line when the text ends above the window's bottom.
    const int firstVisible = editor_.DocLineFromVisible(editor_.GetFirstVisibleLine());
    const int line = top ? firstVisible
                         : std::min(editor_.GetLineCount() - 1,
                             editor_.DocLineFromVisible(editor_.GetFirstVisibleLine() + editor_.LinesOnScreen() - 1));
    // Keeps the caret's column; on a shorter line FindColumn stops at its end.
    const int position = editor_.FindColumn(line, editor_.GetColumn(editor_.GetCurrentPos()));
    if (extend) {
        editor_.SetCurrentPos(position);
        // Moving only the caret keeps the anchor, so the selection grows; ChooseCaretX makes later
        // up and down moves keep this column.
        editor_.ChooseCaretX();
    } else {
        editor_.GotoPos(position);
    }
}

void EditorActions::RectangleToTextEdge(bool start)
{
    const int target = start ? 0 : editor_.GetLength();
    // With no column selection yet, one is anchored at the caret; its caret then goes to position
    // 0 or to the text end.
    if (!editor_.SelectionIsRectangle())
        editor_.SetRectangularSelectionAnchor(editor_.GetCurrentPos());
    editor_.SetRectangularSelectionCaret(target);
    editor_.EnsureCaretVisible();
}

} // namespace tolvik
