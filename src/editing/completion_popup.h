// The completion pop-up of the source editor (Ctrl+Space): a list of its own beside the editor. Entries are any
// text (blanks, dots, brackets, question marks, repeats) shown in list order; the selection follows the typed text
// (or, when no entry begins with it, the part after its last dot) case-sensitively and stays where it is when
// nothing matches; accepting replaces the text the entry completes (else the identifier left of the caret; with
// Shift also the identifier right of it) by the entry's own bytes.
//
// The list is virtual: it draws only the rows on the screen, so a list of 10,000 entries opens as fast as one of
// ten (Scintilla's own list takes its entries one by one and updates its scroll bar for each).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class wxPopupWindow;
class wxMouseEvent;
class wxFocusEvent;
class wxStyledTextEvent;

namespace tolvik {

class SourceEditor;
class CompletionList;

class CompletionPopup {
public:
    explicit CompletionPopup(SourceEditor& editor);
    ~CompletionPopup();
    CompletionPopup(const CompletionPopup&) = delete;
    CompletionPopup& operator=(const CompletionPopup&) = delete;

    // Offers `words` at the caret: none shows nothing, a single word is accepted at once, more open the list
    // (20 rows, 262 pixels wide, a size grip in its corner) with the first word beginning with the matched text
    // selected, else the first word.
    void Show(const std::vector<std::string>& words);

    // Accepts the word at `index` of those last shown, as Enter, Tab or a double click on the list do.
    void Accept(std::size_t index, bool alsoRightOfCaret);

    bool IsOpen() const;
    // The selected row of the open list; -1 when none.
    int SelectedRow() const;
    // Closes the list without a change, as Escape does.
    void Close();

    static constexpr int kRows = 20;
    static constexpr int kWidth = 262;

private:
    void CreateWindow();
    void Place();
    void SelectRow(std::size_t row);
    void FollowTypedText();
    bool OnEditorCommand(int command);
    void OnCharAdded(wxStyledTextEvent& event);
    void OnEditorMouse(wxMouseEvent& event);
    void OnEditorFocusLost(wxFocusEvent& event);

    SourceEditor& editor_;
    wxPopupWindow* window_ = nullptr;
    CompletionList* list_ = nullptr;
    std::vector<std::string> words_;
    std::vector<std::string> shown_;
    int matchStart_ = 0; // where the matched text starts in the editor; typing goes on matching from there
};

} // namespace tolvik
