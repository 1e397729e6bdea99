// The source editor: a Scintilla control set up for Java that holds the file's bytes exactly as they are, NUL bytes
// and invalid UTF-8 included. It composes the highlighting (JavaStyler), the change bar (ChangeBar) and the key map
// (editor_keymap.h, whose own actions, automatic indentation among them, are EditorActions), and keeps the margins,
// folding, brace highlighting and the removal of trailing blanks itself.
#pragma once

#include "editing/change_bar.h"
#include "editing/editor_actions.h"
#include "editing/java_styler.h"
#include "foundation/text_lines.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <wx/stc/stc.h>

namespace tolvik {

class SourceEditor : public wxStyledTextCtrl {
public:
    explicit SourceEditor(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Replaces the whole text by `bytes` (line ends CR LF and CR become LF). The result counts as saved: no
    // change bar, an empty undo history.
    void LoadBytes(std::string_view bytes);
    // LoadBytes(original), then the whole text replaced by `changed` (taken as it is) as one undoable change: the
    // document counts as changed, and undo goes back to `original`. Change events stay off, as in LoadBytes.
    void LoadBytesAsChanges(std::string_view original, std::string_view changed);
    // The whole text as held.
    std::string Bytes() const;
    // After a save: lines changed since the last save turn from yellow to green.
    void MarkSaved();

    // The text's lines as the commands see them (see LineBuffer); edits through it are one undo step each when
    // wrapped in a CommandEdit, keep their blanks and leave the caret where it was.
    LineBuffer& Lines() { return *lines_; }

    // Font size in points; never below 1.
    void ChangeFontSize(int delta);
    int FontSize() const { return fontSize_; }

    // Called with the line (from 0) of a click in the line-number margin; the margin takes clicks only when set.
    void OnLineNumberClick(std::function<void(int line)> onClick);
    // Called on the completion key.
    std::function<void()> onCompletionRequest;
    // While the completion list is open it takes the key map's Scintilla commands first: true when it used one.
    std::function<bool(int command)> listCommand;
    // Runs a key map's Scintilla command, offering it to the completion list first.
    void RunCommand(int command)
    {
        if (!listCommand || !listCommand(command))
            CmdKeyExecute(command);
    }

    // The key map's actions of our own (those Scintilla does not have).
    EditorActions& Actions() { return actions_; }
    // Folds the blocks from `level` on (1: all of them), unfolds all with 0.
    void FoldToLevel(int level);
    // The two braces shown as a pair beside the caret, or -1 and -1.
    std::pair<int, int> HighlightedBraces() const { return highlightedBraces_; }

    // Marker numbers: bookmarks 0 to 9, then the change bar.
    static constexpr int kChangedMarker = 10;
    static constexpr int kSavedMarker = 11;
    static constexpr int kEditedMarker = 12; // not drawn: lines the user typed on
    static constexpr int kErrorMarker = 13; // javac's errors (CompileErrorsView), in the bookmark column
    // The debugger's: breakpoints and the current line's arrow in the bookmark column, the line's background.
    static constexpr int kBreakpointMarker = 14;
    static constexpr int kCurrentLineMarker = 15;
    static constexpr int kCurrentLineBackground = 16;
    static constexpr int kTypedErrorMarker = 17; // javac's errors, lighter, found while the pupil types
    // Indicator numbers: 8 highlights the word under the caret (Alt+M); 9 underlines javac's errors, 10 (a plain
    // underline) those found while the pupil types.
    static constexpr int kWordIndicator = 8;
    static constexpr int kErrorIndicator = 9;
    static constexpr int kTypedErrorIndicator = 10;

private:
    friend class EditorLines;
    friend class CommandEdit;

    void ApplyFont();
    void SetUpMargins();
    void SetUpLongLines();
    void OnModified(wxStyledTextEvent& event);
    void OnUpdateUi(wxStyledTextEvent& event);
    void OnMarginClick(wxStyledTextEvent& event);
    void RemoveTrailingBlanks(int line);
    void UpdateLineNumberWidth();
    // Widens the horizontal scroll range to lines of `columns` cells; `reset` also lets it shrink.
    void FitScrollRange(std::size_t columns, bool reset);
    void HighlightBraces();
    // The brace matching the one at `brace` within kBraceMatchReach of it, or -1.
    int NearMatchingBrace(int brace);

    JavaStyler styler_;
    ChangeBar changeBar_;
    EditorActions actions_;
    std::unique_ptr<LineBuffer> lines_;
    int fontSize_ = 10;
    int commandEditDepth_ = 0; // > 0 while a command puts text in: its blanks stay
    int editedLineCount_ = 0; // lines typed on, whose trailing blanks go when the caret leaves them
    int lineNumberDigits_ = 0;
    int cellWidth_ = 1; // pixels of a cell of the monospaced font
    std::size_t scrollColumns_ = 0; // cells of the horizontal scroll range
    bool longLineCache_ = false; // the large position cache is set up (see FitScrollRange)
    int lastBraceCaret_ = -1;
    std::pair<int, int> highlightedBraces_{-1, -1};
    std::function<void(int)> onLineNumberClick_;
};

// Marks the edits made during its lifetime as a command's: one undo step, blanks kept.
class CommandEdit {
public:
    explicit CommandEdit(SourceEditor& editor);
    ~CommandEdit();
    CommandEdit(const CommandEdit&) = delete;
    CommandEdit& operator=(const CommandEdit&) = delete;

private:
    SourceEditor& editor_;
};

} // namespace tolvik
