// Completion rules on plain texts.
#include "editing/completion_matching.h"

#include "foundation/text_case.h"
#include "foundation/utf8_text.h"

#include <initializer_list>

namespace tolvik {
namespace {

// Only bytes 0 to 32 and the six brackets end the typed text; bytes from 0x80 up never do, so a
// UTF-8 letter is never split.
bool EndsTypedText(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 32)
        return true;
    switch (c) {
    case '{':
    case '}':
    case '(':
    case ')':
    case '[':
    case ']':
        return true;
    default:
        return false;
    }
}

std::string_view AfterLastDot(std::string_view typed)
{
    const std::size_t dot = typed.rfind('.');
    // "sss.su" has its last dot at 3 and gives "su"; a text ending in a dot gives an empty part,
    // which every entry begins with.
    return dot == std::string_view::npos ? typed : typed.substr(dot + 1);
}

bool StartsWith(std::string_view text, std::string_view start)
{
    // A text shorter than `start` compares unequal, so it gives false instead of reading past its
    // end.
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

std::string_view TypedTextBefore(std::string_view line, std::size_t caretColumn)
{
    // The caret stands in virtual space beyond the line's bytes.
    if (caretColumn > line.size())
        return {};
    std::size_t start = caretColumn;
    while (start > 0 && !EndsTypedText(line[start - 1]))
        --start;
    return line.substr(start, caretColumn - start);
}

std::optional<std::size_t> FirstEntryStartingWith(const std::vector<std::string>& entries, std::string_view typed)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (StartsWith(entries[i], typed))
            return i;
    return std::nullopt;
}

std::size_t SelectedEntry(const std::vector<std::string>& entries, std::string_view typed, std::size_t current)
{
    return FirstEntryStartingWith(entries, typed).value_or(current);
}

std::string_view MatchedText(const std::vector<std::string>& entries, std::string_view typed)
{
    return FirstEntryStartingWith(entries, typed) ? typed : AfterLastDot(typed);
}

bool IsIdentifierByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Multibyte UTF-8 characters count whole, so the replaced range never cuts one in two.
    return byte >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

ColumnRange ReplacedColumns(std::string_view line, std::size_t caretColumn, bool alsoRight)
{
    // Accept pads the line with blanks up to such a caret before inserting.
    if (caretColumn > line.size())
        return {caretColumn, caretColumn};
    std::size_t start = caretColumn;
    while (start > 0 && IsIdentifierByte(line[start - 1]))
        --start;
    std::size_t end = caretColumn;
    while (alsoRight && end < line.size() && IsIdentifierByte(line[end]))
        ++end;
    return {start, end};
}

ColumnRange ReplacedColumnsFor(std::string_view entry, std::string_view line, std::size_t caretColumn, bool alsoRight)
{
    // The start is moved below only when the entry begins with the typed text or its after-dot
    // part; otherwise the identifier range stands.
    ColumnRange range = ReplacedColumns(line, caretColumn, alsoRight);
    const std::string_view typed = TypedTextBefore(line, caretColumn);
    // Both texts end at the caret and hold the identifier left of it, so reaching over them only moves the start
    // further left.
    for (const std::string_view completed : {typed, AfterLastDot(typed)}) {
        if (StartsWith(entry, completed)) {
            // Line "   System.out.pri", caret 17: typed is "System.out.pri" (14 bytes), so the
            // entry "System.out.println();" starts at 3; the entry "println" matches only "pri"
            // and starts at 14.
            range.start = caretColumn - completed.size();
            break;
        }
    }
    return range;
}

std::string ShownEntry(std::string_view entry)
{
    std::string shown = ToValidUtf8(entry);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F')
            c = ' ';
    // An empty entry would give a row of zero width.
    if (shown.empty())
        shown = " ";
    return shown;
}

std::optional<std::size_t> FirstItemStartingWithIgnoringCase(
    const std::vector<std::string>& items, std::string_view typed)
{
    // An empty text would match the first item and propose it whole.
    if (typed.empty())
        return std::nullopt;
    // The typed text is folded once; each item is folded for its own comparison.
    const std::string folded = FoldCase(typed);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (FoldCase(items[i]).compare(0, folded.size(), folded) == 0)
            return i;
    return std::nullopt;
}

} // namespace tolvik
