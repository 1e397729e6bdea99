// Reading the cheat sheet's text source.
#include "sheet_markup.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tolvik {
namespace {

// The separator includes its spaces, so "a::b" stays one cell, while "! a :: b" gives the cells
// "a" and "b".
const std::string_view kCellSeparator = " :: ";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a prefix longer than the text just compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view TrimEnd(std::string_view text)
{
    // Carriage returns are stripped too, so a source with CRLF line ends reads the same as one
    // with LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text)
{
    text = TrimEnd(text);
    // Only spaces are stripped from the front, unlike the end, where tabs and carriage returns go
    // as well.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

[[noreturn]] void Fail(int line, const std::string& message)
{
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

void CheckBackticks(std::string_view text, int line)
{
    // An odd count means some backtick has no partner. Each cell is checked alone, so a code span
    // cannot cross a cell separator.
    if (std::count(text.begin(), text.end(), '`') % 2 != 0)
        Fail(line, "unclosed `");
}

std::vector<std::string> Cells(std::string_view row, int line)
{
    std::vector<std::string> cells;
    while (true) {
        // Every separator splits. A row without one yields a single cell, so "x :: `y` :: z" gives
        // three cells and "x" gives one.
        const auto at = row.find(kCellSeparator);
        const std::string_view cell = Trim(row.substr(0, at));
        CheckBackticks(cell, line);
        cells.emplace_back(cell);
        if (at == std::string_view::npos)
            return cells;
        row.remove_prefix(at + kCellSeparator.size());
    }
}

// The heading and single-line kinds, by their prefix.
std::optional<SheetBlockKind> HeadingKind(std::string_view line, std::string_view& rest)
{
    static const struct {
        std::string_view prefix;
        SheetBlockKind kind;
    } kinds[] = {
        {"= ", SheetBlockKind::Title},
        {"~ ", SheetBlockKind::Subtitle},
        {"## ", SheetBlockKind::Subsection},
        {"# ", SheetBlockKind::Section},
    };
    for (const auto& k : kinds) {
        if (StartsWith(line, k.prefix)) {
            // rest is written only on a match. Each prefix ends in a space, so "#x" is not a
            // heading and falls through to text.
            rest = Trim(line.substr(k.prefix.size()));
            return k.kind;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<SheetBlock> ParseSheet(std::string_view source)
{
    std::vector<SheetBlock> blocks;
    // Cleared by a blank line or a heading, so the next code, table or text line starts a new
    // block instead of joining the previous one.
    bool open = false; // the last block may still grow
    int number = 0;
    auto start = [&](SheetBlockKind kind) -> SheetBlock& {
        blocks.push_back(SheetBlock{kind, number, {}, {}, {}});
        open = true;
        return blocks.back();
    };
    auto continues = [&](SheetBlockKind kind) { return open && blocks.back().kind == kind; };

    while (!source.empty()) {
        const auto end = source.find('\n');
        const std::string_view line = TrimEnd(source.substr(0, end));
        // A last line without a newline has end == npos and consumes the rest, which ends the
        // loop.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++number;

        std::string_view rest;
        // A line starting with % is skipped without clearing open, so it does not split the
        // paragraph, table or code around it.
        if (StartsWith(line, "%"))
            continue;
        if (line.empty()) {
            open = false;
        } else if (const auto kind = HeadingKind(line, rest)) {
            CheckBackticks(rest, number);
            start(*kind).text = rest;
            open = false;
        } else if (line == "|" || StartsWith(line, "| ")) {
            SheetBlock& block = continues(SheetBlockKind::Code) ? blocks.back() : start(SheetBlockKind::Code);
            // A bare "|" gives an empty code line. Otherwise the "| " prefix is dropped and the
            // rest is kept as written.
            block.lines.emplace_back(line.substr(std::min<std::size_t>(2, line.size())));
        } else if (StartsWith(line, "! ")) {
            auto cells = Cells(line.substr(2), number);
            if (continues(SheetBlockKind::Table)) {
                // Every Table block is started with its header row, so rows.front() always exists
                // here.
                if (cells.size() != blocks.back().rows.front().size())
                    Fail(number, "the row's cells differ in number from the header's");
                blocks.back().rows.push_back(std::move(cells));
            } else {
                start(SheetBlockKind::Table).rows.push_back(std::move(cells));
            }
        } else if (StartsWith(line, "- ")) {
            // Each "- " line starts a new item, even right after another; only indented lines
            // extend an item.
            start(SheetBlockKind::Item).text = Trim(line.substr(2));
        } else if (StartsWith(line, "  ")) {
            if (!continues(SheetBlockKind::Item) && !continues(SheetBlockKind::Paragraph))
                Fail(number, "an indented line continues no list item or text");
            blocks.back().text += ' ';
            blocks.back().text += Trim(line);
        } else if (continues(SheetBlockKind::Paragraph)) {
            blocks.back().text += ' ';
            blocks.back().text += line;
        } else {
            start(SheetBlockKind::Paragraph).text = line;
        }
    }
    // Checked on the joined text, so a code span may open on one line and close on a continuation
    // line.
    for (const SheetBlock& block : blocks)
        CheckBackticks(block.text, block.sourceLine);
    return blocks;
}

std::string EscapeMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string InlineMarkup(std::string_view text, const std::string& codeFont, const std::string& codeColour)
{
    // Short code stays on one line (`c - '0'`); longer code may wrap.
    constexpr std::size_t kUnbrokenCode = 24;
    std::string out;
    bool code = false;
    while (true) {
        const auto tick = text.find('`');
        out += EscapeMarkup(text.substr(0, tick));
        if (tick == std::string_view::npos)
            break;
        if (code) {
            out += "</span>";
        } else {
            const auto close = text.find('`', tick + 1);
            // The length counts the span's contents: `c - '0'` has 7 characters, which is at most
            // 24, so it may not wrap. An unclosed span is always breakable.
            const bool unbroken = close != std::string_view::npos && close - tick - 1 <= kUnbrokenCode;
            out += "<span font_desc=\"" + codeFont + "\" foreground=\"" + codeColour + "\""
                + (unbroken ? " allow_breaks=\"false\">" : ">");
        }
        code = !code;
        text.remove_prefix(tick + 1);
    }
    // Odd backticks leave a span open at the end; closing it here keeps the markup balanced.
    if (code)
        out += "</span>";
    return out;
}

} // namespace tolvik
