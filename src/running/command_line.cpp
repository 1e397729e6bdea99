// Splitting a command line into words, as the process objects do with a command given as one string.
#include "running/command_line.h"

namespace tolvik {

namespace {

bool IsCommandSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> words;
    size_t i = 0;
    const size_t n = commandLine.size();
    while (i < n) {
        while (i < n && IsCommandSpace(commandLine[i]))
            ++i;
        if (i == n)
            break;
        const size_t start = i;
        char openQuote = 0;
        // An unclosed quote keeps its stretch open to the end of the line, white space included.
        for (; i < n; ++i) {
            const char c = commandLine[i];
            if (openQuote) {
                if (c == openQuote)
                    openQuote = 0;
            } else if (IsQuote(c)) {
                openQuote = c;
            } else if (IsCommandSpace(c)) {
                break;
            }
        }
        std::string word = commandLine.substr(start, i - start);
        // Two characters are needed: a lone quote is its own first and last character but encloses nothing.
        if (word.size() >= 2 && IsQuote(word.front()) && word.back() == word.front())
            word = word.substr(1, word.size() - 2);
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

} // namespace tolvik
