// The cheat sheet's text source read into blocks (its small markup is described at the top of
// java_cheatsheet.txt), and the Pango markup of a text with `code` parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

enum class SheetBlockKind { Title, Subtitle, Section, Subsection, Paragraph, Item, Code, Table };

struct SheetBlock {
    SheetBlockKind kind;
    int sourceLine; // 1-based line of the source where the block starts
    std::string text; // Title to Item: the text, continuation lines joined with a blank
    std::vector<std::string> lines; // Code: its lines as written
    std::vector<std::vector<std::string>> rows; // Table: rows of cells; the first row is the header
};

// Reads the source (UTF-8). Throws std::runtime_error naming the line when it is malformed: an unclosed `,
// a table row with another number of cells than its header, a continuation line with nothing to continue.
std::vector<SheetBlock> ParseSheet(std::string_view source);

// `text` with "&", "<", ">" and quotes written as entities.
std::string EscapeMarkup(std::string_view text);

// Pango markup for `text`: escaped, its `code` parts (backticks dropped) in `codeFont` and `codeColour`
// (Pango font description and colour, such as "DejaVu Sans Mono 8.5" and "#7A2E00").
std::string InlineMarkup(std::string_view text, const std::string& codeFont, const std::string& codeColour);

} // namespace tolvik
