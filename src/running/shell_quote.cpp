// Words for generated bash scripts: left bare only when bash reads them back unchanged; names for the JDK tools.
#include "running/shell_quote.h"

#include "foundation/command_error.h"

namespace tolvik {

namespace {

bool IsPlainShellByte(unsigned char c)
{
    // Bytes from 0x80 up are left bare, so a Cyrillic file name in UTF-8 stays readable in the
    // script.
    if (c >= 0x80) // part of a UTF-8 letter; bash gives these bytes no meaning of their own
        return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Only these punctuation bytes stay bare; any other, including blanks, quotes, $, ~, * and ;,
    // makes ShellWord quote the whole word.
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
    // Example: it's becomes 'it'\''s', which bash reads back as it's.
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
    // An empty word must be quoted as ''; bare, it would vanish from the command line.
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

std::string NonOptionPath(const std::string& path)
{
    // A leading - would be read as an option and a leading @ as an argument file. Example: -x.java
    // becomes ./-x.java, while an empty path stays empty.
    if (!path.empty() && (path.front() == '-' || path.front() == '@'))
        return "./" + path;
    return path;
}

bool HasControlCharacter(const std::string& name)
{
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Only C0 controls and DEL count. Bytes from 0x80 up, such as UTF-8 letters, pass.
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

std::string VisibleName(const std::string& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Line ends and tabs get their usual escapes; other controls get \x and two upper-case hex
        // digits. Example: byte 0x1B gives \x1B.
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            shown += c;
    }
    return shown;
}

void RefuseControlCharacters(const std::string& what, const std::string& name, const std::string& remedy)
{
    if (HasControlCharacter(name)) {
        throw CommandError(
            what + " «" + VisibleName(name) + "» содержит перевод строки или другой управляющий символ. " + remedy);
    }
}

void RefuseUnusableClassName(const std::string& className)
{
    const char* const remedy
        = "Переименуйте файл .java так, чтобы имя класса начиналось с буквы, и проверьте строку package.";
    // java would take a leading - as one of its own options and a leading @ as an argument file.
    // An empty class name passes both checks.
    if (!className.empty() && (className.front() == '-' || className.front() == '@')) {
        const std::string reading = className.front() == '-' ? "за свой параметр" : "за имя файла с параметрами";
        throw CommandError("Имя класса «" + VisibleName(className) + "» начинается с «" + className.front()
            + "», и java приняла бы его " + reading + ". " + remedy);
    }
    RefuseControlCharacters("Имя класса", className, std::string("В именах классов Java их не бывает. ") + remedy);
}

} // namespace tolvik
