// javac's errors read back and explained in Russian, on what javac 17 really writes for the broken programs of
// tests/data/javac_corpus (each names, in its first line, the line its first error is on); and the compile lines
// that copy javac's error stream for the editor while the terminal shows what it always showed.
#include "running/error_causes.h"
#include "running/error_explanations.h"
#include "running/javac_diagnostics.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::RunTool;
using testing::TempDir;
using testing::ToolOptions;

const std::filesystem::path kSourceRoot = std::filesystem::path(TOLVIK_SOURCE_DIR);
const char kJavac[] = "/usr/bin/javac";

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct CorpusCase {
    std::string file; // the name javac is given
    std::string source;
    int expectedLine = 0;
    std::string expectedCause; // for a program whose error javac names by a symptom: how its message line begins
    std::string javacOutput; // its error stream
};

// javac's error stream for one program of the corpus, compiled alone in a folder of its own as the compile script
// does. Kept under the build folder together with the program's text and javac's version, and used again while
// both are the same: ctest runs each test of this file in a process of its own, and four of them compiling the
// whole corpus each took most of a full test run. One process compiles an entry while the others wait for it.
std::string JavacOutputFor(const std::string& file, const std::string& source)
{
    static const std::string version = RunTool({kJavac, "-version"}, ToolOptions{"", "", true, false}).output;
    const std::filesystem::path cache = std::filesystem::path(TOLVIK_TEST_CACHE_DIR) / "javac_corpus";
    std::filesystem::create_directories(cache);
    const std::string key = version + '\0' + source + '\0';
    const std::filesystem::path kept = cache / (file + ".out");
    const int lock = ::open((cache / (file + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    EXPECT_GE(lock, 0) << std::strerror(errno);
    ::flock(lock, LOCK_EX);
    const std::string before = ReadAll(kept);
    std::string output;
    if (before.size() >= key.size() && before.compare(0, key.size(), key) == 0) {
        output = before.substr(key.size());
    } else {
        TempDir folder;
        std::ofstream(folder / file, std::ios::binary) << source;
        output = RunTool({kJavac, "-J-XX:TieredStopAtLevel=1", "-J-XX:-UsePerfData", "-encoding", "utf8", file},
            ToolOptions{folder.Path(), "", true, true})
                     .output;
        const std::filesystem::path fresh = cache / (file + ".new");
        std::ofstream(fresh, std::ios::binary) << key << output;
        std::filesystem::rename(fresh, kept);
    }
    ::close(lock);
    return output;
}

// Every program of the corpus with javac's errors for it.
const std::vector<CorpusCase>& Corpus()
{
    static const std::vector<CorpusCase> corpus = [] {
        std::vector<CorpusCase> cases;
        for (const auto& entry : std::filesystem::directory_iterator(kSourceRoot / "tests/data/javac_corpus")) {
            CorpusCase c;
            c.file = entry.path().filename().string();
            c.source = ReadAll(entry.path());
            c.expectedLine = std::stoi(c.source.substr(c.source.find(':') + 1));
            const std::string causeMark = "\n// expect-cause: ";
            const size_t cause = c.source.find(causeMark);
            if (cause != std::string::npos) {
                const size_t start = cause + causeMark.size();
                c.expectedCause = c.source.substr(start, c.source.find('\n', start) - start);
            }
            c.javacOutput = JavacOutputFor(c.file, c.source);
            cases.push_back(std::move(c));
        }
        std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
        return cases;
    }();
    return corpus;
}

ErrorExplanations ShippedTable()
{
    return ErrorExplanations::Parse(ReadAll(kSourceRoot / "data/javac_errors.txt"));
}

std::string SourceLine(const std::string& source, int line)
{
    std::istringstream in(source);
    std::string text;
    for (int i = 0; i < line && std::getline(in, text); ++i) { }
    return text;
}

TEST(JavacDiagnostics, EveryErrorOfTheCorpusIsReadWithItsPlace)
{
    ASSERT_GE(Corpus().size(), 30u);
    for (const auto& c : Corpus()) {
        SCOPED_TRACE(c.file + "\n" + c.javacOutput);
        const auto diagnostics = ParseJavacOutput(c.javacOutput);
        ASSERT_FALSE(diagnostics.empty());
        // javac's own total agrees with the errors read.
        const size_t total = c.javacOutput.rfind('\n', c.javacOutput.size() - 2);
        EXPECT_EQ(std::to_string(diagnostics.size()) + (diagnostics.size() == 1 ? " error" : " errors"),
            c.javacOutput.substr(total + 1, c.javacOutput.size() - total - 2));
        EXPECT_EQ(diagnostics.front().line, c.expectedLine);
        for (const auto& diagnostic : diagnostics) {
            EXPECT_TRUE(diagnostic.isError);
            EXPECT_EQ(diagnostic.file, c.file);
            EXPECT_FALSE(diagnostic.message.empty());
            // The caret stands inside the source line (or just after it), which javac echoed above it.
            if (diagnostic.column >= 0) {
                const std::string text = SourceLine(c.source, diagnostic.line);
                EXPECT_LE(ByteOffsetOfColumn(text, diagnostic.column), static_cast<int>(text.size()));
                EXPECT_NE(c.javacOutput.find("\n" + text + "\n"), std::string::npos) << text;
            }
        }
    }
}

// The column, counted by javac in UTF-16 units with tabs as one, lands on the very word javac names.
TEST(JavacDiagnostics, ColumnLandsOnTheNamedWord)
{
    const std::map<std::string, std::string> named = {{"CyrillicName.java", "числo"}, {"UnknownClass.java", "Scaner"},
        {"UnknownVariable.java", "summ"}, {"TabsBeforeError.java", "- 1"}, {"FinalVariable.java", "limit"}};
    int checked = 0;
    for (const auto& c : Corpus()) {
        const auto word = named.find(c.file);
        if (word == named.end())
            continue;
        SCOPED_TRACE(c.file);
        const auto first = ParseJavacOutput(c.javacOutput).front();
        const std::string text = SourceLine(c.source, first.line);
        EXPECT_EQ(text.substr(ByteOffsetOfColumn(text, first.column), word->second.size()), word->second);
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(named.size()));
}

TEST(JavacDiagnostics, ByteOffsetOfColumn)
{
    const struct {
        const char* line;
        int column;
        int offset;
    } cases[] = {
        {"int x", 4, 4}, {"\tint", 1, 1}, // a tab is one column for javac
        {"имя = 1", 4, 7}, // Cyrillic: two bytes, one unit
        {"\xF0\x9F\x98\x80x", 2, 4}, // outside the BMP: four bytes, two units
        {"ab", 9, 2}, // beyond the end: the line's length
        {"\xFFz", 1, 1}, // an invalid byte counts as one
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteOffsetOfColumn(c.line, c.column), c.offset) << c.line;
}

TEST(JavacDiagnostics, PlacelessMessagesWarningsAndNotes)
{
    const auto diagnostics = ParseJavacOutput("error: file not found: Nope.java\n"
                                              "Usage: javac <options> <source files>\n"
                                              "warning: [options] bootstrap class path not set\n"
                                              "Note: Main.java uses unchecked or unsafe operations.\n"
                                              "1 error\n1 warning\n");
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0].line, 0);
    EXPECT_EQ(diagnostics[0].message, "file not found: Nope.java");
    EXPECT_FALSE(diagnostics[1].isError);
    // A folder name holding ": error: " does not cut the file name short.
    const auto odd = ParseJavacOutput("a: error: b/X.java:3: error: ';' expected\n    x\n     ^\n");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].file, "a: error: b/X.java");
    EXPECT_EQ(odd[0].line, 3);
    EXPECT_EQ(odd[0].column, 5);
}

// The words in Latin letters that an explanation writes outside «…», where it quotes code. Java's own keywords are
// code too and may stand bare ("нужно слово new"); anything else in Latin letters is English left in the Russian.
std::vector<std::string> EnglishWordsOutsideQuotes(const std::string& text)
{
    static const std::set<std::string> keywords = {"abstract", "boolean", "break", "case", "catch", "char", "class",
        "continue", "default", "do", "double", "else", "extends", "final", "finally", "for", "if", "import", "int",
        "long", "new", "private", "public", "return", "static", "switch", "throws", "try", "void", "while"};
    const std::string open = "«";
    const std::string close = "»";
    std::vector<std::string> words;
    int depth = 0;
    std::string word;
    for (size_t at = 0; at <= text.size(); ++at) {
        const bool latin = at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
        if (latin && depth == 0) {
            word += text[at];
            continue;
        }
        if (!word.empty() && keywords.count(word) == 0)
            words.push_back(word);
        word.clear();
        if (text.compare(at, open.size(), open) == 0)
            ++depth;
        else if (text.compare(at, close.size(), close) == 0 && depth > 0)
            --depth;
    }
    return words;
}

TEST(ErrorExplanations, EnglishWordsOutsideQuotes)
{
    const struct {
        const char* text;
        std::vector<std::string> english;
    } cases[] = {
        {"Переменная «summ» не найдена.", {}},
        {"Типы не совпадают: unexpected return value.", {"unexpected", "value"}},
        {"Объект создаётся словом «new»: нужно слово new.", {}},
        {"Пишите «Integer» вместо «int», а не Integer.", {"Integer"}},
        {"Кавычки «\"» и «'a'» закрыты, а «a» вложено: ««x» y» z.", {"z"}},
        {"Знак «», потом value", {"value"}},
        {"Незакрытая «кавычка code", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnglishWordsOutsideQuotes(c.text), c.english) << c.text;
    }
}

// Every first error of the corpus gets a Russian explanation from the shipped table, at its line, with the names
// javac gives filled in and no English words beside the code it quotes.
TEST(ErrorExplanations, ShippedTableExplainsEveryFirstErrorOfTheCorpus)
{
    const ErrorExplanations table = ShippedTable();
    const std::map<std::string, std::string> told = {
        {"UnknownVariable.java", "Строка 5: Переменная «summ» не найдена."},
        {"UnknownMethod.java", "Строка 4: Метод «prinln» не найден."},
        {"UnknownClass.java", "Строка 6: Класс «Scaner» не найден."},
        {"CyrillicName.java", "Строка 5: Переменная «числo» не найдена."},
        {"MissingSemicolon.java", "Строка 7: Здесь не хватает точки с запятой «;»."},
        {"LossyConversion.java", "Строка 5: Значение типа «double» нельзя просто положить в переменную типа «int»"},
        {"WrongFileName.java", "Строка 2: Открытый класс «Program» должен лежать в файле «Program.java»."},
        {"NotInitialized.java", "Строка 5: Переменная «count» используется, но ей ещё не дали значение."},
        {"BadOperandTypes.java", "Строка 5: Знак «&&» не работает с такими значениями."},
        {"CannotDereference.java", "Строка 5: У значения типа «int» нет методов и полей"},
        {"NonStaticMethod.java", "Строка 8: Метод «greet» нельзя вызвать из метода со словом «static»"},
        {"ClassExpected.java", "Строка 7: Эта строка стоит вне класса."},
        {"UnclosedComment.java", "Строка 4: Комментарий «/*» не закрыт."},
        {"PackageTypo.java", "Строка 4: Компилятор не знает имени «Sytem» перед точкой"},
        {"SleepWithoutTry.java", "Строка 5: Ожидание «Thread.sleep» может быть прервано"},
        {"FileReaderWithoutTry.java", "Строка 7: Файла может не оказаться"},
        {"NonBreakingSpace.java", "Строка 5: В строке стоит неразрывный пробел"},
        {"TypographicQuotes.java", "Строка 4: Здесь стоит типографская кавычка “."},
        {"GuillemetQuotes.java", "Строка 4: Здесь стоит типографская открывающая кавычка-ёлочка."},
        {"ScannerWithoutArgument.java", "Строка 6: Объекту «Scanner» надо сказать, откуда читать"},
        {"DeclarationNotAllowed.java", "Строка 6: Объявлять переменную здесь нельзя"},
        {"DuplicateCase.java", "Строка 9: Такой «case» в этом «switch» уже есть."},
        {"ArrayWithoutSize.java", "Строка 4: Не указан размер массива."},
        {"AssignmentToExpression.java", "Строка 6: Слева от «=»"},
        {"PrivateField.java", "Строка 5: «count» объявлено в классе «Counter» как «private»"},
        {"NextIntWithoutBrackets.java",
            "Строка 7: У «sc» (это «Scanner») нет поля «nextInt». Скорее всего, «nextInt» — "
            "это метод, и ему нужны скобки: «sc.nextInt()»."},
        {"StringLengthWithoutBrackets.java", "Строка 5: У «word» (это «String») нет поля «length»."},
        {"ArrayLengthWithBrackets.java", "Строка 5: У массива длина пишется без скобок: «a.length»."},
        {"ScannerWithoutNew.java", "Строка 6: Объект создаётся словом «new», а его здесь нет: нужно слово new"},
        {"ReturnValueInVoid.java", "Строка 4: Метод объявлен как «void» и ничего не возвращает"},
        {"MissingReturnValue.java", "Строка 5: Здесь «return» без значения"},
        {"StringToChar.java", "Строка 4: Строку в двойных кавычках нельзя положить в переменную типа «char»."},
        {"IntToString.java", "Строка 5: Значение типа «int» нельзя просто положить туда, где нужна строка «String»."},
        {"ConstructorArguments.java", "Строка 4: Объект «Point» создаётся не с теми значениями"},
        {"PrimitiveTypeArgument.java", "Строка 6: В угловых скобках нужен класс, а не простой тип «int»."},
    };
    for (const auto& c : Corpus()) {
        SCOPED_TRACE(c.file + "\n" + c.javacOutput);
        const auto first = ParseJavacOutput(c.javacOutput).front();
        const auto explanation = table.Explain(first);
        ASSERT_TRUE(explanation.has_value());
        // What happened, then what to do: two sentences, and no gap left unfilled.
        EXPECT_NE(explanation->find(". "), std::string::npos) << *explanation;
        for (size_t gap = explanation->find('{'); gap != std::string::npos; gap = explanation->find('{', gap + 1)) {
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>((*explanation + " ")[gap + 1]))) << *explanation;
        }
        // Russian, with code only in «…»: no English of javac's left in it.
        EXPECT_NE(explanation->find("е"), std::string::npos) << *explanation;
        EXPECT_EQ(EnglishWordsOutsideQuotes(*explanation), std::vector<std::string>()) << *explanation;
        const auto expected = told.find(c.file);
        if (expected != told.end()) {
            EXPECT_EQ(ErrorMessageLine(first, table).rfind(expected->second, 0), 0u) << ErrorMessageLine(first, table);
        }
    }
}

// The programs whose first error javac reports by a symptom (a capital "If" read as a call, two strings without a
// "+", a "}" missing above a method): the message line names the real cause first, in at least 8 of 10. The other
// programs of the corpus get a cause or a closer name only where one is right, else the table's explanation alone.
TEST(ErrorExplanations, MessageLineNamesTheRealCauseFirst)
{
    const ErrorExplanations table = ShippedTable();
    const std::vector<std::string> standardNames = NamesIn(ReadAll(kSourceRoot / "data/class_key/key_java.ini"));
    const std::map<std::string, std::string> othersCause = {
        {"ArrayLengthWithBrackets.java", "у массива length пишется без скобок"},
        {"AssignmentInCondition.java", "в условии сравнивают знаком =="},
        {"ElseWithoutIf.java", "после «if (...)» в строке 5 стоит лишняя «;»"},
        {"EndOfFile.java", "не хватает «}» для «{» в строке 2"},
        {"LowercaseString.java", "«string» пишется с большой буквы: String"},
        {"MethodInsideMethod.java", "выше не хватает «}»"},
        {"MethodUnknownOnObject.java", "«nextint» — возможно, «nextInt»?"},
        {"MissingBrace.java", "после заголовка метода нужна «{»"},
        {"NextIntWithoutBrackets.java", "допишите скобки: nextInt()"},
        {"PackageTypo.java", "«Sytem» — возможно, «System»?"},
        {"ScannerWithoutNew.java", "нужно слово new"},
        {"SeveralErrors.java", "Возможно, вы имели в виду «total»?"},
        {"UnclosedCharLiteral.java", "строка берётся в двойные кавычки: \"да\""},
        {"UnknownClass.java", "Возможно, вы имели в виду «Scanner»?"},
        {"UnknownMethod.java", "«prinln» — возможно, «println»?"},
        {"UnknownVariable.java", "Возможно, вы имели в виду «sum»?"},
    };
    int programs = 0;
    int named = 0;
    for (const auto& c : Corpus()) {
        const auto first = ParseJavacOutput(c.javacOutput).front();
        const std::string line = ExplainedErrorLine(first, table, c.source, standardNames);
        const std::string place = "Строка " + std::to_string(first.line) + ": ";
        if (c.expectedCause.empty()) {
            const auto cause = othersCause.find(c.file);
            if (cause == othersCause.end())
                EXPECT_EQ(line, ErrorMessageLine(first, table)) << c.file;
            else
                EXPECT_EQ(line.rfind(place + cause->second, 0), 0u) << c.file << ": " << line;
            continue;
        }
        ++programs;
        const bool right = line.rfind(place + c.expectedCause, 0) == 0;
        named += right ? 1 : 0;
        if (!right)
            std::printf("  %-32s %s\n  %-32s expected: %s\n", c.file.c_str(), line.c_str(), "",
                (place + c.expectedCause).c_str());
    }
    std::printf("real cause named first: %d of %d programs (%.0f %%)\n", named, programs, 100.0 * named / programs);
    EXPECT_GE(programs, 20);
    EXPECT_GE(10 * named, 8 * programs);
}

TEST(ErrorExplanations, TableEntries)
{
    const ErrorExplanations table = ErrorExplanations::Parse("# a comment => not an entry\n"
                                                             "\n"
                                                             "no arrow here\n"
                                                             "cannot find symbol | symbol: variable {1} => var {1}\n"
                                                             "cannot find symbol => some name\n"
                                                             "class {1} is public, in {1}.java => {1} twice\r\n"
                                                             "'{1}' expected   =>   missing {1}, {2} stays\n");
    EXPECT_EQ(table.Size(), 4u);
    const auto explain = [&](const std::string& message, std::vector<std::string> details = {}) {
        JavacDiagnostic diagnostic;
        diagnostic.line = 3;
        diagnostic.message = message;
        diagnostic.details = std::move(details);
        return ErrorMessageLine(diagnostic, table);
    };
    // Runs of blanks count as one; the detail line decides between entries.
    EXPECT_EQ(explain("cannot find symbol", {"symbol:   variable x", "location: class A"}), "Строка 3: var x");
    EXPECT_EQ(explain("cannot find symbol", {"symbol:   class X"}), "Строка 3: some name");
    // A gap used twice must take the same text twice.
    EXPECT_EQ(explain("class A is public, in A.java"), "Строка 3: A twice");
    EXPECT_EQ(explain("class A is public, in B.java"), "Строка 3: class A is public, in B.java");
    EXPECT_EQ(explain("')' expected"), "Строка 3: missing ), {2} stays");
    // Unknown to the table: as javac wrote it.
    EXPECT_EQ(explain("modifier private not allowed here"), "Строка 3: modifier private not allowed here");
    EXPECT_EQ(ErrorMessageLine(JavacDiagnostic{"A.java", 1, 0, true, "x", {}}, ErrorExplanations()), "Строка 1: x");
}

// A gap with a noun after it gives the number and the noun in the form that goes with it; a text that is not a
// number keeps the last form, and a gap that stood for nothing stays as written.
TEST(ErrorExplanations, CountedGaps)
{
    const ErrorExplanations table = ErrorExplanations::Parse(
        "length {1} => в массиве {1 элемент|элемента|элементов}, {2 строка|строки|строк}\n");
    const auto explain = [&](const std::string& message) {
        return ErrorMessageLine(JavacDiagnostic{"A.java", 2, 0, true, message, {}}, table);
    };
    const struct {
        const char* number;
        const char* said;
    } cases[] = {{"1", "1 элемент"}, {"2", "2 элемента"}, {"5", "5 элементов"}, {"11", "11 элементов"},
        {"12", "12 элементов"}, {"21", "21 элемент"}, {"22", "22 элемента"}, {"25", "25 элементов"},
        {"111", "111 элементов"}, {"n", "n элементов"}, {"99999999999999999999", "99999999999999999999 элементов"}};
    for (const auto& c : cases) {
        EXPECT_EQ(explain(std::string("length ") + c.number),
            std::string("Строка 2: в массиве ") + c.said + ", {2 строка|строки|строк}");
    }
}

// Several detail conditions must all be there, on any of javac's detail lines, and a gap used in two of them
// takes the same text in both.
TEST(ErrorExplanations, SeveralDetailConditions)
{
    const ErrorExplanations table = ErrorExplanations::Parse(
        "cannot find symbol | symbol: variable {1} | location: variable {2} of type {3} => {1}() of {2}: {3}\n"
        "same | found: {1} | required: {1} => both {1}\n"
        "cannot find symbol | symbol: variable {1} => plain {1}\n");
    const struct {
        const char* message;
        std::vector<std::string> details;
        const char* told;
    } cases[] = {
        {"cannot find symbol", {"symbol:   variable nextInt", "location: variable sc of type Scanner"},
            "nextInt() of sc: Scanner"},
        // The order of javac's lines does not matter.
        {"cannot find symbol", {"location: variable s of type String", "symbol: variable length"},
            "length() of s: String"},
        // One condition missing: the next entry.
        {"cannot find symbol", {"symbol: variable x", "location: class A"}, "plain x"},
        {"same", {"required: int", "found:    int"}, "both int"},
        {"same", {"found: int", "required: String"}, "same"},
        {"same", {"found: int"}, "same"},
    };
    for (const auto& c : cases) {
        JavacDiagnostic diagnostic;
        diagnostic.line = 2;
        diagnostic.message = c.message;
        diagnostic.details = c.details;
        EXPECT_EQ(ErrorMessageLine(diagnostic, table), std::string("Строка 2: ") + c.told);
    }
}

TEST(CompileCapture, FolderAndFileNames)
{
    EXPECT_EQ(CaptureFolderFor("/run/user/1000", "/home/u"), "/run/user/1000/tolvik-mini/");
    EXPECT_EQ(CaptureFolderFor("/run/user/1000/", "/home/u"), "/run/user/1000/tolvik-mini/");
    EXPECT_EQ(CaptureFolderFor(nullptr, "/home/u"), "/home/u/.cache/tolvik-mini/");
    EXPECT_EQ(CaptureFolderFor("relative", "/home/u"), "/home/u/.cache/tolvik-mini/");
    EXPECT_EQ(CaptureFolderFor(nullptr, nullptr), "");
    EXPECT_EQ(CaptureFolderFor("/run/a\nb", nullptr), ""); // could not stand in a script line
    EXPECT_EQ(CaptureFileIn("/run/user/1000/tolvik-mini/", 4242), "/run/user/1000/tolvik-mini/javac-4242.txt");

    CompileCapture capture;
    EXPECT_TRUE(ParseCompileCapture(std::string("tolvik-javac\0/w\0A.java\0text", 27), capture));
    EXPECT_EQ(capture.folder, "/w");
    EXPECT_EQ(capture.source, "A.java");
    EXPECT_EQ(capture.javacText, "text");
    EXPECT_FALSE(ParseCompileCapture("A.java:1: error: x\n", capture));
    EXPECT_FALSE(ParseCompileCapture(std::string("tolvik-javac\0/w", 15), capture));
}

// The lines run by bash with the real javac: the terminal shows exactly what javac alone shows, the status is
// javac's, and the capture holds the header and javac's error stream; a capture that cannot be written changes
// nothing the pupil sees.
TEST(CompileCapture, LinesCopyJavacsErrorsWithoutChangingTheTerminal)
{
    TempDir work;
    TempDir captures;
    const std::string broken = "public class A {\n    void f() { int x = 5 }\n}\n";
    const struct {
        const char* name;
        std::string source;
        std::string captureFile;
        int status;
    } cases[] = {
        {"broken", broken, captures / "javac-1.txt", 1},
        {"compiles", "public class A {}\n", captures / "javac-1.txt", 0},
        {"folder gone", broken, captures / "missing/javac-1.txt", 1},
        {"no capture", broken, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        work.Write("Мои задачи/A.java", c.source);
        const std::string folder = work / "Мои задачи";
        const auto alone = RunTool({kJavac, "-encoding", "utf8", "A.java"}, ToolOptions{folder, "", true, true});
        std::string script;
        for (const auto& line :
            CompileCommandLines(std::string(kJavac) + " -encoding utf8 A.java", "A.java", c.captureFile))
            script += line + "\n";
        script += "echo \"status $javac_status\"\n";
        std::filesystem::remove(c.captureFile.empty() ? folder + "/none" : c.captureFile);
        const auto captured = RunTool({"bash", "-c", script}, ToolOptions{folder, "", true, true});
        EXPECT_EQ(captured.output, alone.output + "status " + std::to_string(c.status) + "\n");
        EXPECT_EQ(alone.status, c.status);
        if (c.captureFile.empty() || c.captureFile.find("missing") != std::string::npos) {
            EXPECT_FALSE(std::filesystem::exists(c.captureFile));
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(c.captureFile + ".part"));
        CompileCapture capture;
        ASSERT_TRUE(ParseCompileCapture(ReadAll(c.captureFile), capture));
        EXPECT_EQ(capture.folder, folder);
        EXPECT_EQ(capture.source, "A.java");
        EXPECT_EQ(capture.javacText, alone.output);
    }
}

} // namespace
} // namespace tolvik
