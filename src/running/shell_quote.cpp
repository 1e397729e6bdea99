// Words for generated bash scripts: left bare only when bash reads them back unchanged.
#include "running/shell_quote.h"

namespace tolvik {

namespace {

bool IsPlainShellByte(unsigned char c)
{
    if (c >= 0x80) // part of a UTF-8 letter; bash gives these bytes no meaning of their own
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '_':
    case '.':
    case '/':
    case '-':
    case '+':
    case ',':
    case ':':
    case '@':
    case '=':
    case '%':
        return true;
    default:
        return false;
    }
}

} // namespace

std::string ShellQuote(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing escapes inside single quotes, so a quote has to close the stretch, come escaped, and reopen it.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::string ShellWord(const std::string& word)
{
    if (word.empty())
        return ShellQuote(word);
    for (const char c : word) {
        if (!IsPlainShellByte(static_cast<unsigned char>(c)))
            return ShellQuote(word);
    }
    return word;
}

std::string QuotedFolder(const std::string& folder)
{
    if (folder.find_first_of("$`\"\\") != std::string::npos)
        return ShellQuote(folder);
    return "\"" + folder + "\"";
}

} // namespace tolvik
