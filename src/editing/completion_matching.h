// The rules of the completion pop-up and of the class selector's typed-text completion, on plain texts: which
// text counts as typed, which part of it is matched, which entry gets selected, which characters an accepted entry
// replaces, and how the entries are shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// The typed text left of the caret: from `caretColumn` (a byte offset into `line`, the line's text without its
// end) walk left over bytes above 32 that are not one of { } ( ) [ ]. Dots, quotes and semicolons belong to it,
// so "System.out.pri" is one typed text. A caret beyond the end of the line's text gives an empty one.
std::string_view TypedTextBefore(std::string_view line, std::size_t caretColumn);

// The first entry, in list order, that begins with `typed` byte for byte (case-sensitive); nothing when none does.
std::optional<std::size_t> FirstEntryStartingWith(const std::vector<std::string>& entries, std::string_view typed);

// The entry to select for `typed`: the first that begins with it, else `current` (the selection does not move).
std::size_t SelectedEntry(const std::vector<std::string>& entries, std::string_view typed, std::size_t current);

// The part of the typed text the entries are matched against: all of it when an entry begins with it
// ("System.out.pri" for an entry "System.out.println();"), else the part after its last dot, as a word list of a
// class holds only what follows the dot ("sss.su" gives "su" for "substring("); without a dot, all of it.
std::string_view MatchedText(const std::vector<std::string>& entries, std::string_view typed);

// Letters, digits and the underscore; bytes from 0x80 up (non-Latin letters in UTF-8) count as letters.
bool IsIdentifierByte(char c);

// The byte columns an accepted entry replaces on the caret's line: the identifier characters immediately left of
// the caret and, with `alsoRight` (Shift held), those immediately right of it. A caret beyond the end of the line's
// text replaces nothing: both ends are the caret column.
struct ColumnRange {
    std::size_t start;
    std::size_t end;
    bool operator==(const ColumnRange& other) const { return start == other.start && end == other.end; }
};
ColumnRange ReplacedColumns(std::string_view line, std::size_t caretColumn, bool alsoRight);

// The byte columns accepting `entry` replaces: as ReplacedColumns, but reaching left over the whole typed text
// when the entry begins with it, else over the part after the typed text's last dot when the entry begins with
// that; so "System.out.pri" becomes "System.out.println();" whichever of the two entries is accepted.
ColumnRange ReplacedColumnsFor(std::string_view entry, std::string_view line, std::size_t caretColumn, bool alsoRight);

// How an entry is shown: valid UTF-8, control characters (tabs included) as blanks, an empty entry as one blank,
// so that every entry has a row of its own. Accepting inserts the entry itself, not this text.
std::string ShownEntry(std::string_view entry);

// The class selector's proposal: the first item, in list order, that begins with `typed` without regard to
// letter case; nothing for an empty typed text or when none does.
std::optional<std::size_t> FirstItemStartingWithIgnoringCase(
    const std::vector<std::string>& items, std::string_view typed);

} // namespace tolvik
