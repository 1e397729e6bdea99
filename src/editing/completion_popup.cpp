// The completion pop-up on Scintilla's auto-completion list.
#include "editing/completion_popup.h"

#include "editing/completion_matching.h"
#include "editing/source_editor.h"

#include <algorithm>
#include <wx/popupwin.h>
#include <wx/utils.h>

namespace tolvik {
namespace {

struct CaretPlace {
    int lineStart; // position of the caret line's start
    std::string line; // the caret line's text, without its end
    std::size_t column; // byte column of the caret, virtual space included
};

CaretPlace CaretPlaceOf(SourceEditor& editor)
{
    const int caret = editor.GetCurrentPos();
    const int line = editor.LineFromPosition(caret);
    CaretPlace place;
    place.lineStart = editor.PositionFromLine(line);
    place.line = editor.Lines().Line(line);
    const int virtualSpace = editor.GetSelectionNCaretVirtualSpace(editor.GetMainSelection());
    place.column = static_cast<std::size_t>(caret - place.lineStart + virtualSpace);
    return place;
}

} // namespace

CompletionPopup::CompletionPopup(SourceEditor& editor)
    : editor_(editor)
{
    // Entries are lines, so they never hold these two control characters (ShownEntry makes sure).
    editor_.AutoCompSetSeparator(kCompletionSeparator);
    editor_.AutoCompSetTypeSeparator(kCompletionTypeSeparator);
    // List order is the file's order; Scintilla still finds the first entry in that order that matches.
    editor_.AutoCompSetOrder(wxSTC_ORDER_CUSTOM);
    editor_.AutoCompSetIgnoreCase(false);
    editor_.AutoCompSetAutoHide(false);
    editor_.AutoCompSetChooseSingle(false);
    editor_.AutoCompSetDropRestOfWord(false);
    // Deleting back into the typed text keeps the list open; only leaving its start closes it.
    editor_.AutoCompSetCancelAtStart(false);
    editor_.AutoCompSetMaxHeight(kRows);
    editor_.Bind(wxEVT_STC_AUTOCOMP_SELECTION_CHANGE, &CompletionPopup::OnSelectionChange, this);
    editor_.Bind(wxEVT_STC_AUTOCOMP_SELECTION, &CompletionPopup::OnAccepted, this);
}

CompletionPopup::~CompletionPopup()
{
    editor_.Unbind(wxEVT_STC_AUTOCOMP_SELECTION_CHANGE, &CompletionPopup::OnSelectionChange, this);
    editor_.Unbind(wxEVT_STC_AUTOCOMP_SELECTION, &CompletionPopup::OnAccepted, this);
}

void CompletionPopup::Show(const std::vector<std::string>& words)
{
    if (words.empty())
        return;
    editor_.AutoCompCancel();
    words_ = words;
    if (words_.size() == 1) {
        Accept(0, false);
        return;
    }
    const CaretPlace place = CaretPlaceOf(editor_);
    // Scintilla follows further typing from where the matched text starts, so after a dot the list keeps
    // matching only what follows it.
    const std::string_view matched = MatchedText(words_, TypedTextBefore(place.line, place.column));
    shown_.clear();
    shown_.reserve(words_.size());
    for (const auto& word : words_)
        shown_.push_back(ShownEntry(word));

    const int charWidth = std::max(1, editor_.TextWidth(wxSTC_STYLE_DEFAULT, "x"));
    editor_.AutoCompSetMaxWidth(std::max(1, (kWidth + charWidth / 2) / charWidth));
    lastSelected_ = 0;
    editor_.AutoCompShow(static_cast<int>(matched.size()), wxString::FromUTF8(JoinShownEntries(shown_)));
    if (!editor_.AutoCompActive())
        return;
    SelectRow(SelectedEntry(words_, matched, 0));
    FixWidth();
}

void CompletionPopup::Accept(std::size_t index, bool alsoRightOfCaret)
{
    if (index >= words_.size())
        return;
    editor_.AutoCompCancel();
    const CaretPlace place = CaretPlaceOf(editor_);
    const ColumnRange replaced = ReplacedColumnsFor(words_[index], place.line, place.column, alsoRightOfCaret);
    std::string text = words_[index];
    std::size_t start = replaced.start;
    std::size_t end = replaced.end;
    if (start > place.line.size()) {
        // The caret stands in virtual space: blanks fill the way to it.
        text.insert(0, start - place.line.size(), ' ');
        start = end = place.line.size();
    }
    CommandEdit edit(editor_);
    editor_.SetTargetRange(place.lineStart + static_cast<int>(start), place.lineStart + static_cast<int>(end));
    editor_.ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
    editor_.GotoPos(place.lineStart + static_cast<int>(start + text.size()));
}

bool CompletionPopup::IsOpen() const
{
    return editor_.AutoCompActive();
}

int CompletionPopup::SelectedRow() const
{
    return editor_.AutoCompActive() ? editor_.AutoCompGetCurrent() : -1;
}

void CompletionPopup::SelectRow(std::size_t row)
{
    if (row >= shown_.size())
        return;
    // Scintilla selects by text: the first row that begins with it. Rows before `row` that also begin with it
    // (a repeated entry, a longer one above a shorter one) are stepped over.
    selecting_ = true;
    editor_.AutoCompSelect(wxString::FromUTF8(shown_[row]));
    const std::size_t first = FirstEntryStartingWith(shown_, shown_[row]).value_or(row);
    for (std::size_t step = first; step < row; ++step)
        editor_.CmdKeyExecute(wxSTC_CMD_LINEDOWN);
    selecting_ = false;
    lastSelected_ = row;
}

void CompletionPopup::FixWidth()
{
    // Scintilla sizes the list to its longest entries; the pop-up keeps one width instead.
    for (wxWindow* child : editor_.GetChildren()) {
        auto* popup = wxDynamicCast(child, wxPopupWindow);
        if (popup && popup->IsShown()) {
            popup->SetSize(kWidth, popup->GetSize().y);
            popup->Layout();
        }
    }
}

void CompletionPopup::OnSelectionChange(wxStyledTextEvent& event)
{
    event.Skip();
    if (selecting_ || !editor_.AutoCompActive())
        return;
    const int current = editor_.AutoCompGetCurrent();
    if (current >= 0)
        lastSelected_ = static_cast<std::size_t>(current);
    else
        SelectRow(lastSelected_); // the typed text matches no entry: the selection does not move
}

void CompletionPopup::OnAccepted(wxStyledTextEvent&)
{
    const int row = editor_.AutoCompGetCurrent();
    // Cancelling here keeps Scintilla from inserting the shown text itself.
    editor_.AutoCompCancel();
    if (row >= 0)
        Accept(static_cast<std::size_t>(row), wxGetKeyState(WXK_SHIFT));
}

} // namespace tolvik
