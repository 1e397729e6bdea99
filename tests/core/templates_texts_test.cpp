// The template, fragment and example texts: their order, shape and the characters that are easy to lose.
#include "templates/file_templates.h"
#include "templates/project_examples.h"
#include "templates/snippets.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// Each template is checked by position against the menu order: id, use, class name and line count;
// only Sum is inserted below the caret's line, the other five replace the text.
TEST(TemplateTexts, FileTemplatesInMenuOrder)
{
    const struct {
        NewFileTemplate id;
        TemplateUse use;
        std::string className;
        size_t lineCount;
    } expected[] = {
        {NewFileTemplate::Sum, TemplateUse::InsertBelowCaretLine, "Sum", 17},
        {NewFileTemplate::Console, TemplateUse::ReplaceText, "Shablon", 14},
        {NewFileTemplate::Window, TemplateUse::ReplaceText, "HelloWorldGUI", 29},
        {NewFileTemplate::JavaFx, TemplateUse::ReplaceText, "HelloWorldApplicationFX", 36},
        {NewFileTemplate::InputOutput, TemplateUse::ReplaceText, "Main", 24},
        {NewFileTemplate::Applet, TemplateUse::ReplaceText, "BasicAppletExample", 18},
    };
    const auto& templates = FileTemplates();
    // A count mismatch ends the test here, before the loop could index past the shorter list.
    ASSERT_EQ(templates.size(), std::size(expected));
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(expected[i].className);
        EXPECT_EQ(templates[i].id, expected[i].id);
        EXPECT_EQ(templates[i].use, expected[i].use);
        EXPECT_EQ(templates[i].className, expected[i].className);
        EXPECT_EQ(templates[i].lines.size(), expected[i].lineCount);
        // Comparing addresses shows that FindFileTemplate returns the table's own entry rather
        // than a copy.
        EXPECT_EQ(&FindFileTemplate(expected[i].id), &templates[i]);
    }
}

// Nineteen snippets in menu order: the two imports go below the first line, the blocks below the
// caret's line, and the comment, array, list and buffer examples below the line after the caret.
TEST(TemplateTexts, SnippetsInMenuOrder)
{
    using P = InsertionPoint;
    const struct {
        SnippetId id;
        InsertionPoint point;
        size_t lineCount;
    } expected[] = {
        {SnippetId::MultiLineComment, P::BelowLineAfterCaret, 3},
        {SnippetId::ImportScanner, P::BelowFirstLine, 2},
        {SnippetId::ImportArrayList, P::BelowFirstLine, 2},
        {SnippetId::ClassBlock, P::BelowCaretLine, 2},
        {SnippetId::MainMethod, P::BelowCaretLine, 2},
        {SnippetId::ScannerInput, P::BelowCaretLine, 2},
        {SnippetId::PrintLine, P::BelowCaretLine, 2},
        {SnippetId::If, P::BelowCaretLine, 5},
        {SnippetId::IfElse, P::BelowCaretLine, 8},
        {SnippetId::IfElseIf, P::BelowCaretLine, 11},
        {SnippetId::SwitchCase, P::BelowCaretLine, 17},
        {SnippetId::For, P::BelowCaretLine, 4},
        {SnippetId::While, P::BelowCaretLine, 6},
        {SnippetId::DoWhile, P::BelowCaretLine, 5},
        {SnippetId::NewArray, P::BelowLineAfterCaret, 2},
        {SnippetId::ArrayWithValues, P::BelowLineAfterCaret, 2},
        {SnippetId::ThreeDimensionalArray, P::BelowLineAfterCaret, 2},
        {SnippetId::ArrayListExample, P::BelowLineAfterCaret, 3},
        {SnippetId::StringBufferExample, P::BelowLineAfterCaret, 4},
    };
    const auto& snippets = Snippets();
    ASSERT_EQ(snippets.size(), std::size(expected));
    for (size_t i = 0; i < snippets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(snippets[i].id, expected[i].id);
        EXPECT_EQ(snippets[i].point, expected[i].point);
        EXPECT_EQ(snippets[i].lines.size(), expected[i].lineCount);
        // Same address check as for file templates: the lookup returns the table's own entry.
        EXPECT_EQ(&FindSnippet(expected[i].id), &snippets[i]);
    }
    // An id outside the table makes FindSnippet throw std::out_of_range instead of returning some
    // entry.
    EXPECT_THROW(FindSnippet(static_cast<SnippetId>(-1)), std::out_of_range);
}

// Blanks, TABs, escapes and Cyrillic letters that a careless copy would lose.
TEST(TemplateTexts, LinesKeepEveryCharacter)
{
    // The helpers take line and title numbers from 1 and use at(), so a number past the end throws
    // rather than reading beyond the table.
    const auto fileLine = [](NewFileTemplate id, size_t number) { return FindFileTemplate(id).lines.at(number - 1); };
    const auto snippetLine = [](SnippetId id, size_t number) { return FindSnippet(id).lines.at(number - 1); };
    const auto exampleLine
        = [](size_t title, size_t number) { return ProjectExamples().at(title - 1).lines.at(number - 1); };
    // Each line is compared exactly, so trailing blanks, TABs and Java escapes count; the Console
    // line must hold 33 underscores followed by the two characters backslash and n.
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {fileLine(NewFileTemplate::Sum, 1), "// Сумма двух целых чисел "},
        {fileLine(NewFileTemplate::Sum, 2), "  "},
        {fileLine(NewFileTemplate::Sum, 14), "        System.out.println(\"\" + (a+b));"},
        {fileLine(NewFileTemplate::Sum, 17), ""},
        {fileLine(NewFileTemplate::Console, 5), "      System.out.println(\"" + std::string(33, '_') + "\\n\");"},
        {fileLine(NewFileTemplate::Console, 12), "   } "},
        {fileLine(NewFileTemplate::Window, 7), "\t\tframe.setSize(150,200); "},
        {fileLine(NewFileTemplate::Window, 8), "\t\tframe.setLocation(150,150); "},
        {fileLine(NewFileTemplate::Window, 21), std::string(23, ' ')},
        {fileLine(NewFileTemplate::Window, 28), "}" + std::string(16, ' ')},
        {fileLine(NewFileTemplate::JavaFx, 15), std::string(6, ' ')},
        {fileLine(NewFileTemplate::InputOutput, 1), "//Требуется сложить два целых числа А и В. "},
        {fileLine(NewFileTemplate::InputOutput, 6), "public class Main  {"},
        {fileLine(NewFileTemplate::InputOutput, 24), "} "},
        {fileLine(NewFileTemplate::Applet, 10), " <applet code = \"BasicAppletExample\" width = 400 height = 200>"},
        {snippetLine(SnippetId::MainMethod, 1), "  public static void main(String[] args){ }"},
        {snippetLine(SnippetId::MainMethod, 2), "   "},
        {snippetLine(SnippetId::IfElseIf, 9), "else{  "},
        {snippetLine(SnippetId::SwitchCase, 4), ""},
        {snippetLine(SnippetId::For, 3), "    System.out.printf(\"Квадрат числа %d равен %d \\n\", i, i * i); "},
        {snippetLine(SnippetId::While, 3), " "},
        {snippetLine(SnippetId::ThreeDimensionalArray, 1),
            "int[][][] nums3 = new int[2][3][4]; //Объявление трехмерного массива "},
        {snippetLine(SnippetId::StringBufferExample, 4), "  System.out.println(strBuffer.toString()); // hello world"},
        {exampleLine(3, 11), "      System.out.println(\"\\n\\n\");"},
        {exampleLine(3, 25), "   } "},
        {exampleLine(4, 48), std::string(16, ' ')},
        {exampleLine(4, 49), std::string(16, ' ')},
        {exampleLine(5, 42), " "},
        {exampleLine(5, 43), " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // In the input/output comment, А and В are Cyrillic letters.
    EXPECT_NE(fileLine(NewFileTemplate::InputOutput, 1).find("\xD0\x90 и \xD0\x92"), std::string::npos);
}

// Each example is checked by title, class name, line count and texts that must each occur
// somewhere inside some line.
TEST(TemplateTexts, ExamplesAsDescribed)
{
    const struct {
        std::string title;
        std::string className;
        size_t lineCount;
        std::vector<std::string> mustHold; // texts that some line holds
    } expected[] = {
        {"Демонстрация работы кнопок (Swing, Марвек)", "ButtonDemo", 68,
            {"// Демонстрация работы кнопок.", "class ButtonDemo implements ActionListener {", "\"A Button Example\"",
                "\"Первый\"", "\"Второй\"", "setSize(300, 100)", "invokeLater"}},
        {"Использование адаптеров вместо интерфейсов (Swing, Дорелин)", "Adapters", 38,
            {"// Adapters.java", "// Использование адаптеров вместо интерфейсов",
                "public class Adapters extends JFrame {", "class MouseL extends MouseAdapter {", "\"Нажатие мыши\"",
                "setSize(300, 300)", "setLocation(200, 200)", "invokeLater"}},
        {"Проверка быстродействия компьютера (Benchmark) (Console)", "Benchmark", 26,
            {"//Проверка быстродействия компьютера (Benchmark)", "public class Benchmark{"}},
        {"Пример текстового узла в JavaFX (JavaFX) (по материалам tutorialspoint.com)", "TextExample", 49,
            {"Пример текстового узла в JavaFX", "TextExample.java", "public class TextExample extends Application {",
                "\"Привет, как дела\"", "\"Sample Application\"", "new Scene(root, 600, 300)", "launch(args)"}},
        {"Пример swing JLabel. (Swing) (Swing, Марвек)", "SwingDemo", 43,
            {"// Пример swing JLabel.", "class SwingDemo {", "\"A Simple Swing Program\"", "setSize(400, 100)",
                "setLocation(100, 100)", "\" Swing powers the modern Java GUI.\"", "invokeLater"}},
    };
    const auto& examples = ProjectExamples();
    ASSERT_EQ(examples.size(), std::size(expected));
    for (size_t i = 0; i < examples.size(); ++i) {
        SCOPED_TRACE(expected[i].className);
        EXPECT_EQ(examples[i].title, expected[i].title);
        EXPECT_EQ(examples[i].className, expected[i].className);
        EXPECT_EQ(examples[i].lines.size(), expected[i].lineCount);
        for (const std::string& text : expected[i].mustHold) {
            // A text passes when any one line contains it, anywhere in the line; several texts may
            // share a line.
            const bool held = std::any_of(examples[i].lines.begin(), examples[i].lines.end(),
                [&](const std::string& line) { return line.find(text) != std::string::npos; });
            EXPECT_TRUE(held) << text;
        }
        // FindExampleByTitle returns a pointer into the table for a whole title and nullptr
        // otherwise, as the prefix check below shows.
        EXPECT_EQ(FindExampleByTitle(expected[i].title), &examples[i]);
    }
    // These two lines are checked exactly, since mustHold only asks for a substring.
    EXPECT_EQ(ProjectExamples()[0].lines[0], "// Демонстрация работы кнопок.");
    EXPECT_EQ(ProjectExamples()[1].lines[1], "// Использование адаптеров вместо интерфейсов");
    EXPECT_EQ(FindExampleByTitle("Пример swing JLabel."), nullptr); // a part of a title is not a title
}

// Index 2, the benchmark, is left out; in the others every line with text must start with a
// multiple of the step in spaces, e.g. 6 spaces passes a step of 3, 4 spaces fails it.
TEST(TemplateTexts, ExampleIndentationSteps)
{
    // The benchmark is given as it is; the examples written for the window indent by whole steps.
    const struct {
        size_t index;
        size_t step;
    } cases[] = {{0, 2}, {1, 2}, {3, 3}, {4, 2}};
    for (const auto& c : cases) {
        for (const std::string& line : ProjectExamples()[c.index].lines) {
            // Only spaces are counted, so a TAB ends the indentation; an all-blank line gives npos
            // and is skipped.
            const size_t indent = line.find_first_not_of(' ');
            if (indent != std::string::npos) {
                EXPECT_EQ(indent % c.step, 0u) << ProjectExamples()[c.index].className << ": " << line;
            }
        }
    }
}

// FilterTitles keeps the titles containing the filter in any letter case, Cyrillic included, in
// their original order; an empty filter keeps all five.
TEST(TemplateTexts, TitleFilter)
{
    const std::vector<std::string> titles = ProjectExampleTitles();
    const struct {
        std::string filter;
        std::vector<size_t> kept; // title numbers from 1
    } cases[] = {
        {"", {1, 2, 3, 4, 5}},
        {"Swing", {1, 2, 5}},
        {"swing", {1, 2, 5}}, // letter case does not matter
        {"SWING", {1, 2, 5}},
        {"JavaFX", {4}},
        {"javafx", {4}},
        {"java", {4}},
        {"Марвек", {1, 5}},
        {"марвек", {1, 5}}, // nor in Cyrillic
        {"ПРИМЕР", {4, 5}},
        {"пример", {4, 5}},
        {"(console)", {3}},
        {"нет такого", {}},
        {"узела", {}},
    };
    // "java" keeps only title 4 as no other title holds those letters; "(console)" matches its
    // brackets literally; "узела" shows that no near match counts.
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (size_t number : c.kept)
            expected.push_back(titles.at(number - 1));
        EXPECT_EQ(FilterTitles(titles, c.filter), expected) << c.filter;
    }
    // Duplicate titles stay, and a match anywhere inside a title counts, so "ba" is kept for "a".
    EXPECT_EQ(FilterTitles({"a", "ba", "a"}, "a"), (std::vector<std::string>{"a", "ba", "a"}));
}

} // namespace
} // namespace tolvik
