// The Russian sentence for a found cause.
#include "cause_finding/cause_texts.h"

#include "foundation/text_case.h"
#include "running/source_tokens.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace tolvik {
namespace {

// Wraps the text in the guillemets used by every sentence below.
std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

size_t EndOf(const SourceToken& token)
{
    return token.offset + token.text.size();
}

// Tokens that can end or begin a value, including a closing ")" or "]". Two such tokens side by
// side, as in "a b", mean a sign, comma or dot is missing between them.
bool IsOperandToken(const SourceToken& token)
{
    return token.kind == TokenKind::Identifier || token.kind == TokenKind::Number || token.kind == TokenKind::String
        || token.text == ")" || token.text == "]";
}

// The tokens around a place of the original text: the last one ending at or before it, the first one starting
// at or after its end.
struct Neighbours {
    const SourceToken* before = nullptr;
    const SourceToken* after = nullptr;
};

// One pass over tokens in offset order. `before` is overwritten until the last token ending at or
// before `start`, and `after` keeps the first token starting at or after `end`. A removed token
// lies inside the range, so it is neither. Example: removing ")" at 10..11 picks the token ending
// by 10 and the one starting from 11.
Neighbours NeighboursOf(const std::vector<SourceToken>& tokens, size_t start, size_t end)
{
    Neighbours around;
    for (const auto& token : tokens) {
        if (EndOf(token) <= start)
            around.before = &token;
        else if (token.offset >= end && !around.after)
            around.after = &token;
    }
    return around;
}

// The edited line around the edit, without its indentation; cut at blanks when it is long.
std::string FixedLine(std::string_view source, const CandidateEdit& edit)
{
    // The first change's offset is the same in the edited text, because nothing before it was
    // changed.
    const std::string edited = Applied(source, edit);
    const size_t at = std::min(edit.changes.front().offset, edited.size());
    // The line starts one byte past the last newline before `at`, or at 0 on the first line.
    size_t start = edited.rfind('\n', at == 0 ? 0 : at - 1);
    start = start == std::string::npos || at == 0 ? 0 : start + 1;
    if (at > 0 && edited[at - 1] == '\n')
        start = at;
    size_t end = edited.find('\n', at);
    end = end == std::string::npos ? edited.size() : end;
    std::string_view line = std::string_view(edited).substr(start, end - start);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string();
    line.remove_prefix(first);
    // Trailing blanks and a CR are dropped, so lines ending in CRLF quote cleanly.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    // A token taken out of the middle leaves two blanks side by side.
    std::string single;
    // Runs of spaces collapse to one. Example: removing "void" from "int void x" leaves "int  x",
    // shown as "int x".
    for (const char c : line) {
        if (!(c == ' ' && !single.empty() && single.back() == ' '))
            single += c;
    }
    line = single;
    constexpr size_t kLongest = 60;
    if (line.size() <= kLongest)
        return std::string(line);
    // Around the change: from a blank some way before it to a blank some way after it.
    const size_t change = at - start - first;
    size_t from = change > kLongest / 2 ? line.rfind(' ', change - kLongest / 2) : 0;
    from = from == std::string_view::npos ? 0 : from + 1;
    size_t to = line.find(' ', std::min(line.size(), change + kLongest / 2));
    to = to == std::string_view::npos ? line.size() : to;
    return (from > 0 ? "… " : "") + std::string(line.substr(from, to - from)) + (to < line.size() ? " …" : "");
}

// "Лишняя «)»", "Лишний знак «+»", "Лишнее слово «void»".
std::string TooMany(std::string_view token)
{
    // These symbols take the feminine "Лишняя". Tokens that begin with a letter, "_" or a
    // non-ASCII byte are words ("Лишнее слово «void»"); anything else is a sign ("Лишний знак
    // «+»").
    static const std::set<std::string_view> feminine = {")", "(", "}", "{", "]", "[", ";", ",", ".", ":"};
    if (feminine.count(token))
        return "Лишняя " + Quoted(token);
    const bool word = !token.empty()
        && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_'
            || static_cast<unsigned char>(token[0]) >= 0x80);
    return (word ? "Лишнее слово " : "Лишний знак ") + Quoted(token);
}

// Whether only a ";" or nothing follows `token` on its line, and something stands before it there.
bool LastOnLine(const std::vector<SourceToken>& tokens, const SourceToken& token)
{
    // `first` stays true when nothing precedes the token on its line. Example: in "x = f(1));" the
    // last ")" is followed only by ";", so this is true. A token alone on its line gives false.
    bool first = true;
    for (const auto& other : tokens) {
        if (other.line != token.line)
            continue;
        if (other.offset < token.offset)
            first = false;
        if (other.offset > token.offset && other.text != ";")
            return false;
    }
    return !first;
}

// The method whose body is still open at `offset`: the name before the "(" of the last heading whose "{" has not
// been closed there; "" when the innermost open block belongs to no method.
std::string OpenMethodAt(const std::vector<SourceToken>& tokens, size_t offset)
{
    // A "(…) {" after these keywords opens a statement block, not a method body.
    static const std::set<std::string_view> statements
        = {"if", "while", "for", "switch", "catch", "synchronized", "try", "else", "do"};
    // A stack of the blocks open at `offset`, innermost last. Only tokens before `offset` are
    // read, and a "}" with nothing open is ignored.
    std::vector<std::string> open; // per open "{": the method's name, or "" for any other block
    for (size_t at = 0; at < tokens.size() && tokens[at].offset < offset; ++at) {
        if (tokens[at].text == "{") {
            std::string name;
            // From the ")" before the "{", walk back to its matching "(". Example: "void f(int a)
            // {" stops at "(", and the identifier "f" before it becomes the name. "new Thread() {"
            // gets no name, and "if (x) {" is cleared below.
            if (at > 0 && tokens[at - 1].text == ")") {
                int depth = 0;
                size_t back = at - 1;
                for (;; --back) {
                    if (tokens[back].text == ")")
                        ++depth;
                    else if (tokens[back].text == "(" && --depth == 0)
                        break;
                    // `back` is unsigned, so the walk stops at index 0 rather than wrapping.
                    if (back == 0)
                        break;
                }
                if (back > 0 && tokens[back - 1].kind == TokenKind::Identifier
                    && !(back > 1 && tokens[back - 2].text == "new"))
                    name = std::string(tokens[back - 1].text);
                if (back > 0 && statements.count(tokens[back - 1].text))
                    name.clear();
            }
            open.push_back(name);
        } else if (tokens[at].text == "}" && !open.empty()) {
            open.pop_back();
        }
    }
    // The innermost named block wins, and unnamed blocks above it are skipped. An "if" block open
    // inside "main" still yields "main"; "" comes only when no open block has a name.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!it->empty())
            return *it;
    }
    return std::string();
}

bool IsOperator(std::string_view symbol)
{
    return symbol == "+" || symbol == "*" || symbol == "-" || symbol == "/" || symbol == "%";
}

} // namespace

// Gives the 1-based line and the byte column on that line. Example: "ab\ncd" at offset 4 gives the
// newline at 2, so the column is 4-2-1 = 1. With no newline before it, the column is the offset
// itself.
CausePlace PlaceOfEdit(std::string_view source, const CandidateEdit& edit)
{
    const size_t offset = std::min(edit.changes.front().offset, source.size());
    const size_t lineStart = offset == 0 ? 0 : source.rfind('\n', offset - 1);
    return {LineAtOffset(source, offset),
        lineStart == std::string_view::npos || offset == 0 ? offset : offset - lineStart - 1};
}

std::string CauseSentence(std::string_view source, const CandidateEdit& edit)
{
    // Only the tokens of a window around the edit's line are read. Neighbours and names therefore
    // come from that window.
    const std::vector<SourceToken> tokens = TokensAround(source, PlaceOfEdit(source, edit).line);
    const TextChange& change = edit.changes.front();
    const Neighbours around = NeighboursOf(tokens, change.offset, change.offset + change.removed);
    const std::string line = std::to_string(PlaceOfEdit(source, edit).line);
    const std::string before = around.before ? std::string(around.before->text) : std::string();
    const std::string after = around.after ? std::string(around.after->text) : std::string();
    // Example: inserting "+" between "a" and "b" gives "Между «a» и «b» нужен знак: «a + b»".
    const bool betweenOperands
        = around.before && around.after && IsOperandToken(*around.before) && IsOperandToken(*around.after);

    switch (edit.kind) {
    case EditKind::InsertSymbol: {
        const std::string& symbol = edit.insertedText;
        if (symbol == "\"")
            return "Строка не закрыта: нужна «\"»: " + Quoted(FixedLine(source, edit));
        if (symbol == "()" && around.before)
            return "После имени метода " + Quoted(before) + " нужны скобки: " + Quoted(before + "()");
        if (IsOperator(symbol) && betweenOperands)
            return "Между " + Quoted(before) + " и " + Quoted(after)
                + " нужен знак: " + Quoted(before + " " + symbol + " " + after);
        if (symbol == "," && betweenOperands)
            return "Между " + Quoted(before) + " и " + Quoted(after)
                + " нужна запятая: " + Quoted(before + ", " + after);
        if (symbol == "." && betweenOperands)
            return "Между " + Quoted(before) + " и " + Quoted(after) + " нужна точка: " + Quoted(before + "." + after);
        const bool atLineEnd = around.before && (!around.after || around.after->line != around.before->line)
            && change.offset >= EndOf(*around.before);
        if (atLineEnd)
            return "В конце строки " + std::to_string(around.before->line) + " не хватает " + Quoted(symbol);
        return "Не хватает " + Quoted(symbol) + ": " + Quoted(FixedLine(source, edit));
    }
    case EditKind::DeleteToken: {
        // The removed token is found by its start offset, to tell whether it ends its line.
        const auto token = std::find_if(
            tokens.begin(), tokens.end(), [&](const SourceToken& t) { return t.offset == change.offset; });
        if (token != tokens.end() && LastOnLine(tokens, *token))
            return TooMany(edit.removedText) + " в конце строки " + line;
        const std::string fixed = FixedLine(source, edit);
        return TooMany(edit.removedText) + " в строке " + line + (fixed.empty() ? "" : ": " + Quoted(fixed));
    }
    case EditKind::ReplaceSymbol: {
        const std::string& from = edit.removedText;
        const std::string& to = edit.insertedText;
        if (from == "," && to == ".")
            return "Вместо «,» нужна точка: " + Quoted(before + "." + after);
        if (from == "." && to == ",")
            return "Вместо «.» нужна запятая: " + Quoted(before + ", " + after);
        // `before` and `after` surround the removed sign. Example: "if (a = b)" gives "«a == b»".
        if (to == "==")
            return "Сравнивают знаком «==», а «=» присваивает: " + Quoted(before + " == " + after);
        if (to == ">=" || to == "<=")
            return std::string("Знак «") + (to == ">=" ? "больше" : "меньше") + " или равно» пишется " + Quoted(to)
                + ": " + Quoted(before + " " + to + " " + after);
        // Any other pair of symbols falls back to this general wording.
        return "Вместо " + Quoted(from) + " нужна " + Quoted(to) + ": " + Quoted(FixedLine(source, edit));
    }
    case EditKind::FixName: {
        const std::string& from = edit.removedText;
        const std::string& to = edit.insertedText;
        // The names differ only in case. A target that is already lowercase gets "маленькой";
        // otherwise "большой". Example: "Public" → "public" says "маленькой".
        if (FoldCase(from) == FoldCase(to))
            return Quoted(from) + " пишется с " + (FoldCase(to) == to ? "маленькой" : "большой")
                + " буквы: " + Quoted(to);
        return Quoted(from) + " написано с ошибкой: нужно " + Quoted(to);
    }
    case EditKind::JoinNames:
        return "В имени не может быть пробела: " + Quoted(edit.removedText) + " → " + Quoted(edit.insertedText);
    case EditKind::RemoveStrayWord:
        // A prefix test: a removed text starting with "throws" takes the class-heading wording.
        if (edit.removedText.rfind("throws", 0) == 0)
            return "После имени класса не пишут " + Quoted(edit.removedText) + ": " + Quoted(FixedLine(source, edit));
        return TooMany(edit.removedText) + " в строке " + line + ": " + Quoted(FixedLine(source, edit));
    case EditKind::CloseBlockAbove: {
        // An edit at or past the end of the source, or below the last token read, is the "}"
        // missing at the end.
        if (tokens.empty() || change.offset >= source.size()
            || LineAtOffset(source, change.offset) > tokens.back().line)
            return "В конце программы не хватает «}»";
        const std::string method = OpenMethodAt(tokens, change.offset);
        if (!method.empty())
            return "Выше не закрыт метод " + Quoted(method) + ": перед строкой " + line + " нужна «}»";
        return "Выше не закрыт блок: перед строкой " + line + " нужна «}»";
    }
    case EditKind::WrapCondition: {
        const std::string edited = Applied(source, edit);
        const TextChange& close = edit.changes.back();
        // The quote runs from the token before the first change to the end of the closing
        // insertion in the edited text. Example: "while n > 0 {" with "(" at 6 and ")" at 11 gives
        // end = 11+1+1 = 13, quoting "while (n > 0)".
        const size_t keyword = around.before ? around.before->offset : change.offset;
        const size_t end = close.offset + (change.inserted.size()) + close.inserted.size();
        return "После " + Quoted(edit.removedText)
            + " условие пишется в скобках: " + Quoted(edited.substr(keyword, end - keyword));
    }
    }
    // Reached only for a kind the switch does not handle.
    return std::string();
}

std::string CauseMessageLine(
    std::string_view source, const CandidateEdit& edit, int errorLine, const std::string& explanation)
{
    // `errorLine` is javac's line, which may differ from the edit's line named in the sentence.
    return "Строка " + std::to_string(errorLine) + ": " + CauseSentence(source, edit) + ". " + explanation;
}

} // namespace tolvik
