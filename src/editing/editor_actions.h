// What the key map's keys do where Scintilla has no command of its own: Enter with automatic indentation, a typed "}"
// that finds its block's indentation, an empty line below the caret, indenting the selected lines, bookmarks, the word
// highlight, the matching bracket, the tab that lines up with the line above, the page's top and bottom, and a column
// selection stretched to the text's start or end. Folding to a level stays with the editor, which owns the fold margin
// and the styling the levels come from.
#pragma once

#include <optional>
#include <string>

namespace tolvik {

class SourceEditor;

class EditorActions {
public:
    explicit EditorActions(SourceEditor& editor);
    EditorActions(const EditorActions&) = delete;
    EditorActions& operator=(const EditorActions&) = delete;

    // After the text was replaced: no word is highlighted any more.
    void TextReplaced() { wordHighlightOn_ = false; }

    // Enter: a line break whose new line is indented as auto_indent.h says, as one undo step.
    void BreakLine();
    // "}" typed where only blanks precede the caret on its line: the brace goes in and the line takes the
    // indentation of the matching "{" line, as one undo step. False (nothing done) anywhere else, where it is
    // typed as any other character.
    bool TypeClosingBrace();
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
    // One level of indentation in columns.
    int IndentWidth() const;
    std::string LineText(int line) const;
    // The line of the "{" that a "}" at the start of `line` would close: looked for in the styled text at most a
    // fixed number of bytes above, where braces in comments and literals do not count. Nothing when not found.
    std::optional<int> OpeningBraceLine(int line) const;

    SourceEditor& editor_;
    bool wordHighlightOn_ = false;
};

} // namespace tolvik
