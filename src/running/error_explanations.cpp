// Matching javac's messages against the explanation table.
#include "running/error_explanations.h"

#include "foundation/russian_plural.h"

#include <map>

namespace tolvik {
namespace {

const char kArrow[] = "=>";
const char kDetailBar[] = " | ";

std::string Trimmed(std::string_view text)
{
    const size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(start, end - start + 1));
}

// Runs of blanks and tabs as one blank: javac pads "symbol:   variable x", a teacher may type one blank.
std::string SingleBlanks(std::string_view text)
{
    std::string result;
    for (const char c : Trimmed(text)) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && !result.empty() && result.back() == ' ')
            continue;
        result += blank ? ' ' : c;
    }
    return result;
}

using Captures = std::map<int, std::string>;

// Whether `text` fits `pattern` whole; gaps ({1}, {2} …) take any text, the shortest that lets the rest fit.
// A gap that is already set must take the same text again.
bool Fits(std::string_view pattern, std::string_view text, Captures& captures)
{
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '{') {
        const size_t close = pattern.find('}');
        if (close != std::string_view::npos && close > 1) {
            const std::string_view digits = pattern.substr(1, close - 1);
            if (digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() < 3) {
                const int number = std::stoi(std::string(digits));
                const std::string_view rest = pattern.substr(close + 1);
                const auto known = captures.find(number);
                if (known != captures.end()) {
                    const std::string& value = known->second;
                    return text.substr(0, value.size()) == value && Fits(rest, text.substr(value.size()), captures);
                }
                for (size_t length = 0; length <= text.size(); ++length) {
                    captures[number] = std::string(text.substr(0, length));
                    if (Fits(rest, text.substr(length), captures))
                        return true;
                }
                captures.erase(number);
                return false;
            }
        }
    }
    return !text.empty() && text[0] == pattern[0] && Fits(pattern.substr(1), text.substr(1), captures);
}

// Whether every condition from `next` on fits one of javac's detail lines, the gaps agreeing across them. A
// condition may fit several lines ("location:" can appear twice), so each choice is tried before giving up.
bool DetailsFit(const std::vector<std::string>& conditions, size_t next, const std::vector<std::string>& details,
    Captures& captures)
{
    if (next == conditions.size())
        return true;
    for (const auto& detail : details) {
        Captures tried = captures;
        if (Fits(conditions[next], SingleBlanks(detail), tried) && DetailsFit(conditions, next + 1, details, tried)) {
            captures = std::move(tried);
            return true;
        }
    }
    return false;
}

// A gap with a noun after it, "{2 элемент|элемента|элементов}": the number it stood for and the noun in the form
// that goes with it ("3 элемента"); a text that is not a number keeps the last form. Nothing when `inside` (the
// text between the braces) is not of that shape or its gap stood for nothing.
std::optional<std::string> CountedGap(const std::string& inside, const Captures& captures)
{
    const size_t blank = inside.find(' ');
    if (blank == std::string::npos || blank == 0 || blank > 2
        || inside.substr(0, blank).find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const auto found = captures.find(std::stoi(inside.substr(0, blank)));
    const size_t firstBar = inside.find('|', blank);
    const size_t secondBar = firstBar == std::string::npos ? firstBar : inside.find('|', firstBar + 1);
    if (found == captures.end() || secondBar == std::string::npos)
        return std::nullopt;
    const std::string one = inside.substr(blank + 1, firstBar - blank - 1);
    const std::string few = inside.substr(firstBar + 1, secondBar - firstBar - 1);
    const std::string many = inside.substr(secondBar + 1);
    const std::string& number = found->second;
    if (number.empty() || number.size() > 18 || number.find_first_not_of("0123456789") != std::string::npos)
        return number + " " + many;
    return CountedNoun(std::stoull(number), {one.c_str(), few.c_str(), many.c_str()});
}

std::string FillGaps(const std::string& explanation, const Captures& captures)
{
    std::string result;
    for (size_t at = 0; at < explanation.size();) {
        if (explanation[at] == '{') {
            const size_t close = explanation.find('}', at);
            if (close != std::string::npos) {
                if (auto counted = CountedGap(explanation.substr(at + 1, close - at - 1), captures)) {
                    result += *counted;
                    at = close + 1;
                    continue;
                }
                const std::string digits = explanation.substr(at + 1, close - at - 1);
                if (!digits.empty() && digits.size() < 3
                    && digits.find_first_not_of("0123456789") == std::string::npos) {
                    const auto found = captures.find(std::stoi(digits));
                    if (found != captures.end()) {
                        result += found->second;
                        at = close + 1;
                        continue;
                    }
                }
            }
        }
        result += explanation[at++];
    }
    return result;
}

} // namespace

ErrorExplanations ErrorExplanations::Parse(std::string_view tableText)
{
    ErrorExplanations table;
    size_t start = 0;
    while (start < tableText.size()) {
        size_t end = tableText.find('\n', start);
        if (end == std::string_view::npos)
            end = tableText.size();
        const std::string line = Trimmed(tableText.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t arrow = line.find(kArrow);
        if (arrow == std::string::npos)
            continue;
        std::string message = line.substr(0, arrow);
        std::vector<std::string> details;
        for (size_t bar = message.rfind(kDetailBar); bar != std::string::npos; bar = message.rfind(kDetailBar)) {
            details.insert(details.begin(), SingleBlanks(message.substr(bar + sizeof kDetailBar - 1)));
            message.erase(bar);
        }
        Entry entry{SingleBlanks(message), std::move(details), Trimmed(line.substr(arrow + sizeof kArrow - 1))};
        if (!entry.message.empty() && !entry.explanation.empty())
            table.entries_.push_back(std::move(entry));
    }
    return table;
}

std::optional<std::string> ErrorExplanations::Explain(const JavacDiagnostic& diagnostic) const
{
    const std::string message = SingleBlanks(diagnostic.message);
    for (const auto& entry : entries_) {
        Captures captures;
        if (!Fits(entry.message, message, captures))
            continue;
        if (DetailsFit(entry.details, 0, diagnostic.details, captures))
            return FillGaps(entry.explanation, captures);
    }
    return std::nullopt;
}

std::string ErrorMessageLine(const JavacDiagnostic& diagnostic, const ErrorExplanations& explanations)
{
    const auto explanation = explanations.Explain(diagnostic);
    return "Строка " + std::to_string(diagnostic.line) + ": " + (explanation ? *explanation : diagnostic.message);
}

} // namespace tolvik
