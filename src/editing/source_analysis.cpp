// Package and class name of the edited program.
#include "editing/source_analysis.h"

#include "editing/java_tokenizer.h"

#include <vector>

namespace tolvik {
namespace {

constexpr std::string_view kPackageWord = "package";

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// Offset just after "package" when the line starts, after white space, with that word and white space.
std::string_view::size_type DeclarationNameStart(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && IsWhiteSpace(line[i]))
        ++i;
    // substr stops at the line end, so a line shorter than "package" simply compares unequal and
    // gives npos.
    if (line.substr(i, kPackageWord.size()) != kPackageWord)
        return std::string_view::npos;
    i += kPackageWord.size();
    // The word must be followed by white space, so "packages", "package;" and a line that is only
    // "package" are not declarations; the offset returned points at that white space, not at the
    // name.
    if (i >= line.size() || !IsWhiteSpace(line[i]))
        return std::string_view::npos;
    return i;
}

} // namespace

int FindPackageLine(const LineBuffer& lines)
{
    LexState state = LexState::Code;
    std::vector<TokenSpan> spans;
    const int count = lines.LineCount();
    for (int index = 0; index < count; ++index) {
        const std::string line = lines.Line(index);
        // Every line is tokenized, even those skipped below, so that the lexer state carries over;
        // a line inside a block comment or text block that begins with "package " fails the
        // startState test.
        const LexState startState = state;
        spans.clear();
        state = TokenizeLine(line, startState, spans);
        if (startState != LexState::Code || DeclarationNameStart(line) == std::string_view::npos)
            continue;
        // The word must be code, not the start of a comment or literal that happens to follow blanks.
        for (const auto& span : spans) {
            if (span.kind == TokenKind::Space)
                continue;
            // Only the first non-space span decides: a keyword "package" gives this line, while
            // anything else, such as a comment, ends the check of this line.
            if (span.kind == TokenKind::Keyword
                && std::string_view(line).substr(span.start, span.length) == kPackageWord)
                return index;
            break;
        }
    }
    // The same 0 stands for "no declaration" and for a declaration on the first line;
    // ExtractPackageName tells them apart.
    return 0;
}

std::string ExtractPackageName(std::string_view line)
{
    const auto start = DeclarationNameStart(line);
    if (start == std::string_view::npos)
        return {};
    std::string_view rest = line.substr(start);
    // With no ";" find gives npos and the whole rest is kept; for "package  a . b ; // x" the name
    // becomes "a.b".
    rest = rest.substr(0, rest.find(';'));
    std::string name;
    for (const char c : rest)
        if (!IsWhiteSpace(c))
            name += c;
    return name;
}

std::string PackageOf(const LineBuffer& lines)
{
    // Without this guard Line(0) would be asked of an empty buffer.
    if (lines.LineCount() == 0)
        return {};
    return ExtractPackageName(lines.Line(FindPackageLine(lines)));
}

std::string PublicClassName(const LineBuffer& lines)
{
    // The expected word and the lexer state both carry across lines, so a declaration split over
    // lines is still found.
    enum class Expect { Public, KindOrModifier, Name } expect = Expect::Public;
    // "sealed" and "record" are words of their own only in this place; whether the tokenizer calls them keywords or
    // names does not matter here.
    const auto isModifier = [](std::string_view word) {
        return word == "abstract" || word == "final" || word == "static" || word == "strictfp" || word == "sealed";
    };
    const auto isKind = [](std::string_view word) {
        return word == "class" || word == "interface" || word == "enum" || word == "record";
    };
    LexState state = LexState::Code;
    std::vector<TokenSpan> spans;
    const int count = lines.LineCount();
    for (int index = 0; index < count; ++index) {
        const std::string line = lines.Line(index);
        spans.clear();
        state = TokenizeLine(line, state, spans);
        for (const auto& span : spans) {
            if (span.kind == TokenKind::Space || span.kind == TokenKind::Comment || span.kind == TokenKind::DocComment)
                continue;
            const std::string_view word = std::string_view(line).substr(span.start, span.length);
            const bool isWord = span.kind == TokenKind::Keyword || span.kind == TokenKind::Identifier;
            // For "public final class Main": public gives KindOrModifier, final keeps it, class
            // gives Name, and Main is returned. A keyword in the name's place falls through to the
            // reset below.
            if (expect == Expect::Name && span.kind == TokenKind::Identifier)
                return std::string(word);
            if (expect == Expect::KindOrModifier && isWord && isModifier(word))
                continue;
            if (expect == Expect::KindOrModifier && isWord && isKind(word)) {
                expect = Expect::Name;
                continue;
            }
            // Any other token starts the search over, so "public void f" or "public static int x"
            // finds nothing.
            expect = span.kind == TokenKind::Keyword && word == "public" ? Expect::KindOrModifier : Expect::Public;
        }
    }
    return {};
}

std::string RemoveAllChars(std::string text, char c)
{
    // The search resumes at the same position because erase shifts the next character into it;
    // "a..b" loses both dots.
    for (auto position = text.find(c); position != std::string::npos; position = text.find(c, position))
        text.erase(position, 1);
    return text;
}

std::string CutAtLastDot(const std::string& text)
{
    const auto dot = text.rfind('.');
    // "a.b.C" gives "a.b".
    return dot == std::string::npos ? text : text.substr(0, dot);
}

std::string ClassNameFromFile(const std::string& fileName)
{
    // Walk back over five UTF-8 code points (continuation bytes are 10xxxxxx).
    size_t end = fileName.size();
    for (int dropped = 0; dropped < 5; ++dropped) {
        // A name of five code points or fewer runs out here and gives an empty text.
        if (end == 0)
            return {};
        --end;
        // Stepping back over continuation bytes makes each drop remove one whole code point;
        // "Main.java" (9 bytes) ends at 4, giving "Main".
        while (end > 0 && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80)
            --end;
    }
    return fileName.substr(0, end);
}

std::string QualifiedClassName(const std::string& packageName, const std::string& className)
{
    // An empty package gives the class name alone, with no leading ".".
    return packageName.empty() ? className : packageName + "." + className;
}

} // namespace tolvik
