// The texts of the "Вставить" menu's fragments.
#include "templates/snippets.h"

#include "editing/auto_indent.h"

#include <stdexcept>

namespace tolvik {

// The table is built on the first call and kept until the program ends, so the references
// FindSnippet hands out stay valid. Each entry gives the menu item, where its lines go, the exact
// lines and, for some, a caret place: a line index, the text the caret goes after, and the text to
// select there.
const std::vector<Snippet>& Snippets()
{
    // Every blank of these texts belongs to them, trailing blanks and blank-only lines included.
    static const std::vector<Snippet> snippets = {
        // (/* ... */) Многострочный комментарий
        {SnippetId::MultiLineComment, InsertionPoint::BelowLineAfterCaret,
            {
                "/*",
                "   ",
                "*/",
            },
            CaretPlace{1}},
        // import java.util.Scanner;
        {SnippetId::ImportScanner, InsertionPoint::BelowFirstLine,
            {
                "import java.util.Scanner;",
                "   ",
            },
            std::nullopt},
        // import java.util.ArrayList;
        {SnippetId::ImportArrayList, InsertionPoint::BelowFirstLine,
            {
                "import java.util.ArrayList;",
                "   ",
            },
            std::nullopt},
        // class{}
        {SnippetId::ClassBlock, InsertionPoint::BelowCaretLine,
            {
                "public class first{  }",
                "   ",
            },
            CaretPlace{0, "public class ", "first"}},
        // main()
        {SnippetId::MainMethod, InsertionPoint::BelowCaretLine,
            {
                "  public static void main(String[] args){ }",
                "   ",
            },
            CaretPlace{0, "{"}},
        // Scanner s = new Scanner(System.in);
        {SnippetId::ScannerInput, InsertionPoint::BelowCaretLine,
            {
                "    Scanner s = new Scanner(System.in);",
                "   ",
            }},
        // System.out.println("
        {SnippetId::PrintLine, InsertionPoint::BelowCaretLine,
            {
                "    System.out.println(\"Шаблон программы!\");",
                "   ",
            },
            CaretPlace{0, "(\"", "Шаблон программы!"}},
        // if
        {SnippetId::If, InsertionPoint::BelowCaretLine,
            {
                "int num1 = 6;",
                "int num2 = 4;",
                "if(num1>num2){",
                "    System.out.println(\"Первое число больше второго\");",
                "}",
            }},
        // if/else
        {SnippetId::IfElse, InsertionPoint::BelowCaretLine,
            {
                "int num1 = 6;",
                "int num2 = 4;",
                "if(num1>num2){",
                "    System.out.println(\"Первое число больше второго\");",
                "}",
                "else{ ",
                "    System.out.println(\"Первое число меньше второго\");",
                "} ",
            }},
        // if/elseif
        {SnippetId::IfElseIf, InsertionPoint::BelowCaretLine,
            {
                "int num1 = 6;",
                "int num2 = 8;",
                "if(num1>num2){",
                "    System.out.println(\"Первое число больше второго\");",
                "}",
                "else if(num1<num2){ ",
                "    System.out.println(\"Первое число меньше второго\");",
                "} ",
                "else{  ",
                "    System.out.println(\"Числа равны\"); ",
                "} ",
            }},
        // switch/case
        {SnippetId::SwitchCase, InsertionPoint::BelowCaretLine,
            {
                "int num = 8;",
                "int num2 = 8;",
                "switch(num){",
                "",
                "case 1: ",
                "    System.out.println(\"число равно 1\"); ",
                "    break;",
                "case 8:",
                "    System.out.println(\"число равно 8\");",
                "    num++; ",
                "    break; ",
                "case 9: ",
                "    System.out.println(\"число равно 9\");",
                "    break; ",
                "default: ",
                "    System.out.println(\"число не равно 1, 8, 9\"); ",
                "} ",
            }},
        // for
        {SnippetId::For, InsertionPoint::BelowCaretLine,
            {
                "int num = 8;",
                "for (int i = 1; i < 9; i++){ ",
                "    System.out.printf(\"Квадрат числа %d равен %d \\n\", i, i * i); ",
                "} ",
            }},
        // while
        {SnippetId::While, InsertionPoint::BelowCaretLine,
            {
                "int j = 7;",
                "while (j > 0){ ",
                " ",
                "    System.out.println(j);",
                "    j--; ",
                "} ",
            }},
        // do...while
        {SnippetId::DoWhile, InsertionPoint::BelowCaretLine,
            {
                "int j = 7;",
                "do{",
                "    System.out.println(j);",
                "    j--;",
                "}while (j > 0);",
            }},
        // int[] nums2 = new int[5];
        {SnippetId::NewArray, InsertionPoint::BelowLineAfterCaret,
            {
                "int[] nums2 = new int[5];   // массив из 5 чисел",
                "   ",
            }},
        // int[] nums = new int[] { 1, 2, 3, 5 };
        {SnippetId::ArrayWithValues, InsertionPoint::BelowLineAfterCaret,
            {
                "int[] nums = new int[] { 1, 2, 3, 5 }; ",
                "   ",
            }},
        // int[][][] nums3 = new int[2][3][4];
        {SnippetId::ThreeDimensionalArray, InsertionPoint::BelowLineAfterCaret,
            {
                "int[][][] nums3 = new int[2][3][4]; //Объявление трехмерного массива ",
                "   ",
            }},
        // ArrayList<String> people = new ArrayList...
        {SnippetId::ArrayListExample, InsertionPoint::BelowLineAfterCaret,
            {
                "ArrayList<String> people = new ArrayList<String>();",
                "  // добавим в список ряд элементов",
                "  people.add(\"Tom\");",
            }},
        // StringBuffer strBuffer = new StringBuffer...
        {SnippetId::StringBufferExample, InsertionPoint::BelowLineAfterCaret,
            {
                "StringBuffer strBuffer = new StringBuffer(\"hello\");",
                "  // Метод append() добавляет подстроку в конец StringBuffer",
                "  strBuffer.append(\" world\");",
                "  System.out.println(strBuffer.toString()); // hello world",
            }},
    };
    return snippets;
}

SnippetPlacement InsertSnippetLines(LineBuffer& text, const Snippet& snippet, int indentWidth, int tabWidth)
{
    // PrepareFragmentPlace has already appended the empty end line, so `first` always lies within
    // the text.
    const int first = PrepareFragmentPlace(text, snippet.point);
    // A copy, so that the table's lines stay as written for every later insertion.
    std::vector<std::string> lines = snippet.lines;
    // Fragments below the first line (the imports) keep their written indentation. The others,
    // when a line stands above them, are moved as a whole to the new-line indentation
    // IndentationAfterBreak works out for that line. For example, main()'s line with its 2 leading
    // blanks, under a line giving 4, becomes 4 + 2 - 2 = 4 blanks before "public", and its "   "
    // line becomes 4 blanks.
    if (snippet.point != InsertionPoint::BelowFirstLine && first > 0) {
        const std::string above = text.Line(first - 1);
        lines = IndentFragment(lines, IndentationAfterBreak(above, "", indentWidth, tabWidth).newLine, tabWidth);
    }
    // Each insertion at the next index pushes the pupil's lines from `first` on down by one, so
    // they end up below the fragment in their old order.
    for (size_t i = 0; i < lines.size(); ++i)
        text.InsertLine(first + static_cast<int>(i), lines[i]);

    // InsertSnippet uses firstLine and lineCount to move the pupil's anchor and caret down by the
    // fragment's length when they stood at or below `first`.
    SnippetPlacement placement{first, static_cast<int>(lines.size()), std::nullopt};
    // Without a caret place the caller keeps the pupil's own selection, and an empty fragment has
    // no line to put the caret on.
    if (!snippet.caret || lines.empty())
        return placement;
    const CaretPlace& place = *snippet.caret;
    // A negative line index means the fragment's last line.
    const int index = place.line < 0 ? static_cast<int>(lines.size()) - 1 : place.line;
    // at() throws std::out_of_range when the caret place names a line beyond the fragment.
    const std::string& line = lines.at(static_cast<size_t>(index));
    // find takes the first occurrence, so the caret goes after the earliest match on the line. For
    // main() the "{" found is the one just after "(String[] args)", which puts the caret before
    // the blank inside the braces.
    const size_t found = place.after.empty() ? std::string::npos : line.find(place.after);
    // An empty `after`, or one not found on the line, puts the caret at the line's end. The
    // comment's "   " line, indented to 4 columns, gives column 4.
    const size_t column = found == std::string::npos ? line.size() : found + place.after.size();
    // The placeholder is selected only when it stands right at the column; otherwise the caret is
    // a bare insertion point. Columns and lengths count bytes, so "Шаблон программы!" selects 32
    // bytes for its 17 characters.
    const bool placeholder
        = !place.selected.empty() && line.compare(column, place.selected.size(), place.selected) == 0;
    // With a new-line indentation of 4, class{} becomes "    public class first{  }". "public
    // class " is found at byte 4 and is 13 bytes long, so the column is 17. "first" stands there,
    // so 5 bytes are selected.
    placement.caret = SnippetPlacement::Caret{
        first + index, static_cast<int>(column), placeholder ? static_cast<int>(place.selected.size()) : 0};
    return placement;
}

// A linear search through the table, in which the first entry with the id wins.
const Snippet& FindSnippet(SnippetId id)
{
    for (const Snippet& snippet : Snippets()) {
        if (snippet.id == id)
            return snippet;
    }
    // Reached only for an id that has no entry in the table.
    throw std::out_of_range("no fragment for this menu item");
}

} // namespace tolvik
