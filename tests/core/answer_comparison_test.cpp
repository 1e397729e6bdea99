// Comparing a program's answer with the expected one: what a teacher ignores, what must count, and the difference
// said in words.
#include "running/answer_comparison.h"

#include <clocale>
#include <gtest/gtest.h>

namespace tolvik {
namespace {

// One row of the table. `withTolerance` turns on numeric comparison. `line` is 1-based and stays 0
// whenever `same` is expected to be true.
struct Case {
    const char* what;
    std::string expected;
    std::string received;
    bool withTolerance;
    bool same;
    int line; // the first differing line when not the same
};

// Ignored: CR LF, a missing final line end, blanks or tabs at line ends, empty lines at the end,
// and a byte-order mark at the very start of either text. Counted: blanks inside or before a line,
// a missing, extra or inner empty line, letter case, and a mark in the middle. With tolerance,
// 1000000000.0 against 1000000000.5 passes only if the tolerance scales with size: an absolute
// 1e-6 would reject a gap of 0.5.
TEST(AnswerComparison, JudgesAsATeacherWould)
{
    const Case cases[] = {
        {"identical", "5\n", "5\n", false, true, 0},
        {"CR LF against LF", "1 2\r\n3\r\n", "1 2\n3\n", false, true, 0},
        {"no final line end", "25\n", "25", false, true, 0},
        {"blanks and tabs at line ends", "a b\nc\n", "a b  \t\nc \n", false, true, 0},
        {"empty lines at the end", "7\n", "7\n\n\n\r\n", false, true, 0},
        {"both empty", "", "\n\n", false, true, 0},
        {"a different number", "1\n26\n", "1\n25\n", false, false, 2},
        {"blanks inside a line count", "1 2\n", "1  2\n", false, false, 1},
        {"a leading blank counts", "x\n", " x\n", false, false, 1},
        {"a missing line", "1\n2\n3\n", "1\n2\n", false, false, 3},
        {"an extra line", "1\n", "1\n2\n", false, false, 2},
        {"an empty line inside counts", "1\n2\n", "1\n\n2\n", false, false, 2},
        {"letter case counts", "YES\n", "yes\n", false, false, 1},
        {"fractions exactly", "0.333333\n", "0.3333333\n", false, false, 1},
        {"fractions within tolerance", "0.333333\n", "0.3333333\n", true, true, 0},
        {"a decimal comma", "2.5 3\n", "2,5 3\n", true, true, 0},
        {"relative tolerance for big numbers", "1000000000.0\n", "1000000000.5\n", true, true, 0},
        {"beyond tolerance", "0.5\n", "0.51\n", true, false, 1},
        {"words still compared exactly", "Ответ: 2.0\n", "ответ: 2.0\n", true, false, 1},
        {"integers in other notation", "10\n", "1e1\n", true, true, 0},
        {"a number against a word", "1\n", "NaN\n", true, false, 1},
        {"more numbers than expected", "1 2\n", "1 2 3\n", true, false, 1},
        {"a byte-order mark before the expected answer",
            "\xEF\xBB\xBF"
            "42\n",
            "42\n", false, true, 0},
        {"a byte-order mark before the program's answer", "42\n",
            "\xEF\xBB\xBF"
            "42\n",
            false, true, 0},
        {"a byte-order mark inside still counts", "4\n2\n",
            "4\n\xEF\xBB\xBF"
            "2\n",
            false, false, 2},
    };
    // The tolerance is 1e-6 in every row and only the switch varies. The row's name is printed
    // with any failure.
    for (const auto& c : cases) {
        ComparisonOptions options;
        options.numbersWithTolerance = c.withTolerance;
        options.tolerance = 1e-6;
        const Comparison result = CompareAnswers(c.expected, c.received, options);
        EXPECT_EQ(result.same, c.same) << c.what;
        EXPECT_EQ(result.line, c.line) << c.what;
    }
}

// Every row is a mismatch. The explanation should mention Locale.US exactly when a decimal comma
// is detected, and the tolerance option exactly when switching it on would accept the answer. A
// comma is detected even with the tolerance already on.
TEST(AnswerComparison, ADecimalCommaIsExplained)
{
    const struct {
        const char* what;
        std::string expected;
        std::string received;
        bool withTolerance;
        bool comma;
        bool sameWithTolerance;
    } cases[] = {
        {"printf in a Russian locale", "1.50\n", "1,50\n", false, true, true},
        {"a comma and another value", "1.50\n", "1,75\n", false, true, false},
        {"a comma with the tolerance on, other value", "1.50\n", "1,75\n", true, true, false},
        {"a list with commas", "1, 2\n", "1,2\n", false, false, false},
        {"only within tolerance", "0.333333\n", "0.3333333\n", false, false, true},
        {"just wrong", "26\n", "25\n", false, false, false},
    };
    for (const auto& c : cases) {
        // The braced options fill `numbersWithTolerance` and then `tolerance`, the member order
        // the first test sets by name.
        const Comparison result = CompareAnswers(c.expected, c.received, {c.withTolerance, 1e-6});
        EXPECT_FALSE(result.same) << c.what;
        EXPECT_EQ(result.decimalComma, c.comma) << c.what;
        EXPECT_EQ(result.sameWithTolerance, c.sameWithTolerance) << c.what;
        const std::string words = DifferenceInWords(result);
        EXPECT_EQ(words.find("Locale.US") != std::string::npos, c.comma) << words;
        EXPECT_EQ(words.find("«Сравнивать числа с точностью»") != std::string::npos, c.sameWithTolerance) << words;
    }
    // With default options (tolerance off), the whole sentence is pinned: the place, then the
    // printf advice, then the hint about the option.
    EXPECT_EQ(DifferenceInWords(CompareAnswers("1.50\n", "1,50\n", {})),
        "Строка 1: ожидалось «1.50», получено «1,50». Программа напечатала дробное число с запятой, а в ответе оно с "
        "точкой: так печатают printf и String.format при русских настройках. Чтобы печатать точку, передайте им "
        "Locale.US: System.out.printf(Locale.US, \"%.2f%n\", x) (и import java.util.Locale;). Или включите "
        "«Сравнивать числа с точностью»: с ней этот ответ верный.");
}

// "2.5000001" is within 1e-6 of "2.5", and "2.6" is not. A parser that followed a comma locale
// would read "2.5" and "2.6" both as 2, and the second expectation catches that.
TEST(AnswerComparison, NumbersAreReadTheSameUnderARussianLocale)
{
    // The window runs with the desktop's locale, whose decimal separator may be a comma.
    const char* previous = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    ComparisonOptions options{true, 1e-6};
    EXPECT_TRUE(CompareAnswers("2.5\n", "2.5000001\n", options).same);
    EXPECT_FALSE(CompareAnswers("2.5\n", "2.6\n", options).same);
    // `setlocale` returns the name of the locale it set, or null when `ru_RU.UTF-8` is not
    // installed. So "C" is restored only when the switch happened; otherwise the test runs in the
    // current locale.
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}

// Each kind of first difference has its own wording: changed line, answer ended early, extra line,
// expected empty line, received empty line. A byte that is not valid UTF-8 is quoted as the
// replacement character U+FFFD, and equal answers give an empty string.
TEST(AnswerComparison, SaysTheFirstDifferenceInWords)
{
    const struct {
        std::string expected;
        std::string received;
        std::string words;
    } cases[] = {
        {"1\n4\n26\n", "1\n4\n25\n", "Строка 3: ожидалось «26», получено «25»"},
        {"1\n2\n", "1\n", "Строка 2: ожидалось «2», но ответ программы закончился"},
        {"1\n", "1\nлишнее\n", "Строка 2: ожидался конец ответа, получено «лишнее»"},
        {"1\n\n2\n", "1\n3\n2\n", "Строка 2: ожидалась пустая строка, получено «3»"},
        {"1\n3\n2\n", "1\n\n2\n", "Строка 2: ожидалось «3», получена пустая строка"},
        {"a\n", "\xff\n", "Строка 1: ожидалось «a», получено «\xEF\xBF\xBD»"},
        {"5\n", "5\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferenceInWords(CompareAnswers(c.expected, c.received, {})), c.words) << c.expected;
}

// The 200-byte expected line is shortened inside its quotes with "…", so the whole sentence stays
// under 200 bytes.
TEST(AnswerComparison, LongLinesAreCutInWords)
{
    const std::string expected(200, 'x');
    const std::string words = DifferenceInWords(CompareAnswers(expected, "y", {}));
    EXPECT_LT(words.size(), 200u);
    EXPECT_NE(words.find("…»"), std::string::npos);
}

TEST(AnswerComparison, LargeAnswersCompareLineByLine)
{
    std::string expected;
    for (int i = 0; i < 200000; ++i)
        expected += std::to_string(i) + "\n";
    std::string received = expected;
    // The +1 skips the newline before "150000", so exactly its six digits are replaced.
    received.replace(received.find("\n150000\n") + 1, 6, "150001");
    const Comparison result = CompareAnswers(expected, received, {});
    EXPECT_FALSE(result.same);
    EXPECT_EQ(result.line, 150001);
}

} // namespace
} // namespace tolvik
