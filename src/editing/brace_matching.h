// Finding the brace that matches another within a bounded piece of the text. Scintilla's own search walks the
// whole text, which on a file of megabytes stalls every caret move onto a brace whose partner is far away or
// missing.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvik {

// How far the brace highlighting looks for a partner, in bytes each way.
constexpr std::size_t kBraceMatchReach = 256 * 1024;

// Whether `c` opens a pair of (), [] or {}: its partner comes after it, a closing brace's before it.
bool IsOpeningBrace(char c);

// The other brace of (), [] or {} for the one at `at` in `styled`, a piece of the text as Scintilla hands it out:
// each byte followed by its style byte, so `at` and the result count characters, not bytes of `styled`. An opening
// brace looks forward, a closing one back; braces count only in the token kind of the one at `at` (a brace in a
// string or a comment is no partner of one in code; the look-alike styles of a kind count as the kind, so the plain
// rest of a very long line counts as code), except from `unstyledFrom` on, where the text has no styles yet.
// Nothing when `at` holds no brace or its partner is not in the piece.
std::optional<std::size_t> MatchingBrace(std::string_view styled, std::size_t at, std::size_t unstyledFrom);

} // namespace tolvik
