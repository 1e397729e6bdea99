// Splitting texts into lines and joining them back with LF.
#include "foundation/text_lines.h"

#include <stdexcept>

namespace tolvik {

// Example: "a\r\nb" yields "a" at the CR, skips the LF, then "b" at the end. "a\n\n" yields "a"
// and "".
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Without this test, a text ending in a line end would gain an empty last line.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    size_t size = 0;
    // Each line needs its own bytes plus one LF.
    for (const auto& line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string NormalizeLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r') {
            result += c;
            continue;
        }
        result += '\n';
        // A CR LF pair becomes a single LF, not two.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return result;
}

std::string TrimmedBlanks(std::string_view line)
{
    const size_t first = line.find_first_not_of(" \t");
    // For an all-blank line this returns early. Otherwise find_last_not_of cannot return npos
    // below.
    if (first == std::string_view::npos)
        return "";
    return std::string(line.substr(first, line.find_last_not_of(" \t") - first + 1));
}

std::string_view TrimmedSettingLine(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    // Only the end loses a CR, since that is where a CR LF line end leaves one after splitting at
    // LF.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string TextForSaving(std::string heldText)
{
    // Checking for CR first avoids building a new string when the line ends are already LF. The
    // moved-in string is then returned as it is.
    if (heldText.find('\r') != std::string::npos)
        heldText = NormalizeLineEnds(heldText);
    // An empty text stays empty and does not become a lone LF.
    if (!heldText.empty() && heldText.back() != '\n')
        heldText += '\n';
    return heldText;
}

void VectorLineBuffer::InsertLine(int index, std::string_view text)
{
    // `index == LineCount()` is allowed and appends. Anything outside 0..LineCount() throws before
    // vector::insert, which would otherwise be undefined behaviour.
    if (index < 0 || index > LineCount())
        throw std::out_of_range("line index out of range");
    lines_.insert(lines_.begin() + index, std::string(text));
}

} // namespace tolvik
