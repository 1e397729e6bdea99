// What the key map's keys do where Scintilla has no command of its own: an empty line below the caret, indenting the
// selected lines, bookmarks, the word highlight, the matching bracket, the tab that lines up with the line above, the
// page's top and bottom, and a column selection stretched to the text's start or end. Folding to a level stays with
// the editor, which owns the fold margin and the styling the levels come from.
#pragma once

namespace tolvik {

class SourceEditor;

class EditorActions {
public:
    explicit EditorActions(SourceEditor& editor);
    EditorActions(const EditorActions&) = delete;
    EditorActions& operator=(const EditorActions&) = delete;

    // After the text was replaced: no word is highlighted any more.
    void TextReplaced() { wordHighlightOn_ = false; }

    void InsertEmptyLine();
    void IndentSelectedLines(bool indent);
    void SetBookmark(int number);
    void GoToBookmark(int number);
    void ToggleWordHighlight();
    void GoToMatchingBracket();
    void SmartTab();
    void PageEdge(bool top, bool extend);
    void RectangleToTextEdge(bool start);

private:
    SourceEditor& editor_;
    bool wordHighlightOn_ = false;
};

} // namespace tolvik
