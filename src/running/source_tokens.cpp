// The source's tokens, lines and names as the error explanations and the cause search read them.
#include "running/source_tokens.h"

#include "foundation/utf8_text.h"

#include <algorithm>

namespace tolvik {

std::vector<SourceToken> SignificantTokens(std::string_view source)
{
    std::vector<SourceToken> tokens;
    int line = 1;
    size_t lineStart = 0;
    // Line counting walks every span, blanks and comments included, so a line break inside a
    // comment still moves later tokens to the right line.
    for (const TokenSpan& span : TokenizeText(source)) {
        const std::string_view text = source.substr(span.start, span.length);
        if (span.kind != TokenKind::Space && span.kind != TokenKind::Comment && span.kind != TokenKind::DocComment)
            tokens.push_back({text, span.kind, line, span.start - lineStart, span.start});
        // A lone '\r' ends a line, as '\n' does; in "\r\n" within one span only the '\n' counts,
        // so that pair moves the line on by one.
        for (size_t at = 0; at < text.size(); ++at) {
            const bool lineEnd
                = text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
            if (lineEnd) {
                ++line;
                lineStart = span.start + at + 1;
            }
        }
    }
    return tokens;
}

std::string_view LineOf(std::string_view source, int line)
{
    size_t start = 0;
    // Only '\n' splits lines here, and a line below 1 gives the first line because the loop does
    // not run.
    for (int at = 1; at < line; ++at) {
        const size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            return {};
        start = end + 1;
    }
    // The last line may have no '\n'; find returns npos, and min brings the end back to the
    // source's size.
    const size_t end = std::min(source.find('\n', start), source.size());
    std::string_view text = source.substr(start, end - start);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

std::u32string CodePoints(std::string_view text)
{
    std::u32string points;
    for (size_t at = 0; at < text.size();) {
        const size_t length = ValidSequenceLength(text, at);
        // An invalid byte is kept as its own value (0x80 to 0xFF) and the walk moves on by one
        // byte.
        if (length == 0) {
            points += static_cast<char32_t>(static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        // The lead byte keeps 5, 4 or 3 bits for a 2-, 3- or 4-byte sequence, and each further
        // byte adds 6: D0 B6 gives (0x10 << 6) | 0x36 = 0x436.
        char32_t point = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (size_t next = 1; next < length; ++next)
            point = (point << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3F);
        points += point;
        at += length;
    }
    return points;
}

size_t EditDistance(const std::u32string& a, const std::u32string& b)
{
    // The whole (|a|+1) × (|b|+1) table is kept, because the swap step reads two rows back.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            // The distance between two names sees each invalid byte as a point of its own, so "ж"
            // written as D0 B6 becomes one point 0x436 rather than two bytes.
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two neighbouring letters swapped cost one, not two: "pritn" against "print" gives 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

const std::set<std::string>& LowerCaseKeywords()
{
    // The static set is built once, on the first call, and shared by all later calls.
    static const std::set<std::string> words
        = {"if", "else", "for", "while", "do", "switch", "case", "return", "break", "continue", "public", "private",
            "static", "void", "class", "int", "char", "new", "import", "true", "false", "null"};
    return words;
}

const std::map<std::string, std::string>& CapitalizedClasses()
{
    static const std::map<std::string, std::string> classes = {{"string", "String"}, {"system", "System"},
        {"scanner", "Scanner"}, {"math", "Math"}, {"integer", "Integer"}, {"random", "Random"}};
    return classes;
}

} // namespace tolvik
