// The likely cause of a javac error, found in the tokens around its place, and the closest known name.
#include "running/error_causes.h"

#include "editing/java_tokenizer.h"
#include "foundation/text_case.h"
#include "foundation/utf8_text.h"
#include "running/source_tokens.h"

#include <algorithm>
#include <map>
#include <set>

namespace tolvik {
namespace {

using Token = SourceToken;

// Wraps text in «» quotes, which every message in this file puts around words taken from the code.
std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

// Identifiers and numbers are the values that can stand on either side of a sign. MissingSign and
// NameInContext's neighbours test tokens against this.
bool IsOperand(const Token& token)
{
    return token.kind == TokenKind::Identifier || token.kind == TokenKind::Number;
}

// The unknown name javac's diagnostic is about: "symbol: variable x", "symbol: method f(int)", "symbol: class X",
// or "package X does not exist" for a single name before a dot.
std::string UnknownName(const JavacDiagnostic& diagnostic, std::string* kind = nullptr)
{
    // For "cannot find symbol", the name comes from the first detail that starts, after its
    // leading blanks, with "symbol:". Every other message is tried only as "package X does not
    // exist".
    if (diagnostic.message == "cannot find symbol") {
        for (const auto& detail : diagnostic.details) {
            const size_t start = detail.find_first_not_of(' ');
            // On an all-blank detail, start is npos and substr(0) keeps the whole line, which then
            // fails the "symbol:" test.
            const std::string_view text = std::string_view(detail).substr(start == std::string::npos ? 0 : start);
            if (text.substr(0, 7) != "symbol:")
                continue;
            std::string_view rest = text.substr(7);
            // When only blanks follow, find_first_not_of gives npos. min clamps it to the size, so
            // remove_prefix never goes past the end.
            rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
            const size_t blank = rest.find(' ');
            // A "symbol:" line with no blank between kind and name yields no name. The search
            // stops here rather than trying later details.
            if (blank == std::string_view::npos)
                return {};
            if (kind)
                *kind = std::string(rest.substr(0, blank));
            std::string_view name = rest.substr(blank + 1);
            // Drops a method's parameter list: "method f(int)" gives "f". Without a "(", find
            // gives npos and substr keeps the whole name.
            name = name.substr(0, name.find('('));
            return std::string(name);
        }
        return {};
    }
    const std::string prefix = "package ";
    const std::string suffix = " does not exist";
    const std::string& message = diagnostic.message;
    // The size test requires at least one character between the prefix and the suffix.
    if (message.size() > prefix.size() + suffix.size() && message.compare(0, prefix.size(), prefix) == 0
        && message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0) {
        const std::string name = message.substr(prefix.size(), message.size() - prefix.size() - suffix.size());
        // Only a single name counts: "package java.utl does not exist" contains a dot and yields
        // nothing.
        if (name.find('.') == std::string::npos) {
            if (kind)
                *kind = "package";
            return name;
        }
    }
    return {};
}

// The detail line that starts with `label` ("location:"), without the label and the blanks after it.
std::string DetailAfter(const JavacDiagnostic& diagnostic, std::string_view label)
{
    for (const auto& detail : diagnostic.details) {
        const size_t at = detail.find(label);
        // The label must be the detail's first non-blank text. A "location:" found later inside
        // another detail's text is skipped.
        if (at != std::string::npos && detail.find_first_not_of(' ') == at) {
            const size_t value = detail.find_first_not_of(' ', at + label.size());
            // A label with nothing after it yields an empty string.
            return value == std::string::npos ? std::string() : detail.substr(value);
        }
    }
    return {};
}

// The tokens of javac's line, and the index of the first one at or after its column (the line's size when none).
struct LinePlace {
    std::vector<Token> tokens;
    size_t atCaret = 0;
};

LinePlace PlaceOf(const std::vector<Token>& tokens, const JavacDiagnostic& diagnostic, std::string_view source)
{
    LinePlace place;
    for (const auto& token : tokens) {
        if (token.line == diagnostic.line)
            place.tokens.push_back(token);
    }
    // A negative column means javac gave none, so the caret sits at 0 and atCaret is the line's
    // first token. Otherwise javac's column is turned into a byte offset in the line, so it can be
    // compared with the tokens' columns.
    const size_t caret = diagnostic.column < 0
        ? 0
        : static_cast<size_t>(ByteOffsetOfColumn(LineOf(source, diagnostic.line), diagnostic.column));
    // Example: tokens at columns 4, 8 and 12 with the caret at 9 give atCaret 2, the token at 12.
    while (place.atCaret < place.tokens.size() && place.tokens[place.atCaret].column < caret)
        ++place.atCaret;
    return place;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsParseError(const std::string& message)
{
    // These are the syntax messages after which MissingSign looks for two values side by side.
    return EndsWith(message, " expected") || message == "not a statement" || message == "illegal start of expression"
        || message == "illegal start of type";
}

// How often each name is written in the source.
std::map<std::string_view, int> NameCounts(const std::vector<Token>& tokens)
{
    std::map<std::string_view, int> counts;
    for (const auto& token : tokens) {
        if (token.kind == TokenKind::Identifier)
            ++counts[token.text];
    }
    return counts;
}

std::optional<std::string> KeywordCase(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    const std::string unknown = UnknownName(diagnostic);
    // Every identifier on the error line is checked, not only the one at the caret, and the first
    // hit wins.
    for (const auto& token : place.tokens) {
        if (token.kind != TokenKind::Identifier)
            continue;
        const std::string word(token.text);
        const std::string lower = FoldCase(word);
        // "While" folds to "while", a keyword, and is reported. A word already in small letters
        // fails lower != word.
        if (lower != word && LowerCaseKeywords().count(lower))
            return Quoted(word) + " пишется с маленькой буквы: " + lower;
        // A small-letter class only when javac names it: a variable may well be called "string".
        const auto capitalized = CapitalizedClasses().find(word);
        if (capitalized != CapitalizedClasses().end() && unknown == word)
            return Quoted(word) + " пишется с большой буквы: " + capitalized->second;
    }
    return std::nullopt;
}

std::optional<std::string> MissingBraceAbove(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    if (diagnostic.message != "illegal start of expression" || place.atCaret >= place.tokens.size())
        return std::nullopt;
    const Token& first = place.tokens[place.atCaret];
    // The modifier must be the line's first token and stand at the caret. A heading met where
    // javac still expects an expression means the method above was never closed.
    if (place.atCaret != 0 || first.kind != TokenKind::Keyword
        || (first.text != "public" && first.text != "private" && first.text != "protected" && first.text != "static"))
        return std::nullopt;
    return std::string("выше не хватает «}»: метод перед этой строкой не закрыт");
}

std::optional<std::string> DecimalComma(const LinePlace& place)
{
    const auto& t = place.tokens;
    // The loop starts at 2 because three tokens (number, comma, number) are needed. Before it must
    // come "=", and after it ";".
    for (size_t at = 2; at < t.size(); ++at) {
        // The comma must touch the number before it and stand one column before the number after
        // it. "x = 3,5;" gives "3.5", while "f(3, 5)" has a blank and is skipped.
        const bool touching
            = t[at - 1].column == t[at - 2].column + t[at - 2].text.size() && t[at].column == t[at - 1].column + 1;
        if (touching && t[at - 2].kind == TokenKind::Number && t[at - 1].text == "," && t[at].kind == TokenKind::Number
            && at + 1 < t.size() && t[at + 1].text == ";" && at >= 3 && t[at - 3].text == "=") {
            return "дробная часть отделяется точкой, а не запятой: " + std::string(t[at - 2].text) + "."
                + std::string(t[at].text);
        }
    }
    return std::nullopt;
}

// Two values side by side where javac wanted a sign between them.
std::optional<std::string> MissingSign(
    const LinePlace& place, const JavacDiagnostic& diagnostic, const std::map<std::string_view, int>& counts)
{
    // Needs a token on each side of the caret, since javac's caret falls on the second of two
    // values written side by side.
    if (!IsParseError(diagnostic.message) || place.atCaret == 0 || place.atCaret >= place.tokens.size())
        return std::nullopt;
    const Token& before = place.tokens[place.atCaret - 1];
    const Token& after = place.tokens[place.atCaret];
    // Only string tokens that begin with a double quote count; a single-quoted character literal
    // does not.
    const bool stringBefore = before.kind == TokenKind::String && before.text.substr(0, 1) == "\"";
    const bool stringAfter = after.kind == TokenKind::String && after.text.substr(0, 1) == "\"";
    if (stringBefore && stringAfter)
        return std::string("две строки соединяются знаком +");
    if (stringBefore && IsOperand(after))
        return "между строкой и " + Quoted(after.text) + " нет знака: строку и значение соединяет знак +";
    if (IsOperand(before) && stringAfter)
        return "между " + Quoted(before.text) + " и строкой нет знака: значение и строку соединяет знак +";
    if (!IsOperand(before) || !IsOperand(after))
        return std::nullopt;
    // Two lookalike x letters from different alphabets are accepted. "2 x 3" with either one is
    // read as a multiplication.
    const auto isTimes = [](std::string_view text) { return text == "x" || text == "х"; };
    if ((before.kind == TokenKind::Number && isTimes(after.text))
        || (isTimes(before.text) && after.kind == TokenKind::Number)) {
        return "между " + std::string(before.text) + " и " + std::string(after.text)
            + " нет знака: умножение пишется *";
    }
    // Words nowhere else in the program, inside a call's brackets: text meant to be printed.
    const bool bothWords = before.kind == TokenKind::Identifier && after.kind == TokenKind::Identifier;
    // at cannot miss here: both tokens are identifiers counted from the same token list the line
    // was taken from. A pair of once-used words right after "(" reads as unquoted text.
    if (bothWords && counts.at(before.text) == 1 && counts.at(after.text) == 1 && place.atCaret >= 2
        && place.tokens[place.atCaret - 2].text == "(") {
        return "текст берётся в двойные кавычки: \"" + std::string(before.text) + " " + std::string(after.text) + "\"";
    }
    // Any other two values side by side get the general hint listing the four signs.
    return "между " + Quoted(before.text) + " и " + Quoted(after.text) + " нет знака действия (+, -, *, /)";
}

std::optional<std::string> ConditionWithoutBrackets(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    // On "if x > 0", javac's caret is on the token after the keyword, so the token just before the
    // caret is the keyword itself.
    if (diagnostic.message != "'(' expected" || place.atCaret == 0)
        return std::nullopt;
    const Token& before = place.tokens[place.atCaret - 1];
    if (before.text != "if" && before.text != "while")
        return std::nullopt;
    return "условие после " + std::string(before.text) + " берётся в круглые скобки: " + std::string(before.text)
        + " (...)";
}

std::optional<std::string> ForWithCommas(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    if (diagnostic.message != "';' expected" || place.tokens.empty())
        return std::nullopt;
    // Only the line's first "for" is used. The search for commas and semicolons runs from it to
    // the end of the line.
    const auto forAt
        = std::find_if(place.tokens.begin(), place.tokens.end(), [](const Token& t) { return t.text == "for"; });
    if (forAt == place.tokens.end())
        return std::nullopt;
    const bool commas = std::any_of(forAt, place.tokens.end(), [](const Token& t) { return t.text == ","; });
    const bool semicolons = std::any_of(forAt, place.tokens.end(), [](const Token& t) { return t.text == ";"; });
    // Commas with no ";" at all mean the header's parts were split with commas, as in "for (int i
    // = 0, i < n, i++)".
    if (!commas || semicolons)
        return std::nullopt;
    return std::string("в заголовке for части разделяются точкой с запятой «;», а не запятой");
}

std::optional<std::string> SemicolonAfterIf(const std::vector<Token>& tokens, const JavacDiagnostic& diagnostic)
{
    if (diagnostic.message != "'else' without 'if'")
        return std::nullopt;
    // The nearest "if" above whose closing bracket is followed by ";".
    for (size_t at = tokens.size(); at-- > 0;) {
        if (tokens[at].line > diagnostic.line || tokens[at].text != "if" || tokens[at].kind != TokenKind::Keyword)
            continue;
        // depth counts brackets so that a call inside the condition does not end it. The ")" that
        // brings depth back to 0 closes the condition.
        int depth = 0;
        for (size_t next = at + 1; next < tokens.size(); ++next) {
            if (tokens[next].text == "(")
                ++depth;
            else if (tokens[next].text == ")" && --depth == 0) {
                if (next + 1 < tokens.size() && tokens[next + 1].text == ";")
                    return "после «if (...)» в строке " + std::to_string(tokens[at].line)
                        + " стоит лишняя «;»: она заканчивает if, и else остаётся без него";
                break;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> CallWithoutBrackets(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    const auto& t = place.tokens;
    if (diagnostic.message != "not a statement" || t.size() < 4)
        return std::nullopt;
    const size_t last = t.size() - 1;
    // The line must end in ". name ;": "sc.nextLine;" gives "nextLine()". The size check of 4
    // leaves room for a receiver before the dot.
    if (t[last].text != ";" || t[last - 1].kind != TokenKind::Identifier || t[last - 2].text != ".")
        return std::nullopt;
    return "допишите скобки: " + std::string(t[last - 1].text) + "()";
}

std::optional<std::string> AssignmentInCondition(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    const std::string prefix = "incompatible types: ";
    // "if (x = 5)" makes javac report that an int cannot be converted to boolean, which is the
    // message shape matched here.
    if (diagnostic.message.compare(0, prefix.size(), prefix) != 0
        || !EndsWith(diagnostic.message, "cannot be converted to boolean"))
        return std::nullopt;
    const auto& t = place.tokens;
    for (size_t at = 0; at + 1 < t.size(); ++at) {
        if ((t[at].text == "if" || t[at].text == "while") && t[at + 1].text == "(") {
            // From the keyword to the end of the line, any "=" token counts.
            if (std::any_of(t.begin() + at, t.end(), [](const Token& token) { return token.text == "="; }))
                return std::string("в условии сравнивают знаком ==, а знак = присваивает значение");
        }
    }
    return std::nullopt;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether `name` stands in the source right after `before` ("class Point", "void area").
bool WrittenAfter(const std::vector<Token>& tokens, std::string_view before, const std::string& name)
{
    // Searches the whole source, so "class Point" anywhere makes Point count as a class.
    for (size_t at = 0; at + 1 < tokens.size(); ++at) {
        if (tokens[at].text == before && tokens[at + 1].text == name)
            return true;
    }
    return false;
}

// Whether the program calls or declares a method `name`: the name followed by "(".
bool IsMethodOfProgram(const std::vector<Token>& tokens, const std::string& name)
{
    for (size_t at = 0; at + 1 < tokens.size(); ++at) {
        if (tokens[at].text == name && tokens[at + 1].text == "(")
            return true;
    }
    return false;
}

// The indentation of `line`: its blanks and tabs before the first other character.
std::string_view IndentOf(std::string_view source, int line)
{
    const std::string_view text = LineOf(source, line);
    // An all-blank line makes find_first_not_of give npos; min then returns the whole line as its
    // indentation.
    return text.substr(0, std::min(text.find_first_not_of(" \t"), text.size()));
}

// The "{" that lacks its "}": braces are paired as javac pairs them, and the first pair whose "}" is indented
// differently from the line of its "{" is where the pupil's own layout shows a "}" forgotten; else the last "{"
// left open.
std::optional<std::string> UnclosedBrace(
    const std::vector<Token>& tokens, std::string_view source, const JavacDiagnostic& diagnostic)
{
    if (diagnostic.message != "reached end of file while parsing")
        return std::nullopt;
    std::vector<int> open;
    // A "}" with no "{" open is ignored.
    for (const auto& token : tokens) {
        if (token.text == "{") {
            open.push_back(token.line);
        } else if (token.text == "}" && !open.empty()) {
            const int opened = open.back();
            open.pop_back();
            // javac pairs each "}" with the innermost open "{". After a forgotten "}", the pairs
            // shift, so a "{" on a line indented 4 ends up matched with a "}" indented 8, and that
            // "{" line is reported.
            if (IndentOf(source, opened) != IndentOf(source, token.line))
                return "не хватает «}» для «{» в строке " + std::to_string(opened);
        }
    }
    if (open.empty())
        return std::nullopt;
    // If every pair's indentation agreed, the innermost "{" still open is reported.
    return "не хватает «}» для «{» в строке " + std::to_string(open.back());
}

// "Void", "Int" and the like in a method's heading, when javac reports the method's end.
std::optional<std::string> KeywordCaseInHeading(const std::vector<Token>& tokens, const JavacDiagnostic& diagnostic)
{
    if (diagnostic.message != "missing return statement")
        return std::nullopt;
    // at-- > 2 keeps at at least 2, so the token two before "(" exists. Only a "(" at or above
    // javac's line is considered, walking upward.
    for (size_t at = tokens.size(); at-- > 2;) {
        if (tokens[at].line > diagnostic.line || tokens[at].text != "(")
            continue;
        const Token& type = tokens[at - 2];
        const std::string word(type.text);
        const std::string lower = FoldCase(word);
        // In "Int area(", the token two before "(" is the return type, and "Int" folds to the
        // keyword "int".
        if (type.kind == TokenKind::Identifier && lower != word && LowerCaseKeywords().count(lower))
            return Quoted(word) + " пишется с маленькой буквы: " + lower;
        // A name just before "(" preceded by a non-symbol token is a heading with a proper type,
        // so the search ends. "x = f(" has "=" before f, a symbol, so the search goes on upward.
        if (tokens[at - 1].kind == TokenKind::Identifier && type.kind != TokenKind::Symbol)
            return std::nullopt; // the nearest heading above has a type of its own
    }
    return std::nullopt;
}

// "=>" and "=<": the signs of a comparison written the other way round.
std::optional<std::string> ReversedComparison(const LinePlace& place)
{
    const auto& t = place.tokens;
    for (size_t at = 0; at + 1 < t.size(); ++at) {
        // Both spellings are handled: "=" directly followed by ">" or "<", or a single "=>" or
        // "=<" token. "= >" with a blank between does not count.
        const bool touching = t[at + 1].column == t[at].column + t[at].text.size();
        if (t[at].text == "=" && touching && (t[at + 1].text == ">" || t[at + 1].text == "<"))
            return std::string(t[at + 1].text == ">" ? "больше или равно пишется >=" : "меньше или равно пишется <=");
        if (t[at].text == "=>" || t[at].text == "=<")
            return std::string(t[at].text == "=>" ? "больше или равно пишется >=" : "меньше или равно пишется <=");
    }
    return std::nullopt;
}

// 'привет': a text in the single quotes of one character.
std::optional<std::string> TextInCharQuotes(const JavacDiagnostic& diagnostic, std::string_view source)
{
    if (diagnostic.message != "unclosed character literal" && diagnostic.message != "empty character literal")
        return std::nullopt;
    const std::string_view line = LineOf(source, diagnostic.line);
    // A negative column is clamped to 0. The byte at javac's column must be the opening single
    // quote.
    const size_t open = static_cast<size_t>(ByteOffsetOfColumn(line, std::max(0, diagnostic.column)));
    if (open >= line.size() || line[open] != '\'')
        return std::nullopt;
    const size_t close = line.find('\'', open + 1);
    // With no closing quote on the line, or with "''", no hint is given. 'abc' suggests "abc".
    if (close == std::string_view::npos || close == open + 1)
        return std::nullopt;
    return "строка берётся в двойные кавычки: \"" + std::string(line.substr(open + 1, close - open - 1)) + "\"";
}

// A method's heading with nothing after its ")": javac wants the ";" of a declaration without a body.
std::optional<std::string> HeadingWithoutBrace(const LinePlace& place, const JavacDiagnostic& diagnostic)
{
    const auto& t = place.tokens;
    // The caret must fall past the line's last token, and that token must be ")": javac wanted ";"
    // after the heading.
    if (diagnostic.message != "';' expected" || t.size() < 4 || place.atCaret != t.size() || t.back().text != ")")
        return std::nullopt;
    // The line's first token must be a modifier or one of these few types.
    static const std::set<std::string_view> starts
        = {"public", "private", "protected", "static", "void", "int", "double", "boolean", "String"};
    if (starts.count(t.front().text) == 0)
        return std::nullopt;
    // A heading is a type and a name before "(": "int x = in.nextInt()" is a statement that lacks its ";".
    const auto open = std::find_if(t.begin(), t.end(), [](const Token& token) { return token.text == "("; });
    // An "=" or "." before the first "(" marks a statement, not a heading.
    const bool statement
        = std::any_of(t.begin(), open, [](const Token& token) { return token.text == "=" || token.text == "."; });
    // A heading needs at least two tokens before "(", the one right before it being a name: "void
    // area()" passes, "static ()" does not.
    if (statement || open - t.begin() < 2 || (open - 1)->kind != TokenKind::Identifier)
        return std::nullopt;
    return std::string("после заголовка метода нужна «{»");
}

// What javac's "symbol:" and "location:" lines tell about a name it does not know.
std::optional<std::string> NameInContext(
    const JavacDiagnostic& diagnostic, const std::vector<Token>& tokens, const std::vector<std::string>& standardNames)
{
    std::string kind;
    const std::string name = UnknownName(diagnostic, &kind);
    if (name.empty())
        return std::nullopt;
    const std::string location = DetailAfter(diagnostic, "location:");
    // A location such as "variable arr of type int[]" tells that the name was used on a variable.
    // A trailing "[]" marks an array.
    const bool ofVariable = location.rfind("variable ", 0) == 0 && location.find(" of type ") != std::string::npos;
    const bool ofArray = ofVariable && EndsWith(location, "[]");
    // "arr.length()" makes javac look for a method length in an array variable.
    if (kind == "method" && name == "length" && ofArray)
        return std::string("у массива length пишется без скобок");
    // A method's name written as if it were a field: "sc.nextInt", "s.length".
    const bool methodName = Contains(standardNames, name) || IsMethodOfProgram(tokens, name);
    // "sc.nextInt" without brackets makes javac look for a variable nextInt in sc's type.
    if (kind == "variable" && ofVariable && !ofArray && methodName)
        return "допишите скобки: " + name + "()";
    // A class's name followed by brackets, as if the class were a method: "Scanner(System.in)".
    const bool className
        = WrittenAfter(tokens, "class", name) || (Contains(standardNames, name) && name[0] >= 'A' && name[0] <= 'Z');
    // "Scanner(System.in)" makes javac look for a method called Scanner.
    if (kind == "method" && className)
        return std::string("нужно слово new: new ") + name + "(...)";
    return std::nullopt;
}

// A word in Cyrillic letters that is nowhere else in the program, standing alone where a value goes ("println(Привет)",
// "s = Привет;"): a text without its quotes. Beside other values ("сумма + числo") it is more likely a misspelt name.
std::optional<std::string> MissingQuotes(
    const JavacDiagnostic& diagnostic, const LinePlace& place, const std::map<std::string_view, int>& counts)
{
    std::string kind;
    const std::string name = UnknownName(diagnostic, &kind);
    if (kind != "variable" || name.empty())
        return std::nullopt;
    const auto count = counts.find(name);
    // Any byte of 0x80 or above is part of a non-ASCII UTF-8 character, so this catches Cyrillic
    // and any other non-Latin letter.
    const bool nonLatin
        = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // The word must be written exactly once in the whole program; a name used elsewhere is a real
    // variable.
    if (!nonLatin || count == counts.end() || count->second != 1)
        return std::nullopt;
    const auto& t = place.tokens;
    for (size_t at = 1; at + 1 < t.size(); ++at) {
        // Alone means between "(" and ")" or between "=" and ";".
        const bool alone
            = (t[at - 1].text == "(" && t[at + 1].text == ")") || (t[at - 1].text == "=" && t[at + 1].text == ";");
        if (t[at].text == name && alone)
            return "текст берётся в двойные кавычки: \"" + name + "\"";
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> NamesIn(std::string_view text)
{
    std::vector<std::string> names;
    std::set<std::string_view> seen;
    // Each identifier is kept once, in the order of its first appearance. The views in seen point
    // into text, which outlives the loop.
    for (const TokenSpan& span : TokenizeText(text)) {
        const std::string_view name = text.substr(span.start, span.length);
        if (span.kind == TokenKind::Identifier && seen.insert(name).second)
            names.emplace_back(name);
    }
    return names;
}

std::optional<std::string> LikelyCause(
    const JavacDiagnostic& diagnostic, std::string_view source, const std::vector<std::string>& standardNames)
{
    // A line below 1 means the diagnostic has no place in the source.
    if (diagnostic.line < 1)
        return std::nullopt;
    const std::vector<Token> tokens = SignificantTokens(source);
    const LinePlace place = PlaceOf(tokens, diagnostic, source);
    const auto counts = NameCounts(tokens);
    // Every check is run while the list is built. The order of the list then sets priority: the
    // first non-empty result wins, and MissingSign, the most general, comes last.
    for (auto cause : {KeywordCase(place, diagnostic), NameInContext(diagnostic, tokens, standardNames),
             MissingBraceAbove(place, diagnostic), SemicolonAfterIf(tokens, diagnostic),
             UnclosedBrace(tokens, source, diagnostic), KeywordCaseInHeading(tokens, diagnostic),
             AssignmentInCondition(place, diagnostic), DecimalComma(place), ForWithCommas(place, diagnostic),
             ConditionWithoutBrackets(place, diagnostic), CallWithoutBrackets(place, diagnostic),
             ReversedComparison(place), TextInCharQuotes(diagnostic, source), HeadingWithoutBrace(place, diagnostic),
             MissingSign(place, diagnostic, counts)}) {
        if (cause)
            return cause;
    }
    return std::nullopt;
}

std::optional<CloseName> ClosestName(
    const std::string& name, const std::vector<std::string>& namesOfFile, const std::vector<std::string>& standardNames)
{
    const std::u32string wanted = CodePoints(FoldCase(name));
    // In a name of one or two letters, one letter changed makes any other short name "close": letter case only.
    const size_t allowed = wanted.size() >= 5 ? 2 : wanted.size() >= 3 ? 1 : 0;
    CloseName best;
    size_t bestDistance = SIZE_MAX;
    const auto consider = [&](const std::string& candidate, bool ofFile) {
        // The unknown name itself is skipped, so an exact match never suggests itself.
        if (candidate == name)
            return;
        const std::u32string folded = CodePoints(FoldCase(candidate));
        // Letter case alone counts as nearer than any letter changed.
        const size_t distance = folded == wanted ? 0 : EditDistance(folded, wanted) + 1;
        // The comparison is strict, so on equal distance the earlier candidate stays. The file's
        // own names are tried first and win ties over standard names.
        if (distance <= allowed + 1 && distance < bestDistance) {
            best = {candidate, ofFile};
            bestDistance = distance;
        }
    };
    for (const auto& candidate : namesOfFile)
        consider(candidate, true);
    for (const auto& candidate : standardNames)
        consider(candidate, false);
    // An empty best.name means no candidate came within the limit.
    if (best.name.empty())
        return std::nullopt;
    return best;
}

std::optional<std::string> DidYouMean(
    const JavacDiagnostic& diagnostic, std::string_view source, const std::vector<std::string>& standardNames)
{
    const std::string name = UnknownName(diagnostic);
    if (name.empty())
        return std::nullopt;
    const auto best = ClosestName(name, NamesIn(source), standardNames);
    if (!best)
        return std::nullopt;
    // A name from the file gets one phrasing; a standard name's message quotes the unknown word as
    // well.
    if (best->ofFile)
        return "Возможно, вы имели в виду " + Quoted(best->name) + "?";
    return Quoted(name) + " — возможно, " + Quoted(best->name) + "?";
}

std::string ExplainedErrorLine(const JavacDiagnostic& diagnostic, const ErrorExplanations& explanations,
    std::string_view source, const std::vector<std::string>& standardNames)
{
    // The line is "Строка N: ", then at most one hint, then the explanation.
    std::string text = "Строка " + std::to_string(diagnostic.line) + ": ";
    // The cause first; a name that is merely close to the unknown one is the next best guess.
    if (const auto cause = LikelyCause(diagnostic, source, standardNames))
        text += *cause + ". ";
    else if (const auto closest = DidYouMean(diagnostic, source, standardNames))
        text += *closest + " ";
    else if (const auto quotes = MissingQuotes(diagnostic, PlaceOf(SignificantTokens(source), diagnostic, source),
                 NameCounts(SignificantTokens(source))))
        text += *quotes + ". ";
    // Without an explanation, javac's own message is shown.
    const auto explanation = explanations.Explain(diagnostic);
    return text + (explanation ? *explanation : diagnostic.message);
}

} // namespace tolvik
