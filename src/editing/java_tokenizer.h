// A Java tokenizer for highlighting: text in, token spans out. It feeds both the editor's styling and the HTML
// export, so both always agree. It works on UTF-8 bytes; bytes from 0x80 up count as identifier characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvik {

enum class TokenKind : std::uint8_t {
    Space, // blanks, tabs, line ends
    Identifier, // names, including non-Latin letters
    Symbol, // operators and punctuation, one or more characters
    Keyword, // reserved words and the literals true, false, null
    Number, // decimal, hex, octal, binary, with underscores, exponents and type suffixes
    String, // string literals, character literals and text blocks
    Comment, // line comments and block comments
    DocComment, // /** ... */ comments
    Annotation, // @Name (and @interface)
    Invalid, // an unterminated string or character literal, a stray character such as a backslash or #
};

// The multi-line construct a line ends inside of; carried from one line to the next so that styling can start
// at any line whose predecessor's state is known.
enum class LexState : std::uint8_t {
    Code,
    BlockComment,
    DocComment,
    TextBlock,
};

struct TokenSpan {
    std::uint32_t start; // byte offset in the text given to the call
    std::uint32_t length;
    TokenKind kind;
};

// Tokenizes one line, given without its line end, starting in `state`. Appends spans to `out` that cover the
// line completely, in order, without gaps or overlaps (an empty line appends nothing). Returns the state at the
// end of the line.
LexState TokenizeLine(std::string_view line, LexState state, std::vector<TokenSpan>& out);

// Tokenizes a whole text whose lines end at LF, CR LF or CR. The spans cover the whole text; line ends are Space
// (or part of a multi-line comment or text block span). Gives the same kinds as styling line by line.
std::vector<TokenSpan> TokenizeText(std::string_view text);

} // namespace tolvik
