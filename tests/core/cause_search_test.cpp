// The cause of a compile error found by trying small edits: the candidate edits, the search with its budget and the
// Russian sentence, against a checker that answers as javac answered these texts (each mended text below compiles
// with the real javac; every other text keeps javac's first error where it was).
#include "cause_finding/cause_search.h"
#include "cause_finding/cause_texts.h"
#include "running/source_tokens.h"

#include <gtest/gtest.h>
#include <map>

namespace tolvik {
namespace {

// A text's tokens without the blanks: two texts that differ only in layout are the same program to javac.
std::string TokensOf(const std::string& text)
{
    std::string joined;
    for (const auto& token : SignificantTokens(text))
        joined.append(token.text).push_back('\x1f');
    return joined;
}

// Answers from a table of texts javac was run on; any other text keeps the original error.
class TableChecker : public CompileChecker {
public:
    TableChecker(FirstError original)
        : original_(std::move(original))
    {
    }
    void Answers(const std::string& text, CheckAnswer parse, CheckAnswer attribute)
    {
        table_[TokensOf(text)] = {parse, attribute};
    }
    void Compiles(const std::string& text)
    {
        const CheckAnswer clean{CheckAnswer::State::Clean, {}};
        Answers(text, clean, clean);
    }
    CheckAnswer Check(const std::string& text, CheckMode mode) override
    {
        ++checks;
        if (onCheck)
            onCheck();
        if (table_.empty())
            return {CheckAnswer::State::Error, original_};
        const auto known = table_.find(TokensOf(text));
        if (known != table_.end())
            return mode == CheckMode::Parse ? known->second.first : known->second.second;
        return {CheckAnswer::State::Error, original_};
    }
    int checks = 0;
    std::function<void()> onCheck;

private:
    FirstError original_;
    std::map<std::string, std::pair<CheckAnswer, CheckAnswer>> table_;
};

CheckAnswer ErrorAt(int line, int column, const char* code)
{
    return {CheckAnswer::State::Error, {line, column, code}};
}

const std::vector<std::string> kStandardNames = {"System", "String", "Math", "max", "println"};

std::string Main(const std::string& body)
{
    return "public class Main {\n    public static void main(String[] args) {\n" + body + "    }\n}\n";
}

struct Found {
    std::optional<FoundCause> cause;
    std::string sentence;
    int checks = 0;
};

Found Search(const std::string& source, TableChecker& checker, const FirstError& error)
{
    CauseRequest request{source, error, 7, kStandardNames};
    Found found;
    found.cause = FindCause(
        request, checker, [] { return 0.0; }, [] { return 7L; });
    if (found.cause)
        found.sentence = CauseSentence(source, found.cause->edit);
    found.checks = checker.checks;
    return found;
}

TEST(CauseSearch, FindsTheEditAndSaysIt)
{
    const struct {
        std::string source;
        FirstError error; // javac's first error in it
        std::string mended; // the teacher's fix: javac compiles it
        std::string sentence;
    } cases[] = {
        {Main("        int sum ma = 0;\n        summa = summa + 1;\n"), {3, 15, "compiler.err.expected"},
            Main("        int summa = 0;\n        summa = summa + 1;\n"),
            "В имени не может быть пробела: «sum ma» → «summa»"},
        {Main("        int s = (3 + 4));\n"), {3, 23, "compiler.err.expected"}, Main("        int s = (3 + 4);\n"),
            "Лишняя «)» в конце строки 3"},
        {Main("        int x = 3;\n        int y = 2 x;\n"), {4, 17, "compiler.err.expected"},
            Main("        int x = 3;\n        int y = 2 * x;\n"), "Между «2» и «x» нужен знак: «2 * x»"},
        {Main("        int m = Math,max(3, 9);\n"), {3, 24, "compiler.err.expected"},
            Main("        int m = Math.max(3, 9);\n"), "Вместо «,» нужна точка: «Math.max»"},
        {Main("        int n = 5;\n        while n > 0 {\n            n--;\n        }\n"),
            {4, 13, "compiler.err.expected"},
            Main("        int n = 5;\n        while (n > 0) {\n            n--;\n        }\n"),
            "После «while» условие пишется в скобках: «while (n > 0)»"},
        {"public class Main {\n    public static void main(String[] args) {\n        int n = 4;\n"
         "        for (int i = 0; i < n; i++) {\n            n--;\n        }\n        twice(n);\n\n"
         "    static int twice(int v) {\n        return v * 2;\n    }\n}\n",
            {9, 4, "compiler.err.illegal.start.of.expr"},
            "public class Main {\n    public static void main(String[] args) {\n        int n = 4;\n"
            "        for (int i = 0; i < n; i++) {\n            n--;\n        }\n        twice(n);\n    }\n"
            "    static int twice(int v) {\n        return v * 2;\n    }\n}\n",
            "Выше не закрыт метод «main»: перед строкой 9 нужна «}»"},
        {Main("        int a = 5\n        int b = 7;\n"), {3, 17, "compiler.err.expected"},
            Main("        int a = 5;\n        int b = 7;\n"), "В конце строки 3 не хватает «;»"},
        {Main("        Sytem.out.println(1);\n"), {3, 13, "compiler.err.doesnt.exist"},
            Main("        System.out.println(1);\n"), "«Sytem» написано с ошибкой: нужно «System»"},
        {Main("        int a = 2;\n        If (a > 1) {\n        }\n"), {4, 18, "compiler.err.expected"},
            Main("        int a = 2;\n        if (a > 1) {\n        }\n"), "«If» пишется с маленькой буквы: «if»"},
        {Main("        int k = 1;\n        if (k = 5) {\n        }\n"), {4, 14, "compiler.err.prob.found.req"},
            Main("        int k = 1;\n        if (k == 5) {\n        }\n"),
            "Сравнивают знаком «==», а «=» присваивает: «k == 5»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        TableChecker checker(c.error);
        checker.Compiles(c.mended);
        const Found found = Search(c.source, checker, c.error);
        ASSERT_TRUE(found.cause.has_value());
        EXPECT_EQ(TokensOf(Applied(c.source, found.cause->edit)), TokensOf(c.mended));
        EXPECT_EQ(found.sentence, c.sentence);
        EXPECT_LE(found.checks, 60);
    }
}

// "int sum, ma = 0" parses as well as "int summa = 0" does; attribution tells them apart.
TEST(CauseSearch, ConfirmsASyntaxFixWithAttribution)
{
    const std::string source = Main("        int sum ma = 0;\n        summa = summa + 1;\n");
    const FirstError error{3, 15, "compiler.err.expected"};
    TableChecker checker(error);
    checker.Answers(Main("        int sum, ma = 0;\n        summa = summa + 1;\n"), {CheckAnswer::State::Clean, {}},
        ErrorAt(4, 8, "compiler.err.cant.resolve.location"));
    checker.Compiles(Main("        int summa = 0;\n        summa = summa + 1;\n"));
    const Found found = Search(source, checker, error);
    ASSERT_TRUE(found.cause.has_value());
    EXPECT_EQ(found.cause->edit.kind, EditKind::JoinNames);
}

// An edit after which javac stops one line further down has only moved the error.
TEST(CauseSearch, AnErrorMovedToTheNextLineDoesNotCount)
{
    const std::string source = Main("        int a = 5\n        int b = 7;\n");
    const FirstError error{3, 17, "compiler.err.expected"};
    TableChecker checker(error);
    checker.Answers(Main("        int a = 5;\n        int b = 7;\n"), ErrorAt(4, 12, "compiler.err.expected"),
        ErrorAt(4, 12, "compiler.err.expected"));
    EXPECT_FALSE(Search(source, checker, error).cause.has_value());
}

// Two mistakes in one "for" need two edits: no single one counts, and the table's explanation stands alone.
TEST(CauseSearch, NoSingleEditFallsBack)
{
    const std::string source = Main("        for (int i = 0, i < 3, i++) {\n        }\n");
    const FirstError error{3, 25, "compiler.err.expected"};
    TableChecker checker(error);
    const Found found = Search(source, checker, error);
    EXPECT_FALSE(found.cause.has_value());
    EXPECT_GT(found.checks, 10);
    EXPECT_LE(found.checks, 60);
}

TEST(CauseSearch, NoCompilerNoCause)
{
    const std::string source = Main("        int a = 5\n");
    TableChecker checker({3, 17, "compiler.err.expected"});
    struct Unavailable : CompileChecker {
        int checks = 0;
        CheckAnswer Check(const std::string&, CheckMode) override { return ++checks, CheckAnswer{}; }
    } unavailable;
    CauseRequest request{source, {3, 17, "compiler.err.expected"}, 1, {}};
    EXPECT_FALSE(FindCause(
        request, unavailable, [] { return 0.0; },
        [] {
            return 1L;
        }).has_value());
    EXPECT_EQ(unavailable.checks, 1);
}

// A file of 10,000 lines, or one huge line: the candidates stay few and the search stops at its budget, counted by
// the clock it is given.
TEST(CauseSearch, TheBudgetHoldsOnALargeFile)
{
    std::string large = "public class Main {\n    public static void main(String[] args) {\n";
    for (int line = 0; line < 10000; ++line)
        large += "        total = total + " + std::to_string(line) + " * (a + b) - c / d;\n";
    large += "        int x = 2 y z w;\n    }\n}\n";
    std::string hugeLine = "public class Main { int[] a = {";
    for (int value = 0; value < 100000; ++value)
        hugeLine += std::to_string(value) + " ";
    hugeLine += "}; }\n";
    const struct {
        const std::string& source;
        FirstError error;
    } cases[] = {{large, {10003, 18, "compiler.err.expected"}}, {hugeLine, {1, 40, "compiler.err.expected"}}};
    for (const auto& c : cases) {
        EXPECT_LE(CandidateEdits(c.source, c.error, kStandardNames).size(), 250u);
        // Each check takes 20 ms of the fake clock: 300 ms hold 15.
        double now = 0;
        TableChecker slow(c.error);
        slow.onCheck = [&] { now += 20; };
        CauseRequest request{c.source, c.error, 1, kStandardNames};
        EXPECT_FALSE(FindCause(
            request, slow, [&] { return now; },
            [] {
                return 1L;
            }).has_value());
        EXPECT_EQ(slow.checks, 15);
        // A clock standing still: 60 checks.
        TableChecker quick(c.error);
        EXPECT_FALSE(FindCause(
            request, quick, [] { return 0.0; },
            [] {
                return 1L;
            }).has_value());
        EXPECT_LE(quick.checks, 60);
    }
}

TEST(CauseSearch, ATextChangedWhileSearchingIsNotMarked)
{
    const std::string source = Main("        int x = 3;\n        int y = 2 x;\n");
    const FirstError error{4, 17, "compiler.err.expected"};
    TableChecker checker(error);
    checker.Compiles(Main("        int x = 3;\n        int y = 2 * x;\n"));
    long version = 3;
    checker.onCheck = [&] { version = 4; }; // the pupil typed while the first text was being checked
    CauseRequest request{source, error, 3, kStandardNames};
    EXPECT_FALSE(FindCause(
        request, checker, [] { return 0.0; },
        [&] {
            return version;
        }).has_value());

    // Step by step, as the editor drives it: the result is for the version searched only.
    TableChecker again(error);
    again.Compiles(Main("        int x = 3;\n        int y = 2 * x;\n"));
    CauseSearch search(request, {}, 0);
    while (const auto trial = search.Next(0))
        search.Answer(again.Check(trial->text, trial->mode));
    EXPECT_TRUE(search.Result(3).has_value());
    EXPECT_FALSE(search.Result(4).has_value());
}

TEST(CauseSearch, ModeFollowsTheError)
{
    EXPECT_EQ(ModeFor({1, 0, "compiler.err.expected"}), CheckMode::Parse);
    EXPECT_EQ(ModeFor({1, 0, "compiler.err.illegal.start.of.expr"}), CheckMode::Parse);
    EXPECT_EQ(ModeFor({1, 0, "compiler.err.premature.eof"}), CheckMode::Parse);
    EXPECT_EQ(ModeFor({1, 0, "compiler.err.cant.resolve.location"}), CheckMode::Attribute);
    EXPECT_EQ(ModeFor({1, 0, "compiler.err.prob.found.req"}), CheckMode::Attribute);
}

// The edit's exact characters, for "Показать исправление": what to add where, what to remove.
TEST(CauseSearch, EditsAreExactCharacters)
{
    const std::string source = Main("        while n > 0 {\n        }\n");
    const FirstError error{3, 13, "compiler.err.expected"};
    TableChecker checker(error);
    checker.Compiles(Main("        while (n > 0) {\n        }\n"));
    const Found found = Search(source, checker, error);
    ASSERT_TRUE(found.cause.has_value());
    const auto& changes = found.cause->edit.changes;
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(source.substr(changes[0].offset, 1), "n");
    EXPECT_EQ(changes[0].inserted, "(");
    EXPECT_EQ(source.substr(changes[1].offset, 2), " {");
    EXPECT_EQ(changes[1].inserted, ")");
    const CausePlace place = PlaceOfEdit(source, found.cause->edit);
    EXPECT_EQ(place.line, 3);
    EXPECT_EQ(place.column, 14u);
}

// Odd texts and places: every candidate can be applied and said, and the search ends without a cause.
TEST(CauseSearch, OddInput)
{
    std::string hundredErrors;
    for (int line = 0; line < 100; ++line)
        hundredErrors += "int x = 2 y\n";
    const struct {
        std::string source;
        FirstError error;
    } cases[] = {
        {"", {1, 0, "compiler.err.premature.eof"}},
        {"}", {1, 0, "compiler.err.expected"}},
        {"class A {", {1, 9, "compiler.err.premature.eof"}},
        {"class A { int x = 2 y", {1, 21, "compiler.err.expected"}},
        {"class A {\n\xff\xfe int \xc3 x = 1;\n}\n", {2, 3, "compiler.err.illegal.char"}},
        {"class A {\r\n  void f() {\r\n    if x > 1 {\r\n", {3, 7, "compiler.err.expected"}},
        {"class A {}\n", {40, 500, "compiler.err.expected"}}, // a place past the text
        {"\"\"\"\n", {1, 0, "compiler.err.unclosed.text.block"}},
        {hundredErrors, {50, 11, "compiler.err.expected"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        for (const auto& edit : CandidateEdits(c.source, c.error, kStandardNames)) {
            for (const auto& change : edit.changes)
                ASSERT_LE(change.offset + change.removed, c.source.size());
            Applied(c.source, edit);
            EXPECT_FALSE(CauseSentence(c.source, edit).empty());
        }
        TableChecker checker(c.error);
        EXPECT_FALSE(Search(c.source, checker, c.error).cause.has_value());
    }
}

// The message line: the place, the cause, then the table's explanation as before; a long line is quoted around the
// edit only.
TEST(CauseSearch, MessageLine)
{
    const std::string source = Main("        int a = 5\n        int b = 7;\n");
    CandidateEdit semicolon;
    semicolon.changes = {{source.find("5\n") + 1, 0, ";"}};
    semicolon.insertedText = ";";
    EXPECT_EQ(CauseMessageLine(source, semicolon, 3, "Здесь не хватает «;»."),
        "Строка 3: В конце строки 3 не хватает «;». Здесь не хватает «;».");

    std::string longLine = "        System.out.println(";
    for (int term = 0; term < 30; ++term)
        longLine += "a" + std::to_string(term) + " + ";
    longLine += "b c);\n";
    const std::string longSource = Main(longLine);
    CandidateEdit comma;
    comma.kind = EditKind::InsertSymbol;
    comma.changes = {{longSource.find("b c") + 1, 0, ";"}};
    comma.insertedText = ";";
    const std::string sentence = CauseSentence(longSource, comma);
    EXPECT_EQ(sentence.rfind("Не хватает «;»: «… ", 0), 0u) << sentence;
    EXPECT_NE(sentence.find("b; c);»"), std::string::npos) << sentence;
    EXPECT_LT(sentence.size(), 120u);
}

} // namespace
} // namespace tolvik
