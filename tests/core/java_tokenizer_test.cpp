// Tests for the Java tokenizer: token tables per line, whole-text versus line-by-line agreement, random bytes.
#include "editing/java_tokenizer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tolvik {
namespace {

const char* KindName(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Space:
        return "Space";
    case TokenKind::Identifier:
        return "Identifier";
    case TokenKind::Symbol:
        return "Symbol";
    case TokenKind::Keyword:
        return "Keyword";
    case TokenKind::Number:
        return "Number";
    case TokenKind::String:
        return "String";
    case TokenKind::Comment:
        return "Comment";
    case TokenKind::DocComment:
        return "DocComment";
    case TokenKind::Annotation:
        return "Annotation";
    case TokenKind::Invalid:
        return "Invalid";
    }
    return "?";
}

const char* StateName(LexState state)
{
    switch (state) {
    case LexState::Code:
        return "Code";
    case LexState::BlockComment:
        return "BlockComment";
    case LexState::DocComment:
        return "DocComment";
    case LexState::TextBlock:
        return "TextBlock";
    }
    return "?";
}

// Spans must tile [0, size) in order with no empty span; everything else in these tests relies on it.
testing::AssertionResult Covers(const std::vector<TokenSpan>& spans, std::size_t size)
{
    std::size_t pos = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        if (spans[k].start != pos)
            return testing::AssertionFailure()
                << "span " << k << " starts at " << spans[k].start << ", expected " << pos;
        if (spans[k].length == 0)
            return testing::AssertionFailure() << "span " << k << " is empty";
        pos += spans[k].length;
    }
    if (pos != size)
        return testing::AssertionFailure() << "spans end at " << pos << ", text has " << size << " bytes";
    return testing::AssertionSuccess();
}

// Renders spans as "Kind text" so a failing case shows the whole token sequence side by side.
std::vector<std::string> Render(std::string_view text, const std::vector<TokenSpan>& spans)
{
    std::vector<std::string> rendered;
    for (const TokenSpan& span : spans)
        rendered.push_back(std::string(KindName(span.kind)) + " " + std::string(text.substr(span.start, span.length)));
    return rendered;
}

using K = TokenKind;
using S = LexState;

struct LineCase {
    std::string line;
    LexState start;
    std::vector<std::pair<std::string, TokenKind>> tokens;
    LexState end;
};

// clang-format off
const std::vector<LineCase> kLineCases = {
    // Plain code, keywords against near-miss identifiers, and division that must not start a comment.
    {"int x = 42;", S::Code,
     {{"int", K::Keyword}, {" ", K::Space}, {"x", K::Identifier}, {" ", K::Space}, {"=", K::Symbol},
      {" ", K::Space}, {"42", K::Number}, {";", K::Symbol}}, S::Code},
    {"a/b /= c", S::Code,
     {{"a", K::Identifier}, {"/", K::Symbol}, {"b", K::Identifier}, {" ", K::Space}, {"/=", K::Symbol},
      {" ", K::Space}, {"c", K::Identifier}}, S::Code},
    {"goto var\tyield record sealed permits true false null _ strictfp", S::Code,
     {{"goto", K::Keyword}, {" ", K::Space}, {"var", K::Keyword}, {"\t", K::Space}, {"yield", K::Keyword},
      {" ", K::Space}, {"record", K::Keyword}, {" ", K::Space}, {"sealed", K::Keyword}, {" ", K::Space},
      {"permits", K::Keyword}, {" ", K::Space}, {"true", K::Keyword}, {" ", K::Space}, {"false", K::Keyword},
      {" ", K::Space}, {"null", K::Keyword}, {" ", K::Space}, {"_", K::Keyword}, {" ", K::Space},
      {"strictfp", K::Keyword}}, S::Code},
    {"Record vars _x $y interfaces String", S::Code,
     {{"Record", K::Identifier}, {" ", K::Space}, {"vars", K::Identifier}, {" ", K::Space}, {"_x", K::Identifier},
      {" ", K::Space}, {"$y", K::Identifier}, {" ", K::Space}, {"interfaces", K::Identifier}, {" ", K::Space},
      {"String", K::Identifier}}, S::Code},
    {"int счёт = имя2;", S::Code,
     {{"int", K::Keyword}, {" ", K::Space}, {"счёт", K::Identifier}, {" ", K::Space}, {"=", K::Symbol},
      {" ", K::Space}, {"имя2", K::Identifier}, {";", K::Symbol}}, S::Code},
    // Braces are always single-character spans, even next to other punctuation; operators munch maximally.
    {"){}}", S::Code, {{")", K::Symbol}, {"{", K::Symbol}, {"}", K::Symbol}, {"}", K::Symbol}}, S::Code},
    {"a>>>=b->c::d...e!=f", S::Code,
     {{"a", K::Identifier}, {">>>=", K::Symbol}, {"b", K::Identifier}, {"->", K::Symbol}, {"c", K::Identifier},
      {"::", K::Symbol}, {"d", K::Identifier}, {"...", K::Symbol}, {"e", K::Identifier}, {"!=", K::Symbol},
      {"f", K::Identifier}}, S::Code},
    // Numbers.
    {"0x1F_FFL 1e10 .5f 1_000_000 0b1010 017 3.14d 10l 0X0.8p-3", S::Code,
     {{"0x1F_FFL", K::Number}, {" ", K::Space}, {"1e10", K::Number}, {" ", K::Space}, {".5f", K::Number},
      {" ", K::Space}, {"1_000_000", K::Number}, {" ", K::Space}, {"0b1010", K::Number}, {" ", K::Space},
      {"017", K::Number}, {" ", K::Space}, {"3.14d", K::Number}, {" ", K::Space}, {"10l", K::Number},
      {" ", K::Space}, {"0X0.8p-3", K::Number}}, S::Code},
    // The exponent sign belongs to a decimal number, but in hex `E` is a digit and `+` is an operator.
    {"1e-5+0x1E+2-1", S::Code,
     {{"1e-5", K::Number}, {"+", K::Symbol}, {"0x1E", K::Number}, {"+", K::Symbol}, {"2", K::Number},
      {"-", K::Symbol}, {"1", K::Number}}, S::Code},
    {"x.y.5", S::Code,
     {{"x", K::Identifier}, {".", K::Symbol}, {"y", K::Identifier}, {".5", K::Number}}, S::Code},
    // Strings and chars, with escapes that must not end them.
    {R"(s = "a\"b" + '\'' + '\\';)", S::Code,
     {{"s", K::Identifier}, {" ", K::Space}, {"=", K::Symbol}, {" ", K::Space}, {R"("a\"b")", K::String},
      {" ", K::Space}, {"+", K::Symbol}, {" ", K::Space}, {R"('\'')", K::String}, {" ", K::Space},
      {"+", K::Symbol}, {" ", K::Space}, {R"('\\')", K::String}, {";", K::Symbol}}, S::Code},
    {R"("/* no */ // no" x)", S::Code,
     {{R"("/* no */ // no")", K::String}, {" ", K::Space}, {"x", K::Identifier}}, S::Code},
    {"'ж'", S::Code, {{"'ж'", K::String}}, S::Code},
    // Invalid tokens: unterminated literals run to the end of the line, stray characters are single bytes.
    {R"(s = "abc\"; x)", S::Code,
     {{"s", K::Identifier}, {" ", K::Space}, {"=", K::Symbol}, {" ", K::Space}, {R"("abc\"; x)", K::Invalid}},
     S::Code},
    {"c = 'x;", S::Code,
     {{"c", K::Identifier}, {" ", K::Space}, {"=", K::Symbol}, {" ", K::Space}, {"'x;", K::Invalid}}, S::Code},
    {"'' a", S::Code, {{"''", K::Invalid}, {" ", K::Space}, {"a", K::Identifier}}, S::Code},
    {"a\\#`b", S::Code,
     {{"a", K::Identifier}, {"\\", K::Invalid}, {"#", K::Invalid}, {"`", K::Invalid}, {"b", K::Identifier}},
     S::Code},
    {std::string("a\0b", 3), S::Code,
     {{"a", K::Identifier}, {std::string(1, '\0'), K::Invalid}, {"b", K::Identifier}}, S::Code},
    // Annotations: only `@` plus the first name.
    {"@Override @interface @java.lang.Deprecated @ x", S::Code,
     {{"@Override", K::Annotation}, {" ", K::Space}, {"@interface", K::Annotation}, {" ", K::Space},
      {"@java", K::Annotation}, {".", K::Symbol}, {"lang", K::Identifier}, {".", K::Symbol},
      {"Deprecated", K::Identifier}, {" ", K::Space}, {"@", K::Symbol}, {" ", K::Space}, {"x", K::Identifier}},
     S::Code},
    // Comments on one line.
    {"x; // c /* \"", S::Code, {{"x", K::Identifier}, {";", K::Symbol}, {" ", K::Space}, {"// c /* \"", K::Comment}},
     S::Code},
    {"/**/ a /** d */", S::Code,
     {{"/**/", K::Comment}, {" ", K::Space}, {"a", K::Identifier}, {" ", K::Space}, {"/** d */", K::DocComment}},
     S::Code},
    // Multi-line comments: opening, continuing, empty and closing lines; `/*/` does not close itself.
    {"a /*/ b", S::Code, {{"a", K::Identifier}, {" ", K::Space}, {"/*/ b", K::Comment}}, S::BlockComment},
    {"", S::BlockComment, {}, S::BlockComment},
    {" \"in comment", S::BlockComment, {{" \"in comment", K::Comment}}, S::BlockComment},
    {"end */{", S::BlockComment, {{"end */", K::Comment}, {"{", K::Symbol}}, S::Code},
    {"/** Doc", S::Code, {{"/** Doc", K::DocComment}}, S::DocComment},
    {" * @param x */ int", S::DocComment,
     {{" * @param x */", K::DocComment}, {" ", K::Space}, {"int", K::Keyword}}, S::Code},
    // Text blocks: `\"""` and lone quotes inside do not close; the first `"""` does.
    {"s = \"\"\"", S::Code,
     {{"s", K::Identifier}, {" ", K::Space}, {"=", K::Symbol}, {" ", K::Space}, {"\"\"\"", K::String}},
     S::TextBlock},
    {R"(  a \""" "b" "" // c)", S::TextBlock, {{R"(  a \""" "b" "" // c)", K::String}}, S::TextBlock},
    {"", S::TextBlock, {}, S::TextBlock},
    {"  end\"\"\"; x", S::TextBlock,
     {{"  end\"\"\"", K::String}, {";", K::Symbol}, {" ", K::Space}, {"x", K::Identifier}}, S::Code},
};
// clang-format on

TEST(JavaTokenizerTest, TokenizesLinesAsTabled)
{
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE("line \"" + c.line + "\" from " + StateName(c.start));
        std::vector<TokenSpan> spans;
        const LexState end = TokenizeLine(c.line, c.start, spans);
        ASSERT_TRUE(Covers(spans, c.line.size()));
        std::vector<std::string> expected;
        for (const auto& [text, kind] : c.tokens)
            expected.push_back(std::string(KindName(kind)) + " " + text);
        EXPECT_EQ(Render(c.line, spans), expected);
        EXPECT_STREQ(StateName(end), StateName(c.end));
    }
}

// Per-byte kinds of `text` tokenized line by line with carried state; line-end bytes are left as -1. The
// splitting here is written independently of the tokenizer's own.
std::vector<int> KindsLineByLine(std::string_view text)
{
    std::vector<int> kinds(text.size(), -1);
    LexState state = LexState::Code;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        std::vector<TokenSpan> spans;
        state = TokenizeLine(line, state, spans);
        EXPECT_TRUE(Covers(spans, line.size())) << "line at " << start;
        for (const TokenSpan& span : spans)
            for (std::size_t k = 0; k < span.length; ++k)
                kinds[start + span.start + k] = static_cast<int>(span.kind);
        if (end == text.size())
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return kinds;
}

TEST(JavaTokenizerTest, WholeTextAgreesWithLineByLine)
{
    const std::vector<std::string> fragments = {
        "int x = 1;",
        "/* open",
        "still comment \"",
        "close */ y++;",
        "/** doc",
        " * @param x {",
        " */",
        "String s = \"\"\"",
        "  text \\\"\"\" more {",
        "  end\"\"\"; }",
        "\"unterminated",
        "'c' + '\\n' + ''",
        "",
        "   \t",
        "// line comment /*",
        "a /* inline */ b /**/",
        "/*/ tricky",
        "@Override class Ж { } // ok",
        "0x1F_FFL + .5f - 1e-5",
        "\\ # ` \"\"\"inline\"\"\"",
    };
    const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r"};
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int lines = 1 + static_cast<int>(rng() % 25);
        // Rounds cycle through LF-only, CR LF-only, CR-only and mixed line ends.
        for (int k = 0; k < lines; ++k) {
            text += fragments[rng() % fragments.size()];
            if (k + 1 < lines || rng() % 2 == 0)
                text += round % 4 < 3 ? lineEnds[round % 4] : lineEnds[rng() % lineEnds.size()];
        }
        SCOPED_TRACE("text: " + text);
        const std::vector<TokenSpan> spans = TokenizeText(text);
        ASSERT_TRUE(Covers(spans, text.size()));
        const std::vector<int> expected = KindsLineByLine(text);
        for (const TokenSpan& span : spans) {
            for (std::size_t at = span.start; at < span.start + span.length; ++at) {
                if (expected[at] < 0)
                    ASSERT_EQ(span.kind, TokenKind::Space) << "line end at byte " << at;
                else
                    ASSERT_EQ(static_cast<int>(span.kind), expected[at]) << "byte " << at;
            }
        }
    }
}

TEST(JavaTokenizerTest, RandomBytesAreCoveredInEveryState)
{
    // Half the bytes come from characters that start or end multi-byte constructs, so the random texts hit
    // unterminated literals, comment openers and escapes far more often than uniform bytes would.
    const std::string interesting = "\"'/*\\\n\r{}@.0xe_\xd0\xff";
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text(rng() % 120, '\0');
        for (char& c : text)
            c = rng() % 2 ? interesting[rng() % interesting.size()] : static_cast<char>(rng() % 256);
        const std::vector<TokenSpan> spans = TokenizeText(text);
        ASSERT_TRUE(Covers(spans, text.size())) << "round " << round;
        for (const TokenSpan& span : spans) {
            // Folding counts braces from Symbol spans, so a brace must never be merged into a longer symbol.
            if (span.kind != TokenKind::Symbol || span.length == 1)
                continue;
            const std::string_view symbol = std::string_view(text).substr(span.start, span.length);
            ASSERT_EQ(symbol.find_first_of("{}"), std::string_view::npos) << "round " << round;
        }
        for (LexState state : {S::Code, S::BlockComment, S::DocComment, S::TextBlock}) {
            std::vector<TokenSpan> lineSpans;
            TokenizeLine(text, state, lineSpans);
            ASSERT_TRUE(Covers(lineSpans, text.size())) << "round " << round << " from " << StateName(state);
        }
    }
}

} // namespace
} // namespace tolvik
