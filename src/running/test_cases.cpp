// Reading, adding and deleting the test pairs of a program.
#include "running/test_cases.h"

#include "foundation/command_error.h"
#include "foundation/natural_order.h"
#include "foundation/paths.h"
#include "foundation/safe_save.h"
#include "foundation/utf8_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

// Only ASCII '0' to '9' count, whatever the locale, so NumberOf accepts nothing but plain decimal
// names.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasControlCharacter(const std::string& text)
{
    // The cast to unsigned char lets UTF-8 bytes (0x80 and above) pass, so only C0 control bytes
    // and DEL mark a name.
    return std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The text must be strictly longer than the ending, so a file named just ".in" never becomes a
    // test with an empty name.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether `path` names something other than a folder; a link is not followed (nor waited on, like a FIFO would be).
bool IsFileEntry(const std::string& path)
{
    struct stat info;
    // A failed lstat, such as on an entry removed since readdir listed it, counts as "not a file".
    return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// The number a name stands for when it is all digits (and not absurdly long); -1 otherwise.
long long NumberOf(const std::string& name)
{
    // At most 15 digits keeps the value far below the long long limit, so stoll cannot throw;
    // "007" gives 7, while "1a" and "" give -1.
    if (name.empty() || name.size() > 15 || !std::all_of(name.begin(), name.end(), IsDigit))
        return -1;
    return std::stoll(name);
}

} // namespace

std::string TestFolderOf(const std::string& sourcePath)
{
    const std::string file = FileNamePart(sourcePath);
    const size_t dot = file.rfind('.');
    // A dot at position 0 is part of the name rather than an extension: ".x" gives ".x.tests",
    // while "a.b.java" gives "a.b.tests".
    const std::string stem = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    return sourcePath.substr(0, sourcePath.size() - file.size()) + stem + ".tests";
}

std::string PrintableTestName(const std::string& name)
{
    std::string shown;
    for (size_t at = 0; at < name.size();) {
        const size_t length = ValidSequenceLength(name, at);
        const unsigned char c = static_cast<unsigned char>(name[at]);
        // A length of 0 is taken as a byte that does not start a valid sequence, and it becomes
        // one "?". The control test looks only at the first byte of a sequence.
        if (length == 0 || c < 0x20 || c == 0x7f) {
            shown += '?';
            at += 1;
        } else {
            shown.append(name, at, length);
            at += length;
        }
    }
    return shown;
}

TestFolder ReadTestFolder(const std::string& folder)
{
    TestFolder result;
    // Trailing slashes are removed so that every path joined below with "/" has exactly one
    // separator.
    result.path = WithoutFinalSlashes(folder);
    const std::string shownFolder = PrintableTestName(result.path);
    DIR* dir = ::opendir(result.path.c_str());
    if (dir == nullptr) {
        // errno is saved at once, because the string building that follows may change it.
        const int error = errno;
        // A missing folder, or a file in its place, gets the "create it" advice; any other error,
        // such as EACCES, gets the permission message.
        if (error == ENOENT || error == ENOTDIR)
            result.error = "Папка тестов «" + shownFolder
                + "» не найдена. Создайте её рядом с программой и положите в неё пары файлов 1.in и 1.out, "
                  "2.in и 2.out … или впишите вход и ответ в поля нового теста и нажмите «Добавить тест»: папка будет "
                  "создана "
                  "сама.";
        else
            result.error = "Папку тестов «" + shownFolder + "» не удалось прочитать: " + std::strerror(error)
                + ". Проверьте права на папку (её должно быть можно открыть и прочитать).";
        return result;
    }
    std::vector<std::string> names;
    size_t badNames = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (!EndsWith(file, ".in"))
            continue;
        const std::string name = file.substr(0, file.size() - 3);
        // Skipped names are only counted, so that one note reports them all.
        if (HasControlCharacter(name)) {
            ++badNames;
            continue;
        }
        if (IsFileEntry(result.path + "/" + file))
            names.push_back(name);
    }
    ::closedir(dir);
    // Sorting comes before the cut, so the tests kept are the first ones in natural order.
    std::sort(names.begin(), names.end(), NaturalLess);
    // This is the count before the cut, so callers can tell that tests were left out.
    result.testsInFolder = names.size();
    if (badNames > 0)
        result.notes.push_back("Пропущено тестов с непечатаемыми знаками в имени: " + std::to_string(badNames)
            + ". Переименуйте их файлы, например в 11.in и 11.out.");
    if (names.size() > kMaxTestsPerCheck) {
        result.notes.push_back("В папке " + std::to_string(names.size()) + " тестов; проверяются первые "
            + std::to_string(kMaxTestsPerCheck) + ".");
        names.resize(kMaxTestsPerCheck);
    }
    for (const auto& name : names) {
        TestCase test;
        test.name = name;
        test.inputPath = result.path + "/" + name + ".in";
        test.answerPath = result.path + "/" + name + ".out";
        // lstat is used here as well, so a folder named NAME.out gives hasAnswer false, while a
        // link counts as an answer.
        test.hasAnswer = IsFileEntry(test.answerPath);
        result.tests.push_back(std::move(test));
    }
    return result;
}

std::string NextTestName(const std::vector<TestCase>& tests)
{
    long long greatest = 0;
    for (const auto& test : tests)
        greatest = std::max(greatest, NumberOf(test.name));
    return std::to_string(greatest + 1);
}

std::string AddTest(const std::string& folder, const std::string& input, const std::string& answer)
{
    const std::string path = WithoutFinalSlashes(folder);
    // EEXIST is accepted even when the path is a regular file; opendir then fails with ENOTDIR,
    // and the read's error is thrown.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        throw CommandError("Не удалось создать папку тестов «" + PrintableTestName(path) + "»: " + std::strerror(errno)
            + ". Проверьте, что в папку программы можно записывать.");
    // The folder is read again from disk, so the number reflects what is there now rather than a
    // list the caller held.
    const TestFolder existing = ReadTestFolder(path);
    if (!existing.error.empty())
        throw CommandError(existing.error);
    // A name whose files do not exist yet, even as an answer left without its input.
    long long number = std::stoll(NextTestName(existing.tests));
    // The loop also skips numbers that NextTestName could not see, such as a lone NAME.out or
    // tests beyond the kMaxTestsPerCheck cut.
    while (::access((path + "/" + std::to_string(number) + ".in").c_str(), F_OK) == 0
        || ::access((path + "/" + std::to_string(number) + ".out").c_str(), F_OK) == 0)
        ++number;
    const std::string name = std::to_string(number);
    // The answer first: a test whose input appears without its answer would be shown as "нет ответа".
    WriteFileSafely(path + "/" + name + ".out", answer);
    WriteFileSafely(path + "/" + name + ".in", input);
    return name;
}

void DeleteTest(const std::string& folder, const std::string& name)
{
    const std::string path = WithoutFinalSlashes(folder);
    // If the .in file cannot be deleted, the error is thrown before .out is tried, so the answer
    // is kept.
    for (const char* extension : {".in", ".out"}) {
        const std::string file = path + "/" + name + extension;
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            throw CommandError("Не удалось удалить файл теста «" + PrintableTestName(file)
                + "»: " + std::strerror(errno) + ". Проверьте права на папку тестов.");
    }
}

} // namespace tolvik
