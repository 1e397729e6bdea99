// The likely cause of a javac error read from the tokens at its place, the closest known name for an unknown one,
// and the message line they begin; on javac's own words for small programs (the corpus test runs the real javac).
#include "running/error_causes.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

JavacDiagnostic Diagnostic(int line, int column, std::string message, std::vector<std::string> details = {})
{
    JavacDiagnostic diagnostic;
    // The file name is the same for every case, so the cases differ only in place, message and
    // details.
    diagnostic.file = "Main.java";
    diagnostic.line = line;
    diagnostic.column = column;
    diagnostic.message = std::move(message);
    diagnostic.details = std::move(details);
    return diagnostic;
}

// The known names passed to every call below. In the DidYouMean cases "Sytem.out.println(1);" and
// "sc.nextint();", the suggestions System and nextInt appear nowhere in the source, so they can
// only come from this list.
const std::vector<std::string> kStandardNames = {"System", "Scanner", "String", "println", "nextInt", "length"};

// Columns count from zero. In "    Int x = 5;", column 4 falls on "I". In "    If (x > 0) {",
// column 14 is the space after ")", where javac wants its ';'. Several cases share a message and
// differ only in the source: "';' expected" after "1 2" yields a cause, after "int x = 5" none. So
// a cause comes from the tokens at the place, not from the message alone.
TEST(ErrorCauses, LikelyCause)
{
    const struct {
        const char* source;
        // The place and words javac reported for the source above. Some of them do not match the
        // pupil's real mistake, such as "';' expected" for "If (", and the expected cause must
        // still name the real one.
        JavacDiagnostic diagnostic;
        const char* cause; // nullptr: none
    } cases[] = {
        {"class A {\n  void f() {\n    If (x > 0) {\n", Diagnostic(3, 14, "';' expected"),
            "«If» пишется с маленькой буквы: if"},
        {"    Int x = 5;\n", Diagnostic(1, 4, "cannot find symbol", {"symbol:   class Int"}),
            "«Int» пишется с маленькой буквы: int"},
        // A small-letter class only when javac names it: a variable may be called "string".
        {"    string s;\n", Diagnostic(1, 4, "cannot find symbol", {"symbol:   class string"}),
            "«string» пишется с большой буквы: String"},
        {"    int string = 1 2;\n", Diagnostic(1, 18, "';' expected"),
            "между «1» и «2» нет знака действия (+, -, *, /)"},
        {"    int y = 5 x 5;\n", Diagnostic(1, 13, "';' expected"), "между 5 и x нет знака: умножение пишется *"},
        {"    int y = 5 х 5;\n", Diagnostic(1, 13, "';' expected"), "между 5 и х нет знака: умножение пишется *"},
        {"    f(\"a\" \"b\");\n", Diagnostic(1, 9, "')' expected"), "две строки соединяются знаком +"},
        {"    f(\"a\" s);\n", Diagnostic(1, 9, "')' expected"),
            "между строкой и «s» нет знака: строку и значение соединяет знак +"},
        {"    f(Hello world);\n", Diagnostic(1, 11, "')' expected"),
            "текст берётся в двойные кавычки: \"Hello world\""},
        {"    double d = 3,14;\n", Diagnostic(1, 17, "<identifier> expected"),
            "дробная часть отделяется точкой, а не запятой: 3.14"},
        // A comma between numbers in a call is no mistake, whatever javac says of the line.
        {"    f(3,14) g;\n", Diagnostic(1, 11, "';' expected"), nullptr},
        {"    for (int i = 0, i < 3, i++) {\n", Diagnostic(1, 21, "';' expected"),
            "в заголовке for части разделяются точкой с запятой «;», а не запятой"},
        {"    while x > 0 {\n", Diagnostic(1, 9, "'(' expected"),
            "условие после while берётся в круглые скобки: while (...)"},
        {"    System.out.println;\n", Diagnostic(1, 14, "not a statement"), "допишите скобки: println()"},
        {"    if (s = \"a\") {\n", Diagnostic(1, 10, "incompatible types: String cannot be converted to boolean"),
            "в условии сравнивают знаком ==, а знак = присваивает значение"},
        {"  }\n  int f() {\n    return 1;\n\n  public static void main(String[] a) {\n",
            Diagnostic(5, 2, "illegal start of expression"), "выше не хватает «}»: метод перед этой строкой не закрыт"},
        // The "}" a pupil forgot is where the layout and javac's pairing part.
        {"class A {\n  void f() {\n    if (x) {\n      g();\n  }\n}\n",
            Diagnostic(6, 1, "reached end of file while parsing"), "не хватает «}» для «{» в строке 3"},
        {"class A {\n  void f() {\n", Diagnostic(2, 12, "reached end of file while parsing"),
            "не хватает «}» для «{» в строке 2"},
        {"  if (x > 0); {\n  } else {\n", Diagnostic(2, 4, "'else' without 'if'"),
            "после «if (...)» в строке 1 стоит лишняя «;»: она заканчивает if, и else остаётся без него"},
        {"  if (x > 0) {\n  }\n  } else {\n", Diagnostic(3, 4, "'else' without 'if'"), nullptr},
        {"  static Void f() {\n    g();\n  }\n", Diagnostic(3, 2, "missing return statement"),
            "«Void» пишется с маленькой буквы: void"},
        {"  static int f() {\n    g();\n  }\n", Diagnostic(3, 2, "missing return statement"), nullptr},
        // Context from javac's symbol: and location: lines.
        {"    int n = sc.nextInt;\n",
            Diagnostic(
                1, 14, "cannot find symbol", {"symbol:   variable nextInt", "location: variable sc of type Scanner"}),
            "допишите скобки: nextInt()"},
        // A field misspelt is not a method without brackets.
        {"    int n = p.xx;\n",
            Diagnostic(1, 13, "cannot find symbol", {"symbol:   variable xx", "location: variable p of type Point"}),
            nullptr},
        {"    int n = a.length();\n",
            Diagnostic(
                1, 13, "cannot find symbol", {"symbol:   method length()", "location: variable a of type int[]"}),
            "у массива length пишется без скобок"},
        {"    Scanner sc = Scanner(System.in);\n",
            Diagnostic(1, 17, "cannot find symbol", {"symbol:   method Scanner(InputStream)", "location: class Main"}),
            "нужно слово new: new Scanner(...)"},
        {"class Point {}\n    Point p = Point(1);\n",
            Diagnostic(2, 14, "cannot find symbol", {"symbol:   method Point(int)", "location: class Main"}),
            "нужно слово new: new Point(...)"},
        // A pupil's own method with a capital letter is no class.
        {"    Print(1);\n", Diagnostic(1, 4, "cannot find symbol", {"symbol:   method Print(int)"}), nullptr},
        {"    int x = 5\n", Diagnostic(1, 13, "';' expected"), nullptr},
        // Classes of their own, right with a capital letter, whatever javac says of the line.
        {"    Double d = 1.0 2;\n", Diagnostic(1, 18, "';' expected"),
            "между «1.0» и «2» нет знака действия (+, -, *, /)"},
        {"    if (x => 5) {\n", Diagnostic(1, 11, "illegal start of expression"), "больше или равно пишется >="},
        {"    if (x =< 5) {\n", Diagnostic(1, 11, "illegal start of expression"), "меньше или равно пишется <="},
        {"    String w = 'кот';\n", Diagnostic(1, 15, "unclosed character literal"),
            "строка берётся в двойные кавычки: \"кот\""},
        {"    char c = 'a;\n", Diagnostic(1, 13, "unclosed character literal"), nullptr},
        {"  public static void main(String[] a)\n    int x;\n", Diagnostic(1, 38, "';' expected"),
            "после заголовка метода нужна «{»"},
        {"    f(a, b)\n", Diagnostic(1, 11, "';' expected"), nullptr},
        {"        int x = in.nextInt()\n", Diagnostic(1, 28, "';' expected"), nullptr},
        {"    static int twice(int x)\n", Diagnostic(1, 27, "';' expected"), "после заголовка метода нужна «{»"},
        {"", Diagnostic(0, -1, "file not found: A.java"), nullptr},
    };
    // Every case runs even after a failure, and each failure prints its source, since many cases
    // share one message.
    for (const auto& c : cases) {
        const auto cause = LikelyCause(c.diagnostic, c.source, kStandardNames);
        // An empty optional and a null expected cause both become "(none)". One comparison then
        // catches a missing cause, an unexpected one and wrong wording.
        EXPECT_EQ(cause.value_or("(none)"), c.cause ? c.cause : "(none)") << c.source;
    }
}

TEST(ErrorCauses, DidYouMean)
{
    const struct {
        const char* source;
        // javac's extra lines. For a package the unknown name sits in the message itself, so the
        // "Sytem" case passes no details.
        std::vector<std::string> details;
        const char* message;
        const char* told; // nullptr: nothing close
    } cases[] = {
        {"int число = 5; f(Число);", {"symbol:   variable Число"}, "cannot find symbol",
            "Возможно, вы имели в виду «число»?"},
        {"int count = 0; cont++;", {"symbol:   variable cont"}, "cannot find symbol",
            "Возможно, вы имели в виду «count»?"},
        {"Sytem.out.println(1);", {}, "package Sytem does not exist", "«Sytem» — возможно, «System»?"},
        {"sc.nextint();", {"symbol:   method nextint()"}, "cannot find symbol", "«nextint» — возможно, «nextInt»?"},
        // Two letters are too many in a short name.
        {"int ab = 1; f(xy);", {"symbol:   variable xy"}, "cannot find symbol", nullptr},
        {"int total = 1; f(totl);", {"symbol:   variable totl"}, "cannot find symbol",
            "Возможно, вы имели в виду «total»?"},
        {"f(zzzzzz);", {"symbol:   variable zzzzzz"}, "cannot find symbol", nullptr},
        // In a name of two letters, only letter case.
        {"int in = 1; f(it);", {"symbol:   variable it"}, "cannot find symbol", nullptr},
        {"int In = 1; f(in);", {"symbol:   variable in"}, "cannot find symbol", "Возможно, вы имели в виду «In»?"},
        // Only names javac does not know.
        {"int x = 5", {}, "';' expected", nullptr},
        {"import java.utils.List;", {}, "package java.utils does not exist", nullptr},
    };
    for (const auto& c : cases) {
        // The same builder as in LikelyCause, so both functions see diagnostics of one shape.
        JavacDiagnostic diagnostic = Diagnostic(1, 0, c.message, c.details);
        const auto told = DidYouMean(diagnostic, c.source, kStandardNames);
        EXPECT_EQ(told.value_or("(none)"), c.told ? c.told : "(none)") << c.source;
    }
}

// Each expected line begins "Строка N: ", then the cause or the suggestion, then the table's text
// for the message. Where the table has none, javac's own message follows instead. A cause gets a
// period before what follows, while a suggestion keeps its question mark. In the "Привет" case the
// cause, text in quotes, is shown and not a suggestion. An unknown name with nothing close,
// "числo", gets only the table's text.
TEST(ErrorCauses, MessageLineOrder)
{
    // The table holds texts for two messages only, so the ')' expected case below shows the
    // fallback to javac's words.
    const ErrorExplanations table = ErrorExplanations::Parse("';' expected => Не хватает «;».\n"
                                                             "cannot find symbol => Имя не найдено.\n");
    const struct {
        const char* source;
        JavacDiagnostic diagnostic;
        const char* line;
    } cases[] = {
        {"    If (x > 0) {\n", Diagnostic(1, 14, "';' expected"),
            "Строка 1: «If» пишется с маленькой буквы: if. Не хватает «;»."},
        {"    int x = 5\n", Diagnostic(1, 13, "';' expected"), "Строка 1: Не хватает «;»."},
        {"int count; cont++;\n", Diagnostic(1, 11, "cannot find symbol", {"symbol: variable cont"}),
            "Строка 1: Возможно, вы имели в виду «count»? Имя не найдено."},
        {"    f(Привет);\n", Diagnostic(1, 6, "cannot find symbol", {"symbol: variable Привет"}),
            "Строка 1: текст берётся в двойные кавычки: \"Привет\". Имя не найдено."},
        {"    f(сумма + числo);\n", Diagnostic(1, 14, "cannot find symbol", {"symbol: variable числo"}),
            "Строка 1: Имя не найдено."},
        // Not in the table: javac's own words after the cause.
        {"    f(\"a\" \"b\");\n", Diagnostic(1, 9, "')' expected"),
            "Строка 1: две строки соединяются знаком +. ')' expected"},
    };
    // The whole line is compared, so the order of its parts and the punctuation between them are
    // fixed by these cases.
    for (const auto& c : cases)
        EXPECT_EQ(ExplainedErrorLine(c.diagnostic, table, c.source, kStandardNames), c.line);
}

// Broken bytes and odd places never crash and never point outside the text.
TEST(ErrorCauses, OddInput)
{
    // An empty text, bytes that are not valid text and end in a cut sequence, an open string, an
    // open comment, and braces that close before they open.
    const std::string sources[] = {"", "\xFF\xFE\n\xC3", "\"unclosed\n", "/* open comment\nIf (", "}}}}{{{{"};
    // Places past the end of the line (column 400), past the last line (99), before the line
    // (column -1) and on a line the source may lack. Also a "symbol:" line with no name in it and
    // a package message whose name is empty.
    const JavacDiagnostic diagnostics[] = {Diagnostic(1, 400, "';' expected"), Diagnostic(99, 0, "not a statement"),
        Diagnostic(1, -1, "reached end of file while parsing"), Diagnostic(2, 0, "'else' without 'if'"),
        Diagnostic(1, 0, "cannot find symbol", {"symbol:"}), Diagnostic(1, 0, "package  does not exist")};
    // Every diagnostic meets every source, thirty pairs in all, with an empty table, so nothing on
    // the line comes from it. The check asks only that a line comes back without a crash.
    for (const auto& source : sources) {
        for (const auto& diagnostic : diagnostics)
            EXPECT_FALSE(ExplainedErrorLine(diagnostic, ErrorExplanations(), source, kStandardNames).empty());
    }
}

} // namespace
} // namespace tolvik
