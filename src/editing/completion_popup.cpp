// The completion pop-up: a virtual list in a pop-up window, driven by the editor's key commands while it is open.
#include "editing/completion_popup.h"

#include "editing/completion_matching.h"
#include "editing/source_editor.h"

#include <algorithm>
#include <functional>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/vlbox.h>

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

constexpr int kGripSize = 12;

// The corner of the pop-up that resizes it when dragged.
class SizeGrip : public wxWindow {
public:
    SizeGrip(wxWindow* parent, wxWindow& resized)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kGripSize, kGripSize))
        , resized_(resized)
    {
        SetCursor(wxCursor(wxCURSOR_SIZENWSE));
        // A click would otherwise move the keyboard focus here, which closes the list (see OnEditorFocusLost).
        SetCanFocus(false);
        Bind(wxEVT_PAINT, &SizeGrip::OnPaint, this);
        // The pointer is followed while the button is held, by reading its state: no capture, which would take the
        // keyboard focus from the editor.
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            dragStart_ = ClientToScreen(event.GetPosition());
            sizeAtStart_ = resized_.GetSize();
            follow_.Start(15);
        });
        follow_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            const wxMouseState mouse = wxGetMouseState();
            if (!mouse.LeftIsDown()) {
                follow_.Stop();
                return;
            }
            const wxPoint moved = mouse.GetPosition() - dragStart_;
            const wxSize size(
                std::max(4 * kGripSize, sizeAtStart_.x + moved.x), std::max(4 * kGripSize, sizeAtStart_.y + moved.y));
            if (size != resized_.GetSize()) {
                resized_.SetSize(size);
                resized_.Layout();
            }
        });
    }

    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)));
        const wxSize size = GetClientSize();
        for (int offset = 3; offset < kGripSize; offset += 3)
            dc.DrawLine(size.x - offset, size.y - 1, size.x - 1, size.y - offset);
    }

    wxWindow& resized_;
    wxTimer follow_;
    wxPoint dragStart_;
    wxSize sizeAtStart_;
};

} // namespace

// The rows: the shown entries, drawn only when on the screen. Clicks select and double clicks accept without
// taking the keyboard focus from the editor, where typing goes on.
class CompletionList : public wxVListBox {
public:
    CompletionList(wxWindow* parent, const std::vector<std::string>& shown)
        : wxVListBox(parent, wxID_ANY, wxDefaultPosition, wxSize(CompletionPopup::kWidth, 100), wxBORDER_NONE)
        , shown_(shown)
    {
        SetCanFocus(false);
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            const int row = VirtualHitTest(event.GetPosition().y);
            if (row != wxNOT_FOUND)
                SetSelection(row);
        });
        Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
            const int row = VirtualHitTest(event.GetPosition().y);
            if (row != wxNOT_FOUND && onAccept)
                onAccept(static_cast<std::size_t>(row));
        });
    }

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void SetRowFont(const wxFont& font)
    {
        SetFont(font);
        rowHeight_ = std::max(1, GetCharHeight() + 2);
    }
    int RowHeight() const { return rowHeight_; }

    std::function<void(std::size_t)> onAccept;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        dc.SetFont(GetFont());
        dc.SetTextForeground(
            wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
        dc.SetClippingRegion(rect);
        dc.DrawText(wxString::FromUTF8(shown_[n]), rect.x + 2, rect.y + 1);
        dc.DestroyClippingRegion();
    }
    wxCoord OnMeasureItem(size_t) const override { return rowHeight_; }

private:
    const std::vector<std::string>& shown_;
    int rowHeight_ = 1;
};

CompletionPopup::CompletionPopup(SourceEditor& editor)
    : editor_(editor)
{
    editor_.listCommand = [this](int command) { return OnEditorCommand(command); };
    editor_.Bind(wxEVT_STC_CHARADDED, &CompletionPopup::OnCharAdded, this);
    editor_.Bind(wxEVT_LEFT_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Bind(wxEVT_RIGHT_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Bind(wxEVT_MIDDLE_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Bind(wxEVT_KILL_FOCUS, &CompletionPopup::OnEditorFocusLost, this);
}

CompletionPopup::~CompletionPopup()
{
    editor_.listCommand = nullptr;
    editor_.Unbind(wxEVT_STC_CHARADDED, &CompletionPopup::OnCharAdded, this);
    editor_.Unbind(wxEVT_LEFT_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Unbind(wxEVT_RIGHT_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Unbind(wxEVT_MIDDLE_DOWN, &CompletionPopup::OnEditorMouse, this);
    editor_.Unbind(wxEVT_KILL_FOCUS, &CompletionPopup::OnEditorFocusLost, this);
    if (window_)
        window_->Destroy();
}

void CompletionPopup::CreateWindow()
{
    window_ = new wxPopupWindow(&editor_, wxBORDER_SIMPLE);
    list_ = new CompletionList(window_, shown_);
    list_->onAccept = [this](std::size_t row) { Accept(row, wxGetKeyState(WXK_SHIFT)); };
    auto* gripRow = new wxBoxSizer(wxHORIZONTAL);
    gripRow->AddStretchSpacer();
    gripRow->Add(new SizeGrip(window_, *window_));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    sizer->Add(gripRow, 0, wxEXPAND);
    window_->SetSizer(sizer);
}

void CompletionPopup::Show(const std::vector<std::string>& words)
{
    if (words.empty())
        return;
    Close();
    words_ = words;
    if (words_.size() == 1) {
        Accept(0, false);
        return;
    }
    const CaretPlace place = CaretPlaceOf(editor_);
    // Further typing is matched from where the matched text starts, so after a dot the list keeps matching only
    // what follows it.
    const std::string_view matched = MatchedText(words_, TypedTextBefore(place.line, place.column));
    matchStart_ = editor_.GetCurrentPos() - static_cast<int>(matched.size());
    shown_.clear();
    shown_.reserve(words_.size());
    for (const auto& word : words_)
        shown_.push_back(ShownEntry(word));

    if (!window_)
        CreateWindow();
    list_->SetRowFont(editor_.StyleGetFont(wxSTC_STYLE_DEFAULT));
    list_->SetItemCount(shown_.size());
    Place();
    window_->Show();
    SelectRow(SelectedEntry(words_, matched, 0));
}

void CompletionPopup::Place()
{
    // As many rows as entries, at most kRows, each whole; the grip below them.
    const int rows = static_cast<int>(std::min<std::size_t>(shown_.size(), kRows));
    const int listHeight = rows * list_->RowHeight();
    wxSize size(kWidth, listHeight + kGripSize);
    window_->SetSize(size);
    window_->Layout();
    size.y += listHeight - list_->GetClientSize().y;
    window_->SetSize(size);
    window_->Layout();
    // Below the line, starting under the matched text; above it when there is no room below.
    const int line = editor_.LineFromPosition(editor_.GetCurrentPos());
    const wxPoint lineTop = editor_.ClientToScreen(editor_.PointFromPosition(matchStart_));
    window_->Position(lineTop, wxSize(0, editor_.TextHeight(line)));
}

void CompletionPopup::Accept(std::size_t index, bool alsoRightOfCaret)
{
    if (index >= words_.size())
        return;
    Close();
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
    return window_ && window_->IsShown();
}

int CompletionPopup::SelectedRow() const
{
    return IsOpen() ? list_->GetSelection() : -1;
}

void CompletionPopup::Close()
{
    if (IsOpen())
        window_->Hide();
}

void CompletionPopup::SelectRow(std::size_t row)
{
    if (row >= shown_.size())
        return;
    list_->SetSelection(static_cast<int>(row));
}

void CompletionPopup::FollowTypedText()
{
    const int caret = editor_.GetCurrentPos();
    if (caret < matchStart_)
        return;
    const int length = caret - matchStart_;
    const std::string typed = length > 0
        ? std::string(editor_.GetRangePointer(matchStart_, length), static_cast<std::size_t>(length))
        : std::string();
    // The rows as shown are matched; when none begins with the typed text the selection does not move.
    if (const auto row = FirstEntryStartingWith(shown_, typed))
        SelectRow(*row);
}

bool CompletionPopup::OnEditorCommand(int command)
{
    if (!IsOpen())
        return false;
    const int count = static_cast<int>(shown_.size());
    const int current = std::max(0, list_->GetSelection());
    const auto moveTo = [&](int row) {
        SelectRow(static_cast<std::size_t>(std::clamp(row, 0, count - 1)));
        return true;
    };
    switch (command) {
    case wxSTC_CMD_LINEDOWN:
        return moveTo(current + 1);
    case wxSTC_CMD_LINEUP:
        return moveTo(current - 1);
    case wxSTC_CMD_PAGEDOWN:
        return moveTo(current + kRows);
    case wxSTC_CMD_PAGEUP:
        return moveTo(current - kRows);
    case wxSTC_CMD_VCHOME:
        return moveTo(0);
    case wxSTC_CMD_LINEEND:
        return moveTo(count - 1);
    case wxSTC_CMD_DELETEBACK:
    case wxSTC_CMD_DELETEBACKNOTLINE:
        // Deleting back into the typed text keeps the list open; only leaving its start closes it.
        editor_.CmdKeyExecute(command);
        if (editor_.GetCurrentPos() < matchStart_)
            Close();
        else
            FollowTypedText();
        return true;
    case wxSTC_CMD_TAB:
    case wxSTC_CMD_NEWLINE:
        Accept(static_cast<std::size_t>(current), wxGetKeyState(WXK_SHIFT));
        return true;
    default:
        // Any other command closes the list and then does its own work.
        Close();
        return false;
    }
}

void CompletionPopup::OnCharAdded(wxStyledTextEvent& event)
{
    event.Skip();
    if (IsOpen())
        FollowTypedText();
}

void CompletionPopup::OnEditorMouse(wxMouseEvent& event)
{
    event.Skip();
    Close();
}

void CompletionPopup::OnEditorFocusLost(wxFocusEvent& event)
{
    event.Skip();
    Close();
}

} // namespace tolvik
