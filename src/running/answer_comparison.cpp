// Comparing a program's answer with the expected one.
#include "running/answer_comparison.h"

#include "foundation/utf8_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace tolvik {
namespace {

bool IsBlank(char c)
{
    // These are the blanks that separate words and are stripped from line ends; '\n' is not among
    // them because the line split has already consumed it.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The lines of `text` with the blanks at their ends removed, and without the empty lines at the end.
std::vector<std::string_view> SignificantLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The `<=` makes a text ending in '\n' yield one last empty line, and an empty text one empty
    // line; both fall to the trailing-empty cleanup. Example: "5\r\n\n" gives "5", "", "" and then
    // just "5".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && IsBlank(line.back()))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    // Empty lines inside the answer are kept, so a blank line in the middle still has to match.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    // Runs of blanks of any length separate words, and blanks at either end give no empty word: "
    // 1\t 2 " yields "1" and "2".
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The number a whole word stands for, with a decimal comma read as a point. Read without the C library's locale,
// which the window sets to the desktop's (a Russian one would refuse "2.5").
bool ReadNumber(std::string_view word, double& value)
{
    std::string text(word);
    // A comma becomes a point only in a word with no point and exactly one comma, so "1,50" reads
    // as 1.5, while "1,000.5" and "1,2,3" stop early in from_chars and are refused.
    if (text.find('.') == std::string::npos) {
        const size_t comma = text.find(',');
        if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos)
            text[comma] = '.';
    }
    // from_chars takes no leading '+', so it is dropped here and "+2.5" reads as 2.5.
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    if (text.empty() || text.size() > 400)
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole word must be consumed, and a NaN result counts as no number.
    return error == std::errc() && stop == end && !std::isnan(value);
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark)
        text.remove_prefix(kMark.size());
    return text;
}

// A word with one decimal comma between digits ("1,50"), as a Russian locale prints a fraction.
bool HasDecimalComma(std::string_view word)
{
    const size_t comma = word.find(',');
    // The comma may be neither first nor last and must be the only one; with a digit on both sides
    // and a readable value, "1,50" qualifies while "1," or "a,5" do not.
    if (comma == std::string_view::npos || comma == 0 || comma + 1 >= word.size()
        || word.find(',', comma + 1) != std::string_view::npos)
        return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    double value = 0;
    return digit(word[comma - 1]) && digit(word[comma + 1]) && ReadNumber(word, value);
}

// Whether, at some place of the two lines, the answer has a number with a point where the program printed it with
// a decimal comma.
bool DiffersByDecimalComma(std::string_view expected, std::string_view received)
{
    const auto expectedWords = Words(expected);
    const auto receivedWords = Words(received);
    for (size_t i = 0; i < std::min(expectedWords.size(), receivedWords.size()); ++i) {
        double value = 0;
        // Words are paired by position up to the shorter line; the expected word needs a point and
        // must read as a number, as with expected "2.50" against received "2,50".
        if (HasDecimalComma(receivedWords[i]) && expectedWords[i].find('.') != std::string_view::npos
            && ReadNumber(expectedWords[i], value))
            return true;
    }
    return false;
}

bool SameLine(std::string_view expected, std::string_view received, const ComparisonOptions& options)
{
    // Equal bytes settle it at once; numbers are read only when the options ask for tolerance.
    if (expected == received)
        return true;
    if (!options.numbersWithTolerance)
        return false;
    const auto expectedWords = Words(expected);
    const auto receivedWords = Words(received);
    // Lines with different word counts never match, even with tolerance.
    if (expectedWords.size() != receivedWords.size())
        return false;
    for (size_t i = 0; i < expectedWords.size(); ++i) {
        // Equal words pass without being read, so text such as "YES" may stand between numbers.
        if (expectedWords[i] == receivedWords[i])
            continue;
        double want = 0;
        double got = 0;
        if (!ReadNumber(expectedWords[i], want) || !ReadNumber(receivedWords[i], got))
            return false;
        const double difference = std::fabs(want - got);
        // Either bound accepts: with tolerance 1e-6, 1000000 against 1000000.5 differs by 0.5,
        // above the absolute bound but within 1e-6 × 1000000 = 1. The negated form makes a NaN
        // difference, as from inf minus inf, fail.
        if (!(difference <= options.tolerance || difference <= options.tolerance * std::fabs(want)))
            return false;
    }
    return true;
}

std::string Shown(const std::string& line)
{
    constexpr size_t kMostShown = 60;
    std::string valid = ToValidUtf8(line);
    // Cut at a character's start, counting characters rather than bytes.
    size_t characters = 0;
    for (size_t at = 0; at < valid.size(); ++at) {
        // A byte not of the form 10xxxxxx starts a character; the cut falls at the 61st start, so
        // 60 characters remain before the "…".
        if ((static_cast<unsigned char>(valid[at]) & 0xC0) != 0x80 && ++characters > kMostShown) {
            valid.erase(at);
            valid += "…";
            break;
        }
    }
    return "«" + valid + "»";
}

} // namespace

Comparison CompareAnswers(std::string_view expected, std::string_view received, const ComparisonOptions& options)
{
    // Both answers pass through the same steps, so CR LF against LF, trailing blanks and trailing
    // empty lines never make a difference.
    const auto want = SignificantLines(WithoutByteOrderMark(expected));
    const auto got = SignificantLines(WithoutByteOrderMark(received));
    Comparison result;
    const size_t lines = std::max(want.size(), got.size());
    for (size_t i = 0; i < lines; ++i) {
        const bool haveWant = i < want.size();
        const bool haveGot = i < got.size();
        if (haveWant && haveGot && SameLine(want[i], got[i], options))
            continue;
        result.same = false;
        result.line = static_cast<int>(i) + 1;
        result.expectedMissing = !haveWant;
        result.receivedMissing = !haveGot;
        if (haveWant)
            result.expected = std::string(want[i]);
        if (haveGot)
            result.received = std::string(got[i]);
        // The comma hint needs both lines present.
        result.decimalComma = haveWant && haveGot && DiffersByDecimalComma(want[i], got[i]);
        break;
    }
    // After an exact comparison fails, the texts are compared again with tolerance at the same
    // bound, only to learn whether the checkbox would accept them; that call has tolerance on, so
    // it recurses no further.
    if (!result.same && !options.numbersWithTolerance)
        result.sameWithTolerance = CompareAnswers(expected, received, {true, options.tolerance}).same;
    return result;
}

std::string DifferenceInWords(const Comparison& comparison)
{
    if (comparison.same)
        return {};
    // Each side's text is built first, then replaced by a phrase for a missing or empty line;
    // missing is checked first because a missing line also leaves the string empty.
    std::string expected = "ожидалось " + Shown(comparison.expected);
    if (comparison.expectedMissing)
        expected = "ожидался конец ответа";
    else if (comparison.expected.empty())
        expected = "ожидалась пустая строка";
    std::string received = "получено " + Shown(comparison.received);
    if (comparison.receivedMissing)
        received = "но ответ программы закончился";
    else if (comparison.received.empty())
        received = "получена пустая строка";
    std::string words = "Строка " + std::to_string(comparison.line) + ": " + expected + ", " + received;
    if (comparison.decimalComma)
        words += ". Программа напечатала дробное число с запятой, а в ответе оно с точкой: так печатают printf и "
                 "String.format при русских настройках. Чтобы печатать точку, передайте им Locale.US: "
                 "System.out.printf(Locale.US, \"%.2f%n\", x) (и import java.util.Locale;)";
    // With a decimal comma, the tolerance hint is worded as an alternative to the Locale.US
    // advice.
    if (comparison.sameWithTolerance)
        words += comparison.decimalComma ? ". Или включите «Сравнивать числа с точностью»: с ней этот ответ верный"
                                         : ". С галочкой «Сравнивать числа с точностью» этот ответ был бы верным";
    // A closing point follows only a hint sentence, which has none of its own; the bare line
    // report ends without one.
    return words + (comparison.decimalComma || comparison.sameWithTolerance ? "." : "");
}

} // namespace tolvik
