// Java tokenizer for highlighting: a hand-written byte scanner that turns text into token spans.
#include "editing/java_tokenizer.h"

#include <array>
#include <cstring>

namespace tolvik {

namespace {

// Character classes as bit flags in one table, so the hot loops do one load per byte instead of a chain of
// comparisons. Every byte from 0x80 up is an identifier character: that admits Cyrillic (and any other UTF-8)
// names without decoding, and it also means invalid UTF-8 needs no separate path.
constexpr std::uint8_t kIdentStart = 1;
constexpr std::uint8_t kIdentPart = 2;
constexpr std::uint8_t kDigit = 4;
constexpr std::uint8_t kBlank = 8;

constexpr std::array<std::uint8_t, 256> MakeClassTable()
{
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t flags = 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
        if (letter)
            flags |= kIdentStart | kIdentPart;
        if (c >= '0' && c <= '9')
            flags |= kDigit | kIdentPart;
        // CR and LF only reach the line scanner when a caller passes them inside a line; treating them as blanks
        // keeps that harmless. Vertical tab and other controls are not Java white space, so they stay stray.
        if (c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n')
            flags |= kBlank;
        table[static_cast<std::size_t>(c)] = flags;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kClass = MakeClassTable();

inline bool Has(unsigned char c, std::uint8_t flag)
{
    return (kClass[c] & flag) != 0;
}

// Java 17 reserved keywords (including `_`), the literals true/false/null, and the contextual words the editor
// highlights. A switch on the first byte leaves at most seven candidates, and string_view equality compares
// lengths before bytes, so most identifiers are rejected after one or two integer comparisons.
bool IsKeyword(std::string_view w)
{
    if (w.size() > 12)
        return false;
    switch (w[0]) {
    case '_':
        return w.size() == 1;
    case 'a':
        return w == "abstract" || w == "assert";
    case 'b':
        return w == "boolean" || w == "break" || w == "byte";
    case 'c':
        return w == "case" || w == "catch" || w == "char" || w == "class" || w == "const" || w == "continue";
    case 'd':
        return w == "default" || w == "do" || w == "double";
    case 'e':
        return w == "else" || w == "enum" || w == "extends";
    case 'f':
        return w == "false" || w == "final" || w == "finally" || w == "float" || w == "for";
    case 'g':
        return w == "goto";
    case 'i':
        return w == "if" || w == "implements" || w == "import" || w == "instanceof" || w == "int" || w == "interface";
    case 'l':
        return w == "long";
    case 'n':
        return w == "native" || w == "new" || w == "null";
    case 'p':
        return w == "package" || w == "permits" || w == "private" || w == "protected" || w == "public";
    case 'r':
        return w == "record" || w == "return";
    case 's':
        return w == "sealed" || w == "short" || w == "static" || w == "strictfp" || w == "super" || w == "switch"
            || w == "synchronized";
    case 't':
        return w == "this" || w == "throw" || w == "throws" || w == "transient" || w == "true" || w == "try";
    case 'v':
        return w == "var" || w == "void" || w == "volatile";
    case 'w':
        return w == "while";
    case 'y':
        return w == "yield";
    default:
        return false;
    }
}

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Scans one line [begin, end) of `text`; positions are offsets into `text`, which is either the single line
// (TokenizeLine) or the whole document (TokenizeText), so no offsets need rebasing afterwards.
class LineScanner {
public:
    LineScanner(const char* text, std::vector<TokenSpan>& out, std::size_t mergeFloor)
        : p_(reinterpret_cast<const unsigned char*>(text))
        , out_(out)
        , mergeFloor_(mergeFloor)
    {
    }

    // Zero-length spans are dropped here so every caller can emit unconditionally. Adjacent Space spans are
    // merged (a line end plus the next line's indent becomes one span), which cuts the span count without
    // changing any byte's kind; `mergeFloor_` stops merging into spans the caller already had in the vector.
    void Emit(TokenKind kind, std::size_t from, std::size_t to)
    {
        if (to <= from)
            return;
        if (kind == TokenKind::Space && out_.size() > mergeFloor_) {
            TokenSpan& last = out_.back();
            if (last.kind == TokenKind::Space && last.start + last.length == from) {
                last.length += static_cast<std::uint32_t>(to - from);
                return;
            }
        }
        out_.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from), kind});
    }

    LexState Scan(std::size_t i, std::size_t end, LexState state)
    {
        switch (state) {
        case LexState::Code:
            break;
        case LexState::BlockComment:
        case LexState::DocComment: {
            const TokenKind kind = state == LexState::DocComment ? TokenKind::DocComment : TokenKind::Comment;
            const std::size_t close = FindCommentEnd(i, end);
            if (close == kNotFound) {
                Emit(kind, i, end);
                return state;
            }
            Emit(kind, i, close);
            i = close;
            break;
        }
        case LexState::TextBlock: {
            const std::size_t close = FindTextBlockEnd(i, end);
            if (close == kNotFound) {
                Emit(TokenKind::String, i, end);
                return state;
            }
            Emit(TokenKind::String, i, close);
            i = close;
            break;
        }
        }

        while (i < end) {
            const unsigned char c = p_[i];
            if (Has(c, kBlank)) {
                std::size_t j = i + 1;
                while (j < end && Has(p_[j], kBlank))
                    ++j;
                Emit(TokenKind::Space, i, j);
                i = j;
                continue;
            }
            if (Has(c, kIdentStart)) {
                const std::size_t j = SkipIdentifier(i + 1, end);
                const std::string_view word(reinterpret_cast<const char*>(p_ + i), j - i);
                Emit(IsKeyword(word) ? TokenKind::Keyword : TokenKind::Identifier, i, j);
                i = j;
                continue;
            }
            if (Has(c, kDigit)) {
                const std::size_t j = ScanNumber(i, end);
                Emit(TokenKind::Number, i, j);
                i = j;
                continue;
            }
            switch (c) {
            case '"':
                if (At(i + 1, end) == '"' && At(i + 2, end) == '"') {
                    // Java wants only blanks after an opening """, but being lenient about a block that
                    // closes on its own line keeps a half-typed one from flipping the rest of the file.
                    const std::size_t close = FindTextBlockEnd(i + 3, end);
                    if (close == kNotFound) {
                        Emit(TokenKind::String, i, end);
                        return LexState::TextBlock;
                    }
                    Emit(TokenKind::String, i, close);
                    i = close;
                } else {
                    i = ScanQuoted(i, end, '"');
                }
                break;
            case '\'':
                if (At(i + 1, end) == '\'') {
                    Emit(TokenKind::Invalid, i, i + 2);
                    i += 2;
                } else {
                    i = ScanQuoted(i, end, '\'');
                }
                break;
            case '/':
                if (At(i + 1, end) == '/') {
                    Emit(TokenKind::Comment, i, end);
                    return LexState::Code;
                }
                if (At(i + 1, end) == '*') {
                    // `/**/` is an empty block comment; any other `/**` opens a doc comment. The close is
                    // searched from just after `/*` so that `/*/` does not close itself.
                    const bool doc = At(i + 2, end) == '*' && At(i + 3, end) != '/';
                    const TokenKind kind = doc ? TokenKind::DocComment : TokenKind::Comment;
                    const std::size_t close = FindCommentEnd(i + 2, end);
                    if (close == kNotFound) {
                        Emit(kind, i, end);
                        return doc ? LexState::DocComment : LexState::BlockComment;
                    }
                    Emit(kind, i, close);
                    i = close;
                } else {
                    i = EmitSymbol(i, At(i + 1, end) == '=' ? 2 : 1);
                }
                break;
            case '@':
                if (i + 1 < end && Has(p_[i + 1], kIdentStart)) {
                    // Only the first name of a qualified annotation is styled; the rest reads as ordinary names.
                    const std::size_t j = SkipIdentifier(i + 2, end);
                    Emit(TokenKind::Annotation, i, j);
                    i = j;
                } else {
                    i = EmitSymbol(i, 1);
                }
                break;
            case '.':
                if (i + 1 < end && Has(p_[i + 1], kDigit)) {
                    const std::size_t j = ScanNumber(i, end);
                    Emit(TokenKind::Number, i, j);
                    i = j;
                } else {
                    i = EmitSymbol(i, At(i + 1, end) == '.' && At(i + 2, end) == '.' ? 3 : 1);
                }
                break;
            // Brackets and separators are always single spans: folding counts braces from Symbol spans.
            case '{':
            case '}':
            case '(':
            case ')':
            case '[':
            case ']':
            case ';':
            case ',':
            case '~':
            case '?':
                i = EmitSymbol(i, 1);
                break;
            case '=':
            case '!':
            case '*':
            case '%':
            case '^':
            case '<':
            case '>':
            case '+':
            case '-':
            case '&':
            case '|':
            case ':':
                i = EmitSymbol(i, OperatorLength(i, end));
                break;
            default:
                // Backslash, #, backtick, NUL and other control bytes: nothing in Java starts with them.
                Emit(TokenKind::Invalid, i, i + 1);
                ++i;
                break;
            }
        }
        return LexState::Code;
    }

private:
    // Reads past the end as NUL, which matches no token character, so look-ahead needs no bounds checks of
    // its own and never reads beyond the caller's view.
    unsigned char At(std::size_t i, std::size_t end) const { return i < end ? p_[i] : 0; }

    std::size_t EmitSymbol(std::size_t i, std::size_t length)
    {
        Emit(TokenKind::Symbol, i, i + length);
        return i + length;
    }

    std::size_t SkipIdentifier(std::size_t i, std::size_t end) const
    {
        while (i < end && Has(p_[i], kIdentPart))
            ++i;
        return i;
    }

    // Maximal munch over Java's operators, so `>>>=` or `->` is one span; the caller has ruled out comments.
    std::size_t OperatorLength(std::size_t i, std::size_t end) const
    {
        const unsigned char c = p_[i];
        const unsigned char n = At(i + 1, end);
        switch (c) {
        case '>':
            if (n == '>') {
                const unsigned char n2 = At(i + 2, end);
                if (n2 == '>')
                    return At(i + 3, end) == '=' ? 4 : 3;
                return n2 == '=' ? 3 : 2;
            }
            return n == '=' ? 2 : 1;
        case '<':
            if (n == '<')
                return At(i + 2, end) == '=' ? 3 : 2;
            return n == '=' ? 2 : 1;
        case '+':
        case '&':
        case '|':
            return n == c || n == '=' ? 2 : 1;
        case '-':
            return n == '-' || n == '=' || n == '>' ? 2 : 1;
        case ':':
            return n == ':' ? 2 : 1;
        default: // = ! * % ^
            return n == '=' ? 2 : 1;
        }
    }

    // Numbers are scanned leniently: after the prefix, every identifier character belongs to the number, so a
    // typo like `12abc` stays one span and suffixes (L, f, d) need no separate rule. Only the exponent sign
    // and a single fraction dot need care. The exponent letter is `p` for hex because `e` is a hex digit there
    // (`0x1E+2` is an addition). Binary literals have neither fraction nor exponent.
    std::size_t ScanNumber(std::size_t i, std::size_t end) const
    {
        unsigned char exponent = 'e';
        bool dotAllowed = true;
        if (p_[i] == '.') {
            dotAllowed = false;
            ++i;
        } else if (p_[i] == '0') {
            const unsigned char radix = At(i + 1, end) | 0x20;
            if (radix == 'x') {
                exponent = 'p';
                i += 2;
            } else if (radix == 'b') {
                exponent = 0;
                dotAllowed = false;
                i += 2;
            }
        }
        while (i < end) {
            const unsigned char c = p_[i];
            if (Has(c, kIdentPart)) {
                if (exponent != 0 && (c | 0x20) == exponent) {
                    exponent = 0;
                    dotAllowed = false;
                    const unsigned char sign = At(i + 1, end);
                    if ((sign == '+' || sign == '-') && i + 2 < end && Has(p_[i + 2], kDigit))
                        i += 2;
                }
                ++i;
            } else if (c == '.' && dotAllowed && At(i + 1, end) != '.') {
                // `1..2` and `1...` are left to the symbol rules rather than swallowing a dot.
                dotAllowed = false;
                ++i;
            } else {
                break;
            }
        }
        return i;
    }

    // A string or char literal from its opening quote. Unterminated, it is Invalid up to the end of the line,
    // which is how the user sees that the closing quote is missing.
    std::size_t ScanQuoted(std::size_t i, std::size_t end, unsigned char quote)
    {
        std::size_t j = i + 1;
        while (j < end) {
            const unsigned char c = p_[j];
            if (c == quote) {
                Emit(TokenKind::String, i, j + 1);
                return j + 1;
            }
            j += c == '\\' ? 2 : 1;
        }
        Emit(TokenKind::Invalid, i, end);
        return end;
    }

    // Position just after the first `*/` at or after i, or kNotFound. memchr keeps long comments cheap.
    std::size_t FindCommentEnd(std::size_t i, std::size_t end) const
    {
        while (i + 1 < end) {
            const void* star = std::memchr(p_ + i, '*', end - 1 - i);
            if (star == nullptr)
                return kNotFound;
            const std::size_t at = static_cast<std::size_t>(static_cast<const unsigned char*>(star) - p_);
            if (p_[at + 1] == '/')
                return at + 2;
            i = at + 1;
        }
        return kNotFound;
    }

    // Position just after the closing `"""` of a text block, or kNotFound. A backslash escapes the next byte,
    // so `\"""` does not close; a backslash at the end of the line is Java's line-continuation escape.
    std::size_t FindTextBlockEnd(std::size_t i, std::size_t end) const
    {
        while (i < end) {
            const unsigned char c = p_[i];
            if (c == '\\') {
                i += 2;
            } else if (c == '"' && At(i + 1, end) == '"' && At(i + 2, end) == '"') {
                return i + 3;
            } else {
                ++i;
            }
        }
        return kNotFound;
    }

    const unsigned char* p_;
    std::vector<TokenSpan>& out_;
    std::size_t mergeFloor_;
};

} // namespace

LexState TokenizeLine(std::string_view line, LexState state, std::vector<TokenSpan>& out)
{
    LineScanner scanner(line.data(), out, out.size());
    return scanner.Scan(0, line.size(), state);
}

// Line ends are always Space spans, even inside a block comment or text block: then every line end is styled
// the same way whatever the state, and the result matches line-by-line styling exactly on all other bytes.
// The text is scanned in place (no line copies); offsets are 32-bit, so texts must stay below 4 GiB.
std::vector<TokenSpan> TokenizeText(std::string_view text)
{
    std::vector<TokenSpan> out;
    // Typical Java averages three to four bytes per span; reserving for three avoids regrowth copies of a
    // vector that reaches tens of megabytes for a large file, at the cost of some unused capacity.
    out.reserve(text.size() / 3 + 16);
    LineScanner scanner(text.data(), out, 0);
    const char* p = text.data();
    const std::size_t n = text.size();
    LexState state = LexState::Code;
    std::size_t i = 0;
    while (i < n) {
        std::size_t lineEnd = i;
        while (lineEnd < n && p[lineEnd] != '\n' && p[lineEnd] != '\r')
            ++lineEnd;
        state = scanner.Scan(i, lineEnd, state);
        if (lineEnd == n)
            break;
        std::size_t next = lineEnd + 1;
        if (p[lineEnd] == '\r' && next < n && p[next] == '\n')
            ++next;
        scanner.Emit(TokenKind::Space, lineEnd, next);
        i = next;
    }
    return out;
}

} // namespace tolvik
