// Java highlighting for the editor control.
#include "editing/java_styler.h"

#include "editing/line_highlighter.h"
#include "editing/token_styles.h"

#include <wx/settings.h>

namespace tolvik {
namespace {

constexpr int kSciSetStylingEx = 2073; // SCI_SETSTYLINGEX, not wrapped by wxStyledTextCtrl
constexpr int kStateBits = 4;

int PackCarry(const LineCarry& carry)
{
    return static_cast<int>(carry.state) | (carry.depth << kStateBits);
}

LineCarry UnpackCarry(int packed)
{
    return {static_cast<LexState>(packed & ((1 << kStateBits) - 1)), packed >> kStateBits};
}

} // namespace

JavaStyler::JavaStyler(wxStyledTextCtrl& editor)
    : editor_(editor)
{
    editor_.SetLexer(wxSTC_LEX_CONTAINER);
    editor_.Bind(wxEVT_STC_STYLENEEDED, &JavaStyler::OnStyleNeeded, this);
}

void JavaStyler::DefineStyles()
{
    const wxColour tooltip = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    for (int kind = 0; kind < kTokenKindCount; ++kind) {
        const TokenStyle style = StyleOf(static_cast<TokenKind>(kind));
        if (style.hasColour)
            editor_.StyleSetForeground(kind, wxColour(style.colour.r, style.colour.g, style.colour.b));
        if (style.tooltipBackground) {
            editor_.StyleSetBackground(kind, tooltip);
            editor_.StyleSetForeground(kind, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        }
    }
}

void JavaStyler::OnStyleNeeded(wxStyledTextEvent& event)
{
    int line = editor_.LineFromPosition(editor_.GetEndStyled());
    const int lastLine = editor_.LineFromPosition(event.GetPosition());
    LineCarry carry = line > 0 ? UnpackCarry(editor_.GetLineState(line - 1)) : LineCarry{};
    std::vector<TokenSpan> spans;
    std::string styles;
    for (; line <= lastLine; ++line) {
        const int start = editor_.PositionFromLine(line);
        const int textEnd = editor_.GetLineEndPosition(line);
        const int nextStart = line + 1 < editor_.GetLineCount() ? editor_.PositionFromLine(line + 1) : textEnd;
        const int length = textEnd - start;
        const char* text = length > 0 ? editor_.GetRangePointer(start, length) : "";
        const HighlightedLine result
            = HighlightLine(std::string_view(text, static_cast<size_t>(length)), carry, spans, styles);

        // The line end belongs to a comment that goes on to the next line.
        const bool endsInComment
            = result.end.state == LexState::BlockComment || result.end.state == LexState::DocComment;
        styles.append(static_cast<size_t>(nextStart - textEnd),
            static_cast<char>(endsInComment ? TokenKind::Comment : TokenKind::Space));
        editor_.StartStyling(start);
        editor_.SendMsg(kSciSetStylingEx, styles.size(), reinterpret_cast<wxIntPtr>(styles.data()));

        int level = wxSTC_FOLDLEVELBASE + result.foldDepth;
        if (result.foldHeader)
            level |= wxSTC_FOLDLEVELHEADERFLAG;
        if (editor_.GetFoldLevel(line) != level)
            editor_.SetFoldLevel(line, level);
        editor_.SetLineState(line, PackCarry(result.end));
        carry = result.end;
    }
}

} // namespace tolvik
