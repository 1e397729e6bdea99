// Java highlighting for the editor control.
#include "editing/java_styler.h"

#include "editing/token_styles.h"

#include <algorithm>
#include <chrono>
#include <wx/event.h>
#include <wx/settings.h>

namespace tolvik {
namespace {

static_assert(kFoldLevelBase == wxSTC_FOLDLEVELBASE && kFoldLevelNumberMask == wxSTC_FOLDLEVELNUMBERMASK
        && kFoldLevelHeaderFlag == wxSTC_FOLDLEVELHEADERFLAG,
    "the styling's fold levels are Scintilla's");

constexpr int kSciSetStylingEx = 2073; // SCI_SETSTYLINGEX, not wrapped by wxStyledTextCtrl
// Idle styling checks the time after each step of this many lines.
constexpr int kIdleStepLines = 200;

// The control as the incremental styling sees it.
class ControlDocument : public StyledDocument {
public:
    explicit ControlDocument(wxStyledTextCtrl& editor)
        : editor_(editor)
    {
    }

    int Length() const override { return editor_.GetLength(); }
    int LineCount() const override { return editor_.GetLineCount(); }
    int LineStart(int line) const override { return editor_.PositionFromLine(line); }
    int LineOf(int position) const override { return editor_.LineFromPosition(position); }
    const char* Bytes(int start, int length) override { return editor_.GetRangePointer(start, length); }
    int StyleAt(int position) const override { return editor_.GetStyleAt(position); }
    int StyledEnd() const override { return editor_.GetEndStyled(); }
    int FoldLevel(int line) const override { return editor_.GetFoldLevel(line); }
    void SetFoldLevel(int line, int level) override { editor_.SetFoldLevel(line, level); }

    void SetStyles(int start, std::string_view styles) override
    {
        // Styling ends where it was started and then set: the control takes the text up to there as styled.
        editor_.StartStyling(start);
        if (!styles.empty())
            editor_.SendMsg(
                kSciSetStylingEx, static_cast<wxUIntPtr>(styles.size()), reinterpret_cast<wxIntPtr>(styles.data()));
    }

private:
    wxStyledTextCtrl& editor_;
};

// While styling, the control's notifications of style, fold level and line state changes go to nobody; with them
// switched off, wx does not build and send an event for each one (most of the time of styling a large file went
// there), and each fold level set no longer reports a change of the text.
class QuietStyling {
public:
    explicit QuietStyling(wxStyledTextCtrl& editor)
        : editor_(editor)
        , mask_(editor.GetModEventMask())
    {
        editor_.SetModEventMask(mask_
            & ~(wxSTC_MOD_CHANGESTYLE | wxSTC_MOD_CHANGEFOLD | wxSTC_MOD_CHANGELINESTATE | wxSTC_MOD_CHANGEMARKER));
    }
    ~QuietStyling() { editor_.SetModEventMask(mask_); }
    QuietStyling(const QuietStyling&) = delete;
    QuietStyling& operator=(const QuietStyling&) = delete;

private:
    wxStyledTextCtrl& editor_;
    int mask_;
};

class Flag {
public:
    explicit Flag(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~Flag() { flag_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
};

} // namespace

JavaStyler::JavaStyler(wxStyledTextCtrl& editor)
    : editor_(editor)
    , document_(std::make_unique<ControlDocument>(editor))
    , incremental_(*document_)
{
    editor_.SetLexer(wxSTC_LEX_CONTAINER);
    editor_.Bind(wxEVT_STC_STYLENEEDED, &JavaStyler::OnStyleNeeded, this);
    editor_.Bind(wxEVT_STC_MODIFIED, &JavaStyler::OnModified, this);
    editor_.Bind(wxEVT_IDLE, &JavaStyler::OnIdle, this);
}

JavaStyler::~JavaStyler() = default;

void JavaStyler::DefineStyles()
{
    const wxColour tooltip = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    for (int number = 0; number < kEditorStyleCount; ++number) {
        const TokenStyle style = StyleOf(KindOfStyle(number));
        if (style.hasColour)
            editor_.StyleSetForeground(number, wxColour(style.colour.r, style.colour.g, style.colour.b));
        if (style.tooltipBackground) {
            editor_.StyleSetBackground(number, tooltip);
            editor_.StyleSetForeground(number, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        }
    }
}

void JavaStyler::TextReplaced()
{
    incremental_.TextReplaced();
}

void JavaStyler::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    const bool inserted = (type & wxSTC_MOD_INSERTTEXT) != 0;
    if (!inserted && !(type & wxSTC_MOD_DELETETEXT))
        return;
    incremental_.TextChanged(inserted, event.GetPosition(), event.GetLength(), event.GetLinesAdded());
}

void JavaStyler::OnStyleNeeded(wxStyledTextEvent& event)
{
    // Setting a fold level can make Scintilla ask again (a new fold header is expanded, which looks at the lines
    // below it and wants them styled first). The styling under way gets there by itself; answering the inner
    // request would recurse once per nested block and overflow the stack on deeply nested text.
    if (styling_)
        return;
    Flag styling(styling_);
    QuietStyling quiet(editor_);
    const int topRow = editor_.GetFirstVisibleLine();
    // Painting asks for the text up to the start of the line after the painted area, which reaches a line or two
    // past the fully shown lines. Anything else (folding, say) wants all of the text.
    const int firstShown = editor_.DocLineFromVisible(topRow);
    const int lastPainted = editor_.DocLineFromVisible(topRow + editor_.LinesOnScreen() + 3);
    if (!incremental_.StyleScreenAlone(event.GetPosition(), firstShown, lastPainted))
        incremental_.StyleUpTo(event.GetPosition());
}

void JavaStyler::StyleToEnd()
{
    if (styling_)
        return;
    Flag styling(styling_);
    QuietStyling quiet(editor_);
    incremental_.StyleUpTo(editor_.GetLength());
}

void JavaStyler::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    const int length = editor_.GetLength();
    if (styling_ || editor_.GetEndStyled() >= length)
        return;
    Flag styling(styling_);
    QuietStyling quiet(editor_);
    const auto sliceStart = std::chrono::steady_clock::now();
    const int lastLine = editor_.GetLineCount() - 1;
    // In steps of some hundred lines, until the slice's time is used up.
    for (;;) {
        const int line = std::min(editor_.LineFromPosition(editor_.GetEndStyled()) + kIdleStepLines, lastLine);
        incremental_.StyleUpTo(editor_.PositionFromLine(line));
        if (editor_.GetEndStyled() >= length)
            return;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - sliceStart;
        if (spent.count() >= kIdleSliceMilliseconds)
            break;
    }
    event.RequestMore();
}

} // namespace tolvik
