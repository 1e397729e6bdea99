// The candidate edits around javac's first error, the likeliest first.
#include "cause_finding/candidate_edits.h"

#include "foundation/text_case.h"
#include "running/error_causes.h"
#include "running/javac_diagnostics.h"
#include "running/source_tokens.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tolvik {
namespace {

// How often novices make each kind of mistake, 0 the most often. The studies of novice compile errors count
// unbalanced brackets and a missing ";" first, then misspelt names and keywords, "=" for "==", then the rarer ones.
enum Rank : int {
    kSemicolon = 0,
    kBracket = 1,
    kName = 2,
    kCompare = 3,
    kJoin = 4,
    kOpening = 4,
    kSeparator = 5,
    kOperator = 6,
    kStray = 7,
    kWrap = 7,
    kQuote = 9,
    kRareSymbol = 10,
    kDelete = 11,
};

// How far from javac's place an edit is: at its column, beside it, at an end of its line or the line before, elsewhere.
enum Place : int { kAtCaret = 0, kBeside = 1, kLineEnd = 2, kElsewhere = 3 };

// A line holds many tokens only in unusual files; the search looks this far on either side of javac's column.
constexpr std::size_t kTokensAround = 12;

std::size_t EndOf(const SourceToken& token)
{
    return token.offset + token.text.size();
}

bool Is(const SourceToken& token, std::string_view text)
{
    return token.text == text && (token.kind == TokenKind::Symbol || token.kind == TokenKind::Keyword);
}

bool IsName(const SourceToken& token)
{
    return token.kind == TokenKind::Identifier;
}

// Starts an operand: "x", "2", "\"a\"", "(".
bool StartsOperand(const SourceToken& token)
{
    return IsName(token) || token.kind == TokenKind::Number || token.kind == TokenKind::String || Is(token, "(")
        || Is(token, "true") || Is(token, "false") || Is(token, "new");
}

bool IsTypeWord(const SourceToken& token)
{
    static const std::set<std::string_view> types
        = {"int", "double", "boolean", "char", "long", "float", "short", "byte", "void"};
    return IsName(token) || (token.kind == TokenKind::Keyword && types.count(token.text));
}

// Java's words a pupil may type with a capital letter: a name javac does not know.
const std::set<std::string>& KeywordsInSmallLetters()
{
    static const std::set<std::string> words = [] {
        std::set<std::string> all = LowerCaseKeywords();
        for (const char* word : {"double", "boolean", "long", "float", "byte", "short", "this", "final", "try", "catch",
                 "throw", "throws", "extends", "implements", "protected", "super"})
            all.insert(word);
        return all;
    }();
    return words;
}

// Names every Java program may use, compared with a misspelt one even when the word lists lack them.
const std::vector<std::string>& NamesAlwaysKnown()
{
    static const std::vector<std::string> names = {"System", "String", "Math", "Scanner", "Integer", "Double", "out",
        "in", "println", "print", "printf", "main", "args", "length", "nextInt", "nextLine", "nextDouble", "equals",
        "charAt", "substring", "parseInt", "max", "min", "abs", "sqrt", "pow", "Exception"};
    return names;
}

// What a method heading starts with before its type.
bool IsModifier(const SourceToken& token)
{
    static const std::set<std::string_view> modifiers
        = {"public", "private", "protected", "static", "final", "abstract", "synchronized"};
    return token.kind == TokenKind::Keyword && modifiers.count(token.text);
}

// Whether `tokens` (one line's) start a method's heading: modifiers, a type, a name, "(".
bool StartsMethodHeading(const std::vector<SourceToken>& tokens)
{
    size_t at = 0;
    while (at < tokens.size() && IsModifier(tokens[at]))
        ++at;
    if (at >= tokens.size() || !IsTypeWord(tokens[at]))
        return false;
    ++at;
    while (at + 1 < tokens.size() && Is(tokens[at], "[") && Is(tokens[at + 1], "]"))
        at += 2;
    return at + 1 < tokens.size() && IsName(tokens[at]) && Is(tokens[at + 1], "(");
}

size_t LineStart(std::string_view source, int line)
{
    size_t start = 0;
    for (int at = 1; at < line; ++at) {
        const size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            return source.size();
        start = end + 1;
    }
    return start;
}

std::string_view IndentOf(std::string_view lineText)
{
    return lineText.substr(0, std::min(lineText.find_first_not_of(" \t"), lineText.size()));
}

class Proposals {
public:
    Proposals(std::string_view source)
        : source_(source)
    {
    }

    void Add(EditKind kind, std::vector<TextChange> changes, int size, int rank, int place, std::string removed,
        std::string inserted)
    {
        CandidateEdit edit;
        edit.kind = kind;
        edit.changes = std::move(changes);
        edit.size = size;
        edit.rank = rank;
        edit.order = rank + 3 * place;
        edit.removedText = std::move(removed);
        edit.insertedText = std::move(inserted);
        edits_.push_back(std::move(edit));
    }

    void Insert(size_t offset, std::string_view symbol, int rank, int place)
    {
        Add(EditKind::InsertSymbol, {{offset, 0, std::string(symbol)}}, 1, rank, place, "", std::string(symbol));
    }

    // The edits in the order of trying; of those that give the same tokens, the first.
    std::vector<CandidateEdit> Ordered()
    {
        std::stable_sort(edits_.begin(), edits_.end(),
            [](const CandidateEdit& a, const CandidateEdit& b) { return a.order < b.order; });
        std::set<std::vector<std::tuple<size_t, size_t, std::string>>> seen;
        std::vector<CandidateEdit> unique;
        for (auto& edit : edits_) {
            std::vector<std::tuple<size_t, size_t, std::string>> key;
            for (const auto& change : edit.changes) {
                // An insertion after blanks gives the same tokens as one right after the token before them.
                size_t offset = change.offset;
                if (change.removed == 0) {
                    while (offset > 0 && (source_[offset - 1] == ' ' || source_[offset - 1] == '\t'))
                        --offset;
                }
                key.emplace_back(offset, change.removed, change.inserted);
            }
            if (seen.insert(key).second)
                unique.push_back(std::move(edit));
        }
        return unique;
    }

private:
    std::string_view source_;
    std::vector<CandidateEdit> edits_;
};

// Whether inserting `symbol` between `before` and `after` (either may be missing) could be what a pupil left out,
// rather than an edit that compiles and means something else: "if (x > 5);" compiles, and so do "a =+ 1;" and a
// "{" that makes statements outside a method an initializer block.
bool Plausible(
    std::string_view symbol, const SourceToken* before, const SourceToken* after, const std::vector<SourceToken>& line)
{
    if (symbol == ";" && before && Is(*before, ")")) {
        int depth = 0;
        for (auto at = line.rbegin(); at != line.rend(); ++at) {
            if (at->offset > before->offset)
                continue;
            if (Is(*at, ")"))
                ++depth;
            else if (Is(*at, "(") && --depth == 0) {
                const auto keyword = std::next(at);
                return keyword == line.rend() || !(Is(*keyword, "if") || Is(*keyword, "while") || Is(*keyword, "for"));
            }
        }
        return true;
    }
    if (symbol == "{")
        return before
            && (Is(*before, ")") || Is(*before, "else") || Is(*before, "try") || Is(*before, "finally")
                || Is(*before, "do") || Is(*before, "=") || Is(*before, "]"));
    if (symbol == "=")
        return before && after && IsName(*before) && StartsOperand(*after);
    return true;
}

int InsertRank(std::string_view symbol)
{
    if (symbol == ";")
        return kSemicolon;
    if (symbol == ")" || symbol == "}")
        return kBracket;
    if (symbol == "(" || symbol == "{")
        return kOpening;
    if (symbol == "+" || symbol == "*" || symbol == "," || symbol == ".")
        return kOperator;
    if (symbol == "\"" || symbol == "'")
        return kQuote;
    return kRareSymbol;
}

int DeleteRank(const SourceToken& token)
{
    if (Is(token, ")") || Is(token, "}") || Is(token, "(") || Is(token, "{") || Is(token, "]"))
        return kBracket;
    if (Is(token, ";"))
        return kSemicolon + kBracket; // after a method's heading or an if's condition
    return kDelete;
}

// The replacements of one symbol by a near one.
std::vector<std::string_view> NearSymbols(std::string_view symbol)
{
    if (symbol == ",")
        return {"."};
    if (symbol == ".")
        return {","};
    if (symbol == ":")
        return {";"};
    if (symbol == "=")
        return {"=="};
    if (symbol == "(")
        return {"{"};
    if (symbol == "{")
        return {"("};
    if (symbol == ")")
        return {"}"};
    if (symbol == "}")
        return {")"};
    return {};
}

// The right spelling of a name that is probably misspelt, or "" when none is near.
std::string RightName(
    const SourceToken& token, const std::vector<std::string>& namesOfFile, const std::vector<std::string>& knownNames)
{
    const std::string word(token.text);
    const std::string lower = FoldCase(word);
    if (lower != word && KeywordsInSmallLetters().count(lower))
        return lower;
    const auto capitalized = CapitalizedClasses().find(word);
    if (capitalized != CapitalizedClasses().end())
        return capitalized->second;
    const auto closest = ClosestName(word, namesOfFile, knownNames);
    return closest ? closest->name : std::string();
}

} // namespace

std::string Applied(std::string_view source, const CandidateEdit& edit)
{
    std::string text;
    text.reserve(source.size() + 16);
    size_t from = 0;
    for (const auto& change : edit.changes) {
        text.append(source.substr(from, change.offset - from));
        text += change.inserted;
        from = change.offset + change.removed;
    }
    text.append(source.substr(std::min(from, source.size())));
    return text;
}

int LineAtOffset(std::string_view text, size_t offset)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

size_t OffsetOfError(std::string_view source, const FirstError& error)
{
    const size_t start = LineStart(source, std::max(error.line, 1));
    return std::min(source.size(),
        start + static_cast<size_t>(ByteOffsetOfColumn(LineOf(source, std::max(error.line, 1)), error.column)));
}

std::vector<SourceToken> TokensAround(std::string_view source, int line, bool whole)
{
    constexpr size_t kSmall = 64 * 1024;
    constexpr int kLinesAbove = 300;
    if (whole || source.size() <= kSmall)
        return SignificantTokens(source);
    const int firstLine = std::max(1, line - kLinesAbove);
    const size_t start = LineStart(source, firstLine);
    const size_t end = LineStart(source, line + 2);
    std::vector<SourceToken> tokens = SignificantTokens(source.substr(start, end - start));
    for (auto& token : tokens) {
        token.offset += start;
        token.line += firstLine - 1;
    }
    return tokens;
}

std::vector<CandidateEdit> CandidateEdits(
    std::string_view source, const FirstError& error, const std::vector<std::string>& knownNames)
{
    // Braces left open at the end of the file are counted from its start.
    const std::vector<SourceToken> all = TokensAround(source, error.line, error.code == "compiler.err.premature.eof");
    const size_t caret = OffsetOfError(source, error);
    std::vector<std::string> names = knownNames;
    names.insert(names.end(), NamesAlwaysKnown().begin(), NamesAlwaysKnown().end());

    // The tokens of javac's line (near its column) and of the line before it.
    std::vector<SourceToken> line;
    std::vector<SourceToken> lineBefore;
    for (const auto& token : all) {
        if (token.line == error.line)
            line.push_back(token);
        else if (token.line < error.line)
            lineBefore.clear(), lineBefore.push_back(token); // only the last one before javac's line is needed
    }
    if (!lineBefore.empty()) {
        const int previous = lineBefore.back().line;
        lineBefore.clear();
        for (const auto& token : all) {
            if (token.line == previous)
                lineBefore.push_back(token);
        }
    }
    size_t atCaret = 0; // the first token of the line that ends after the caret
    while (atCaret < line.size() && EndOf(line[atCaret]) <= caret)
        ++atCaret;
    {
        const size_t first = atCaret > kTokensAround ? atCaret - kTokensAround : 0;
        const size_t last = std::min(line.size(), atCaret + kTokensAround);
        line = std::vector<SourceToken>(line.begin() + first, line.begin() + last);
        atCaret -= first;
    }
    const auto placeOf = [&](size_t index) {
        if (index == atCaret)
            return kAtCaret;
        if (index + 1 == atCaret || index == atCaret + 1)
            return kBeside;
        if (index == 0 || index + 1 == line.size())
            return kLineEnd;
        return kElsewhere;
    };

    Proposals proposals(source);
    std::vector<std::string> namesOfFile;
    {
        std::set<std::string_view> seen;
        for (const auto& token : all) {
            if (IsName(token) && seen.insert(token.text).second)
                namesOfFile.emplace_back(token.text);
        }
    }
    // A "}" missing above a method's heading: tried before the same "}" put at the end of the line above it.
    const auto closeBefore = [&](int lineNumber, int place) {
        const std::string_view text = LineOf(source, lineNumber);
        proposals.Add(EditKind::CloseBlockAbove,
            {{LineStart(source, lineNumber), 0, std::string(IndentOf(text)) + "}\n"}}, 1, kBracket, place, "", "}");
    };
    if (!line.empty() && StartsMethodHeading(line))
        closeBefore(error.line, kAtCaret);

    // A "}" missing where the indentation shows a block ended, or at the end of the file.
    if (error.code == "compiler.err.premature.eof") {
        std::string atEnd = source.empty() || source.back() == '\n' ? "}\n" : "\n}\n";
        proposals.Add(EditKind::CloseBlockAbove, {{source.size(), 0, atEnd}}, 1, kBracket, kAtCaret, "", "}");
        // The first "{" whose "}" is indented unlike its line: the "}" was forgotten where the indentation falls back.
        std::vector<const SourceToken*> open;
        for (const auto& token : all) {
            if (Is(token, "{")) {
                open.push_back(&token);
            } else if (Is(token, "}") && !open.empty()) {
                const SourceToken* opened = open.back();
                open.pop_back();
                const std::string_view indent = IndentOf(LineOf(source, opened->line));
                if (indent == IndentOf(LineOf(source, token.line)))
                    continue;
                for (const auto& later : all) {
                    if (later.line > opened->line && later.column <= indent.size()
                        && later.column == IndentOf(LineOf(source, later.line)).size()
                        && later.offset > opened->offset) {
                        closeBefore(later.line, kBeside);
                        break;
                    }
                }
                break;
            }
        }
    }

    // Insertions, at javac's column first.
    static const std::vector<std::string_view> symbols
        = {";", ")", "}", "(", "{", "+", "*", ",", ".", "\"", "'", "[", "]", "="};
    static const std::vector<std::string_view> closing = {";", ")", "}", "{", "("};
    std::vector<std::pair<size_t, Place>> places = {{caret, kAtCaret}};
    if (atCaret > 0)
        places.emplace_back(EndOf(line[atCaret - 1]), kBeside);
    if (atCaret + 1 < line.size())
        places.emplace_back(line[atCaret + 1].offset, kBeside);
    if (!line.empty()) {
        places.emplace_back(EndOf(line.back()), kLineEnd);
        places.emplace_back(line.front().offset, kLineEnd);
    }
    if (!lineBefore.empty())
        places.emplace_back(EndOf(lineBefore.back()), kLineEnd);
    std::vector<SourceToken> nearby = lineBefore; // the line before and javac's line, for what stands around a place
    nearby.insert(nearby.end(), line.begin(), line.end());
    for (const auto& [offset, place] : places) {
        for (const auto symbol : place == kLineEnd ? closing : symbols) {
            int rank = InsertRank(symbol);
            const auto before = std::find_if(
                nearby.rbegin(), nearby.rend(), [&](const SourceToken& token) { return EndOf(token) <= offset; });
            const auto after = std::find_if(
                nearby.begin(), nearby.end(), [&](const SourceToken& token) { return token.offset >= offset; });
            // "2 x" is most often a product, "\"Мне \" age" a joined string.
            if ((symbol == "*" || symbol == "+") && place != kLineEnd) {
                const bool numberBefore = before != nearby.rend() && before->kind == TokenKind::Number;
                rank = (symbol == "*") == numberBefore ? kOperator - 1 : kOperator;
            }
            // "w length()": a method called on an object.
            const bool callAfter
                = after != nearby.end() && IsName(*after) && after + 1 != nearby.end() && Is(after[1], "(");
            if (symbol == "." && before != nearby.rend() && IsName(*before) && callAfter)
                rank = kOperator - 2;
            if (!Plausible(symbol, before != nearby.rend() ? &*before : nullptr,
                    after != nearby.end() ? &*after : nullptr, nearby))
                continue;
            proposals.Insert(offset, symbol, rank, place);
        }
    }
    // "static void greet {", "sc.nextInt;": a method's name without its brackets.
    if (atCaret > 0 && atCaret < line.size() && IsName(line[atCaret - 1])
        && (Is(line[atCaret], "{") || Is(line[atCaret], ";")))
        proposals.Insert(EndOf(line[atCaret - 1]), "()", kOpening, kAtCaret);
    // "\"Привет);": a string left open; its quote most likely belongs before the brackets and ";" that end the line.
    for (const auto& token : line) {
        if (token.kind != TokenKind::Invalid || token.text.empty() || token.text[0] != '"')
            continue;
        std::string_view text = token.text;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        proposals.Insert(token.offset + text.size(), "\"", kQuote, kAtCaret);
        while (text.size() > 1 && (text.back() == ')' || text.back() == ';' || text.back() == ' '))
            text.remove_suffix(1);
        proposals.Insert(token.offset + text.size(), "\"", kQuote - 1, kAtCaret);
    }
    // A bracket or ";" too many on the line before: javac stops only at the next line.
    for (const auto& token : lineBefore) {
        if (Is(token, "}") || Is(token, ")") || Is(token, ";") || Is(token, "{"))
            proposals.Add(EditKind::DeleteToken, {{token.offset, token.text.size(), ""}}, 1, DeleteRank(token),
                kLineEnd, std::string(token.text), "");
    }

    // Deletions and replacements of the line's tokens.
    for (size_t at = 0; at < line.size(); ++at) {
        const SourceToken& token = line[at];
        const Place place = placeOf(at);
        // A name, a value or a word taken away changes what the program means; a sign or bracket too many does not.
        if (token.kind == TokenKind::Symbol)
            proposals.Add(EditKind::DeleteToken, {{token.offset, token.text.size(), ""}}, 1, DeleteRank(token), place,
                std::string(token.text), "");
        if (token.kind == TokenKind::Symbol) {
            const bool reversed = at + 1 < line.size() && Is(token, "=") && EndOf(token) == line[at + 1].offset
                && (Is(line[at + 1], ">") || Is(line[at + 1], "<"));
            if (reversed) {
                const std::string right = std::string(line[at + 1].text) + "=";
                proposals.Add(EditKind::ReplaceSymbol, {{token.offset, 2, right}}, 1, kCompare, place,
                    "=" + std::string(line[at + 1].text), right);
                continue;
            }
            for (const auto near : NearSymbols(token.text)) {
                const int rank = token.text == "="             ? kCompare
                    : (token.text == "," || token.text == ".") ? kSeparator
                                                               : kOpening;
                proposals.Add(EditKind::ReplaceSymbol, {{token.offset, token.text.size(), std::string(near)}}, 1, rank,
                    place, std::string(token.text), std::string(near));
            }
        }
        if (IsName(token)) {
            const std::string right = RightName(token, namesOfFile, names);
            if (!right.empty())
                proposals.Add(EditKind::FixName, {{token.offset, token.text.size(), right}}, 1, kName, place,
                    std::string(token.text), right);
        }
    }

    // Words and conditions on javac's line and the line before it.
    for (const auto* tokens : {&line, &lineBefore}) {
        const auto& t = *tokens;
        const Place place = tokens == &line ? kBeside : kLineEnd;
        for (size_t at = 0; at < t.size(); ++at) {
            const bool blanksOnly = at + 1 < t.size()
                && source.substr(EndOf(t[at]), t[at + 1].offset - EndOf(t[at])).find_first_not_of(" \t")
                    == std::string_view::npos;
            // "sum ma": two names with nothing but blanks between them.
            if (blanksOnly && IsName(t[at]) && IsName(t[at + 1]) && t[at + 1].offset > EndOf(t[at])) {
                const size_t gap = t[at + 1].offset - EndOf(t[at]);
                proposals.Add(EditKind::JoinNames, {{EndOf(t[at]), gap, ""}}, 1, kJoin, place,
                    std::string(source.substr(t[at].offset, EndOf(t[at + 1]) - t[at].offset)),
                    std::string(t[at].text) + std::string(t[at + 1].text));
            }
            const auto removeWord = [&](size_t index) {
                const size_t end = index + 1 < t.size() ? t[index + 1].offset : EndOf(t[index]);
                proposals.Add(EditKind::RemoveStrayWord, {{t[index].offset, end - t[index].offset, ""}}, 1, kStray,
                    place, std::string(t[index].text), "");
            };
            // "static void int twice(": a type word too many.
            if (Is(t[at], "void") && at + 3 < t.size() && IsTypeWord(t[at + 1]) && IsName(t[at + 2])
                && Is(t[at + 3], "("))
                removeWord(at);
            // "class Main m = …": the word of a declaration before a variable's type.
            if (Is(t[at], "class") && at + 2 < t.size() && IsName(t[at + 1]) && IsName(t[at + 2]))
                removeWord(at);
            // "class Main throws Exception {": a class declares no exceptions.
            if (Is(t[at], "throws") && at >= 2 && IsName(t[at - 1]) && Is(t[at - 2], "class")) {
                size_t brace = at;
                while (brace < t.size() && !Is(t[brace], "{"))
                    ++brace;
                if (brace < t.size()) {
                    proposals.Add(EditKind::RemoveStrayWord,
                        {{EndOf(t[at - 1]), t[brace].offset - EndOf(t[at - 1]), " "}}, static_cast<int>(brace - at),
                        kStray, place, std::string(source.substr(t[at].offset, EndOf(t[brace - 1]) - t[at].offset)),
                        "");
                }
            }
            // "while n > 0 {": a condition without its brackets.
            if ((Is(t[at], "if") || Is(t[at], "while")) && at + 1 < t.size() && !Is(t[at + 1], "(")) {
                size_t end = at + 1;
                while (end < t.size() && !Is(t[end], "{"))
                    ++end;
                // Where javac wants the "(" the wrapping starts at its column.
                const bool atColumn = EndOf(t[at]) <= caret && caret <= t[at + 1].offset;
                if (end > at + 1)
                    proposals.Add(EditKind::WrapCondition, {{t[at + 1].offset, 0, "("}, {EndOf(t[end - 1]), 0, ")"}}, 2,
                        kWrap, atColumn ? kAtCaret : place, std::string(t[at].text), "()");
            }
        }
    }

    return proposals.Ordered();
}

} // namespace tolvik
