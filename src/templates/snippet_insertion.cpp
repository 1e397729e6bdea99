// Inserting a fragment into the source editor.
#include "templates/snippet_insertion.h"

#include "editing/source_editor.h"

namespace tolvik {
namespace {

// A place in the text as its line and the bytes before it on that line: inserting whole lines above it moves it
// down without changing it.
struct LinePlace {
    int line;
    int column;
};

LinePlace PlaceOf(const SourceEditor& editor, int position)
{
    const int line = editor.LineFromPosition(position);
    return {line, position - editor.PositionFromLine(line)};
}

} // namespace

void InsertSnippet(SourceEditor& editor, const Snippet& snippet)
{
    const LinePlace anchor = PlaceOf(editor, editor.GetAnchor());
    const LinePlace caret = PlaceOf(editor, editor.GetCurrentPos());
    CommandEdit edit(editor);
    const int indentWidth = editor.GetIndent() > 0 ? editor.GetIndent() : editor.GetTabWidth();
    const SnippetPlacement placement = InsertSnippetLines(editor.Lines(), snippet, indentWidth, editor.GetTabWidth());
    if (placement.caret) {
        const int start = editor.PositionFromLine(placement.caret->line) + placement.caret->column;
        editor.SetSelection(start, start + placement.caret->selectedBytes);
    } else {
        const auto moved = [&](LinePlace place) {
            const int line = place.line >= placement.firstLine ? place.line + placement.lineCount : place.line;
            return editor.PositionFromLine(line) + place.column;
        };
        editor.SetSelection(moved(anchor), moved(caret));
    }
    editor.EnsureCaretVisible();
}

} // namespace tolvik
