// The source editor control.
#include "editing/source_editor.h"

#include "editing/brace_matching.h"
#include "editing/editor_keymap.h"
#include "editing/line_columns.h"
#include "editing/token_styles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <wx/font.h>

namespace tolvik {
namespace {

constexpr int kBookmarkMargin = 0;
constexpr int kNumberMargin = 1;
constexpr int kChangeMargin = 2;
constexpr int kSeparatorMargin = 3;
constexpr int kFoldMargin = 4;
constexpr int kBookmarkMask = (1 << 10) - 1;
const wxColour kGray(128, 128, 128);
const wxColour kLightGray(230, 230, 230);
const char* const kFoldText = "...";
// Entries of Scintilla's cache of text widths (16 bytes each): a prime above the 60,000 or so distinct tokens of a
// megabyte of generated data on one line.
constexpr int kPositionCacheEntries = 131071;
// Lines up to this many cells are laid out quickly with Scintilla's default cache; the large one (2 MB) is set up
// the first time a wider line appears, so that an ordinary file does not carry it.
constexpr std::size_t kLongLineColumns = 1000;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// The editor's lines as the commands use them: the text's final LF ends the last line, it does not start an
// empty one. Inserted text is a command's: it keeps its blanks, and the caret stays where it was.
class EditorLines : public LineBuffer {
public:
    explicit EditorLines(SourceEditor& editor)
        : editor_(editor)
    {
    }

    int LineCount() const override
    {
        const int lines = editor_.GetLineCount();
        return editor_.GetLineLength(lines - 1) == 0 ? lines - 1 : lines;
    }

    std::string Line(int index) const override
    {
        const int start = editor_.PositionFromLine(index);
        const int length = editor_.GetLineEndPosition(index) - start;
        return length > 0 ? std::string(editor_.GetRangePointer(start, length), static_cast<size_t>(length))
                          : std::string();
    }

    void InsertLine(int index, std::string_view text) override
    {
        if (index >= LineCount()) {
            AppendLine(text);
            return;
        }
        InsertAt(editor_.PositionFromLine(index), std::string(text) + "\n");
    }

    void AppendLine(std::string_view text) override
    {
        const int length = editor_.GetLength();
        const bool needsBreak = length > 0 && editor_.GetCharAt(length - 1) != '\n';
        InsertAt(length, (needsBreak ? "\n" : "") + std::string(text) + "\n");
    }

    int CaretLineNumber() const override { return editor_.LineFromPosition(editor_.GetCurrentPos()) + 1; }

private:
    void InsertAt(int position, const std::string& bytes)
    {
        const int caretLine = editor_.LineFromPosition(editor_.GetCurrentPos());
        const int caretColumn = editor_.GetCurrentPos() - editor_.PositionFromLine(caretLine);
        editor_.commandEditDepth_++;
        editor_.InsertTextRaw(position, bytes.c_str());
        editor_.commandEditDepth_--;
        const int lineStart = editor_.PositionFromLine(caretLine);
        editor_.SetEmptySelection(std::min(lineStart + caretColumn, editor_.GetLineEndPosition(caretLine)));
    }

    SourceEditor& editor_;
};

SourceEditor::SourceEditor(wxWindow* parent, wxWindowID id)
    : wxStyledTextCtrl(parent, id)
    , styler_(*this)
    , changeBar_(*this, kChangeMargin, kChangedMarker, kSavedMarker)
    , actions_(*this)
    , lines_(std::make_unique<EditorLines>(*this))
{
    SetName("source-editor");
    SetCodePage(wxSTC_CP_UTF8);
    SetEOLMode(wxSTC_EOL_LF);
    SetPasteConvertEndings(true);
    SetUseTabs(false);
    SetTabWidth(4);
    SetIndent(4);
    SetTabIndents(true);
    SetBackSpaceUnIndents(true);
    SetEdgeMode(wxSTC_EDGE_NONE);
    SetVirtualSpaceOptions(wxSTC_VS_RECTANGULARSELECTION | wxSTC_VS_USERACCESSIBLE);
    // The horizontal scroll range follows the widest line (see FitScrollRange), not Scintilla's tracking.
    SetScrollWidth(1);
    SetFontQuality(wxSTC_EFF_QUALITY_NON_ANTIALIASED);
    UsePopUp(wxSTC_POPUP_NEVER);
    SetUpLongLines();
    ApplyFont();
    SetUpMargins();
    InstallKeyMap(*this);

    Bind(wxEVT_STC_MODIFIED, &SourceEditor::OnModified, this);
    Bind(wxEVT_STC_UPDATEUI, &SourceEditor::OnUpdateUi, this);
    // Enter's indentation is the key map's (EditorActions::BreakLine); a "}" typed at a line's start is taken here,
    // before Scintilla types it, so that the brace and the indentation it brings are one undo step.
    Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        if (event.GetUnicodeKey() == '}' && !event.ControlDown() && !event.AltDown() && actions_.TypeClosingBrace())
            return;
        event.Skip();
    });
    Bind(wxEVT_STC_MARGINCLICK, &SourceEditor::OnMarginClick, this);

    SetText("");
    EmptyUndoBuffer();
    SetSavePoint();
}

void SourceEditor::ApplyFont()
{
    wxFont font(wxFontInfo(fontSize_).Family(wxFONTFAMILY_TELETYPE).FaceName("DejaVu Sans Mono"));
    StyleSetFont(wxSTC_STYLE_DEFAULT, font);
    StyleClearAll();
    styler_.DefineStyles();
    StyleSetBold(wxSTC_STYLE_BRACELIGHT, true);
    StyleSetForeground(wxSTC_STYLE_FOLDDISPLAYTEXT, kGray);
    StyleSetForeground(wxSTC_STYLE_LINENUMBER, kGray);
    lineNumberDigits_ = 0;
    UpdateLineNumberWidth();
    cellWidth_ = std::max(1, TextWidth(wxSTC_STYLE_DEFAULT, "x"));
    if (scrollColumns_ > 0)
        SetScrollWidth(static_cast<int>(std::min<std::size_t>(scrollColumns_ * cellWidth_, INT_MAX)));
}

void SourceEditor::FitScrollRange(std::size_t columns, bool reset)
{
    // Scintilla repaints the whole text area whenever the range changes. Whole steps of cells keep typing at the
    // end of the widest line from changing it at each key; one cell more leaves room for the caret.
    constexpr std::size_t kStep = 16;
    if (columns > kLongLineColumns && !longLineCache_) {
        longLineCache_ = true;
        SetPositionCacheSize(kPositionCacheEntries);
    }
    const std::size_t wanted = (columns + 1 + kStep - 1) / kStep * kStep;
    if (!reset && wanted <= scrollColumns_)
        return;
    scrollColumns_ = wanted;
    SetScrollWidth(static_cast<int>(std::min<std::size_t>(scrollColumns_ * cellWidth_, INT_MAX)));
}

void SourceEditor::SetUpLongLines()
{
    // Scintilla lays out a changed line whole, measuring the width of each run of one style; a line of a megabyte
    // has hundreds of thousands of runs. Their widths come from the position cache when it is large enough to hold
    // the distinct runs of such a line (its default, 1,024 entries, is not); a prime size spreads them best over its
    // two-way slots. Long tokens are cut into cacheable runs by the styler (see token_styles.h). The cache is made
    // that large only once such a line is there (FitScrollRange sees every line that is loaded or changed).
    // The layouts of all lines on the screen are kept, not only the caret's: typing on the line below a long line
    // then does not lay the long line out again for each key.
    SetLayoutCache(wxSTC_CACHE_PAGE);
}

void SourceEditor::SetUpMargins()
{
    SetMarginCount(5);
    SetMarginType(kBookmarkMargin, wxSTC_MARGIN_SYMBOL);
    SetMarginWidth(kBookmarkMargin, 24);
    SetMarginMask(kBookmarkMargin, kBookmarkMask);
    for (int number = 0; number < 10; ++number) {
        MarkerDefine(number, wxSTC_MARK_CHARACTER + '0' + number, wxColour(0, 0, 128), wxColour(255, 255, 255));
    }

    SetMarginType(kNumberMargin, wxSTC_MARGIN_NUMBER);
    SetMarginMask(kNumberMargin, 0);

    changeBar_.SetUpMargin();

    SetMarginType(kSeparatorMargin, wxSTC_MARGIN_COLOUR);
    SetMarginWidth(kSeparatorMargin, 2);
    // Markers of no margin count as drawn in the text: Scintilla then repaints the whole text area for each marker
    // or fold level set, where a margin's strip would do. The separator takes every marker number no other margin
    // shows (the edited-line marker, drawn as nothing, and the unused ones), so none is left to the text.
    MarkerDefine(kEditedMarker, wxSTC_MARK_EMPTY);
    SetMarginMask(kSeparatorMargin,
        ~(wxSTC_MASK_FOLDERS | kBookmarkMask | (1 << kChangedMarker) | (1 << kSavedMarker) | (1 << kErrorMarker)
            | (1 << kTypedErrorMarker) | (1 << kBreakpointMarker) | (1 << kCurrentLineMarker)));
    SetMarginBackground(kSeparatorMargin, *wxWHITE);

    SetMarginType(kFoldMargin, wxSTC_MARGIN_SYMBOL);
    SetMarginWidth(kFoldMargin, 14);
    SetMarginMask(kFoldMargin, wxSTC_MASK_FOLDERS);
    SetMarginSensitive(kFoldMargin, true);
    SetFoldMarginColour(true, kLightGray);
    SetFoldMarginHiColour(true, kLightGray);
    const struct {
        int marker;
        int symbol;
    } foldMarkers[] = {
        {wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_BOXMINUS},
        {wxSTC_MARKNUM_FOLDER, wxSTC_MARK_BOXPLUS},
        {wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_VLINE},
        {wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_LCORNER},
        {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_BOXPLUSCONNECTED},
        {wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_BOXMINUSCONNECTED},
        {wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_TCORNER},
    };
    for (const auto& fold : foldMarkers)
        MarkerDefine(fold.marker, fold.symbol, *wxWHITE, kGray);
    FoldDisplayTextSetStyle(wxSTC_FOLDDISPLAYTEXT_BOXED);
    SetFoldFlags(wxSTC_FOLDFLAG_LINEAFTER_CONTRACTED);
    SetAutomaticFold(wxSTC_AUTOMATICFOLD_SHOW | wxSTC_AUTOMATICFOLD_CHANGE);
}

void SourceEditor::UpdateLineNumberWidth()
{
    int digits = 2;
    for (int lines = GetLineCount(); lines >= 100; lines /= 10)
        ++digits;
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    SetMarginWidth(kNumberMargin, TextWidth(wxSTC_STYLE_LINENUMBER, wxString(digits, '9')) + 4);
}

void SourceEditor::LoadBytes(std::string_view bytes)
{
    std::string text;
    const bool needsNormalizing = bytes.find('\r') != std::string_view::npos;
    if (needsNormalizing)
        text = NormalizeLineEnds(bytes);
    const std::string_view load = needsNormalizing ? std::string_view(text) : bytes;

    // Change events and undo collection off: wx would otherwise convert the whole text for the event.
    const int eventMask = GetModEventMask();
    SetModEventMask(0);
    SetUndoCollection(false);
    ClearAll();
    MarkerDeleteAll(-1);
    if (!load.empty())
        AppendTextRaw(load.data(), static_cast<int>(load.size()));
    SetUndoCollection(true);
    SetModEventMask(eventMask);
    FitScrollRange(WidestLineColumns(load, GetTabWidth()), true);
    styler_.TextReplaced();
    EmptyUndoBuffer();
    SetSavePoint();
    editedLineCount_ = 0;
    actions_.TextReplaced();
    GotoPos(0);
    UpdateLineNumberWidth();
}

void SourceEditor::LoadBytesAsChanges(std::string_view original, std::string_view changed)
{
    LoadBytes(original);
    const int eventMask = GetModEventMask();
    SetModEventMask(0);
    SetTargetRange(0, GetLength());
    ReplaceTargetRaw(changed.data(), static_cast<int>(changed.size()));
    SetModEventMask(eventMask);
    FitScrollRange(WidestLineColumns(changed, GetTabWidth()), true);
    styler_.TextReplaced();
    actions_.TextReplaced();
    GotoPos(0);
    UpdateLineNumberWidth();
}

std::string SourceEditor::Bytes() const
{
    const int length = GetLength();
    if (length == 0)
        return {};
    return std::string(GetCharacterPointer(), static_cast<size_t>(length));
}

void SourceEditor::MarkSaved()
{
    changeBar_.MarkSaved();
    SetSavePoint();
}

void SourceEditor::ChangeFontSize(int delta)
{
    fontSize_ = std::max(1, fontSize_ + delta);
    ApplyFont();
    Colourise(0, -1);
}

void SourceEditor::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    if (!(type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        return;
    const int first = LineFromPosition(event.GetPosition());
    const int last = first + std::max(0, event.GetLinesAdded());
    changeBar_.MarkChanged(first, last);
    if (event.GetLinesAdded() != 0)
        UpdateLineNumberWidth();
    if (type & wxSTC_MOD_INSERTTEXT) {
        std::size_t widest = 0;
        for (int line = first; line <= last && line < GetLineCount(); ++line) {
            const int start = PositionFromLine(line);
            const int length = GetLineEndPosition(line) - start;
            if (length > 0)
                widest = std::max(widest,
                    WidestLineColumns(
                        std::string_view(GetRangePointer(start, length), static_cast<std::size_t>(length)),
                        GetTabWidth()));
        }
        FitScrollRange(widest, false);
    }
    const bool byUser = (type & wxSTC_PERFORMED_USER) && commandEditDepth_ == 0;
    if (!byUser)
        return;
    // Marked with an invisible marker, which moves with the text, until the caret leaves the line.
    for (int line = first; line <= last && line < GetLineCount(); ++line) {
        if (!(MarkerGet(line) & (1 << kEditedMarker))) {
            MarkerAdd(line, kEditedMarker);
            ++editedLineCount_;
        }
    }
}

void SourceEditor::OnUpdateUi(wxStyledTextEvent& event)
{
    event.Skip();
    if (editedLineCount_ > 0) {
        const int caretLine = LineFromPosition(GetCurrentPos());
        for (int line = MarkerNext(0, 1 << kEditedMarker); line >= 0; line = MarkerNext(line + 1, 1 << kEditedMarker)) {
            if (line == caretLine)
                continue;
            MarkerDelete(line, kEditedMarker);
            RemoveTrailingBlanks(line);
        }
        editedLineCount_ = (MarkerGet(caretLine) & (1 << kEditedMarker)) ? 1 : 0;
    }
    HighlightBraces();
}

void SourceEditor::RemoveTrailingBlanks(int line)
{
    if (line >= GetLineCount())
        return;
    const int start = PositionFromLine(line);
    const int end = GetLineEndPosition(line);
    int blanksStart = end;
    while (blanksStart > start && IsBlank(static_cast<char>(GetCharAt(blanksStart - 1))))
        --blanksStart;
    if (blanksStart == end)
        return;
    commandEditDepth_++;
    DeleteRange(blanksStart, end - blanksStart);
    commandEditDepth_--;
}

void SourceEditor::HighlightBraces()
{
    const int caret = GetCurrentPos();
    if (caret == lastBraceCaret_)
        return;
    lastBraceCaret_ = caret;
    auto isBrace = [this](int position) {
        return position >= 0 && position < GetLength() && std::strchr("(){}[]", GetCharAt(position)) != nullptr
            && GetCharAt(position) != 0;
    };
    int brace = isBrace(caret - 1) ? caret - 1 : (isBrace(caret) ? caret : -1);
    const int match = brace < 0 ? -1 : NearMatchingBrace(brace);
    highlightedBraces_ = match < 0 ? std::pair(-1, -1) : std::pair(brace, match);
    BraceHighlight(highlightedBraces_.first, highlightedBraces_.second);
}

int SourceEditor::NearMatchingBrace(int brace)
{
    const bool forward = IsOpeningBrace(static_cast<char>(GetCharAt(brace)));
    const long long reach = static_cast<long long>(kBraceMatchReach);
    const int from = forward ? brace : static_cast<int>(std::max<long long>(0, brace - reach));
    const int to = forward ? static_cast<int>(std::min<long long>(GetLength(), brace + reach + 1)) : brace + 1;
    const wxMemoryBuffer styled = GetStyledText(from, to);
    const int endStyled = GetEndStyled();
    const auto match = MatchingBrace(std::string_view(static_cast<const char*>(styled.GetData()), styled.GetDataLen()),
        static_cast<std::size_t>(brace - from), static_cast<std::size_t>(std::max(0, endStyled - from)));
    return match ? from + static_cast<int>(*match) : -1;
}

void SourceEditor::OnLineNumberClick(std::function<void(int line)> onClick)
{
    onLineNumberClick_ = std::move(onClick);
    SetMarginSensitive(kNumberMargin, static_cast<bool>(onLineNumberClick_));
}

void SourceEditor::OnMarginClick(wxStyledTextEvent& event)
{
    const int line = LineFromPosition(event.GetPosition());
    if (event.GetMargin() == kNumberMargin && onLineNumberClick_) {
        onLineNumberClick_(line);
        return;
    }
    if (event.GetMargin() != kFoldMargin)
        return;
    if (GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG)
        ToggleFoldShowText(line, kFoldText);
}

void SourceEditor::FoldToLevel(int level)
{
    styler_.StyleToEnd();
    if (level == 0) {
        FoldAll(wxSTC_FOLDACTION_EXPAND);
        return;
    }
    for (int line = 0; line < GetLineCount(); ++line) {
        const int foldLevel = GetFoldLevel(line);
        if (!(foldLevel & wxSTC_FOLDLEVELHEADERFLAG))
            continue;
        const int depth = (foldLevel & wxSTC_FOLDLEVELNUMBERMASK) - wxSTC_FOLDLEVELBASE;
        const bool shouldFold = depth >= level - 1;
        if (shouldFold == GetFoldExpanded(line))
            ToggleFoldShowText(line, kFoldText);
    }
}

CommandEdit::CommandEdit(SourceEditor& editor)
    : editor_(editor)
{
    editor_.BeginUndoAction();
}

CommandEdit::~CommandEdit()
{
    editor_.EndUndoAction();
}

} // namespace tolvik
