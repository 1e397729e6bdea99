// The texts of the "Вставить" menu's fragments.
#include "templates/snippets.h"

#include <stdexcept>

namespace tolvik {

const std::vector<Snippet>& Snippets()
{
    // Every blank of these texts belongs to them, trailing blanks and blank-only lines included.
    static const std::vector<Snippet> snippets = {
        // (/* ... */) Многострочный комментарий
        {"MenuItem99", InsertionPoint::BelowLineAfterCaret,
            {
                "/*",
                "   ",
                "*/",
            }},
        // import java.util.Scanner;
        {"MenuItem80", InsertionPoint::BelowFirstLine,
            {
                "import java.util.Scanner;",
                "   ",
            }},
        // import java.util.ArrayList;
        {"MenuItem95", InsertionPoint::BelowFirstLine,
            {
                "import java.util.ArrayList;",
                "   ",
            }},
        // class{}
        {"MenuItem82", InsertionPoint::BelowCaretLine,
            {
                "public class first{  }",
                "   ",
            }},
        // main()
        {"MenuItem79", InsertionPoint::BelowCaretLine,
            {
                "  public static void main(String[] args){ }",
                "   ",
            }},
        // Scanner s = new Scanner(System.in);
        {"MenuItem81", InsertionPoint::BelowCaretLine,
            {
                "    Scanner s = new Scanner(System.in);",
                "   ",
            }},
        // System.out.println("
        {"MenuItem83", InsertionPoint::BelowCaretLine,
            {
                "    System.out.println(\"Шаблон программы!\");",
                "   ",
            }},
        // if
        {"MenuItem85", InsertionPoint::BelowCaretLine,
            {
                "int num1 = 6;",
                "int num2 = 4;",
                "if(num1>num2){",
                "    System.out.println(\"Первое число больше второго\");",
                "}",
            }},
        // if/else
        {"MenuItem86", InsertionPoint::BelowCaretLine,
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
        {"MenuItem87", InsertionPoint::BelowCaretLine,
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
        {"MenuItem88", InsertionPoint::BelowCaretLine,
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
        {"MenuItem89", InsertionPoint::BelowCaretLine,
            {
                "int num = 8;",
                "for (int i = 1; i < 9; i++){ ",
                "    System.out.printf(\"Квадрат числа %d равен %d \\n\", i, i * i); ",
                "} ",
            }},
        // while
        {"MenuItem90", InsertionPoint::BelowCaretLine,
            {
                "int j = 7;",
                "while (j > 0){ ",
                " ",
                "    System.out.println(j);",
                "    j--; ",
                "} ",
            }},
        // do...while
        {"MenuItem91", InsertionPoint::BelowCaretLine,
            {
                "int j = 7;",
                "do{",
                "    System.out.println(j);",
                "    j--;",
                "}while (j > 0);",
            }},
        // int[] nums2 = new int[5];
        {"MenuItem92", InsertionPoint::BelowLineAfterCaret,
            {
                "int[] nums2 = new int[5];   // массив из 5 чисел",
                "   ",
            }},
        // int[] nums = new int[] { 1, 2, 3, 5 };
        {"MenuItem93", InsertionPoint::BelowLineAfterCaret,
            {
                "int[] nums = new int[] { 1, 2, 3, 5 }; ",
                "   ",
            }},
        // int[][][] nums3 = new int[2][3][4];
        {"MenuItem94", InsertionPoint::BelowLineAfterCaret,
            {
                "int[][][] nums3 = new int[2][3][4]; //Объявление трехмерного массива ",
                "   ",
            }},
        // ArrayList<String> people = new ArrayList...
        {"MenuItem96", InsertionPoint::BelowLineAfterCaret,
            {
                "ArrayList<String> people = new ArrayList<String>();",
                "  // добавим в список ряд элементов",
                "  people.add(\"Tom\");",
            }},
        // StringBuffer strBuffer = new StringBuffer...
        {"MenuItem97", InsertionPoint::BelowLineAfterCaret,
            {
                "StringBuffer strBuffer = new StringBuffer(\"hello\");",
                "  // Метод append() добавляет подстроку в конец StringBuffer",
                "  strBuffer.append(\" world\");",
                "  System.out.println(strBuffer.toString()); // hello world",
            }},
    };
    return snippets;
}

const Snippet& FindSnippet(std::string_view menuItem)
{
    for (const Snippet& snippet : Snippets()) {
        if (menuItem == snippet.menuItem)
            return snippet;
    }
    throw std::out_of_range("no fragment for " + std::string(menuItem));
}

} // namespace tolvik
