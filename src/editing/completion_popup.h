// The completion pop-up of the source editor (Ctrl+Space), on Scintilla's auto-completion list. Entries are any
// text (blanks, dots, brackets, question marks, repeats) shown in list order; the selection follows the typed text
// (or, when no entry begins with it, the part after its last dot) case-sensitively and stays where it is when
// nothing matches; accepting replaces the text the entry completes (else the identifier left of the caret; with
// Shift also the identifier right of it) by the entry's own bytes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class wxStyledTextEvent;

namespace tolvik {

class SourceEditor;

class CompletionPopup {
public:
    explicit CompletionPopup(SourceEditor& editor);
    ~CompletionPopup();
    CompletionPopup(const CompletionPopup&) = delete;
    CompletionPopup& operator=(const CompletionPopup&) = delete;

    // Offers `words` at the caret: none shows nothing, a single word is accepted at once, more open the list
    // (20 rows, 262 pixels wide) with the first word beginning with the matched text selected, else the first word.
    void Show(const std::vector<std::string>& words);

    // Accepts the word at `index` of those last shown, as Enter, Tab or a double click on the list do.
    void Accept(std::size_t index, bool alsoRightOfCaret);

    bool IsOpen() const;
    // The selected row of the open list; -1 when none.
    int SelectedRow() const;

    static constexpr int kRows = 20;
    static constexpr int kWidth = 262;

private:
    void SelectRow(std::size_t row);
    void FixWidth();
    void OnSelectionChange(wxStyledTextEvent& event);
    void OnAccepted(wxStyledTextEvent& event);

    SourceEditor& editor_;
    std::vector<std::string> words_;
    std::vector<std::string> shown_;
    std::size_t lastSelected_ = 0;
    bool selecting_ = false;
};

} // namespace tolvik
