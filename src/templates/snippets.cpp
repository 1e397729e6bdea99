// The texts of the "Вставить" menu's fragments.
#include "templates/snippets.h"

#include <stdexcept>

namespace tolvik {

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
            }},
        // import java.util.Scanner;
        {SnippetId::ImportScanner, InsertionPoint::BelowFirstLine,
            {
                "import java.util.Scanner;",
                "   ",
            }},
        // import java.util.ArrayList;
        {SnippetId::ImportArrayList, InsertionPoint::BelowFirstLine,
            {
                "import java.util.ArrayList;",
                "   ",
            }},
        // class{}
        {SnippetId::ClassBlock, InsertionPoint::BelowCaretLine,
            {
                "public class first{  }",
                "   ",
            }},
        // main()
        {SnippetId::MainMethod, InsertionPoint::BelowCaretLine,
            {
                "  public static void main(String[] args){ }",
                "   ",
            }},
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
            }},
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

const Snippet& FindSnippet(SnippetId id)
{
    for (const Snippet& snippet : Snippets()) {
        if (snippet.id == id)
            return snippet;
    }
    throw std::out_of_range("no fragment for this menu item");
}

} // namespace tolvik
