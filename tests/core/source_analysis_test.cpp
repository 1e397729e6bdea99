// Package and class name rules.
#include "editing/source_analysis.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(SourceAnalysis, PackageOfSourceTexts)
{
    const struct {
        std::vector<std::string> lines;
        std::string package;
        int line;
    } cases[] = {
        {{"package demo;"}, "demo", 0},
        {{"package   com.example.app ;"}, "com.example.app", 0},
        {{"package demo; // main package"}, "demo", 0},
        {{"package demo; class A {}"}, "demo", 0},
        {{"package\tdemo;"}, "demo", 0},
        {{"  \tpackage a.b.c;"}, "a.b.c", 0},
        {{"import mypackage.Util;"}, "", 0},
        {{"/* package x */"}, "", 0},
        {{"// this package prints numbers", "package real.one;"}, "real.one", 1},
        {{"/*", " package hidden;", "*/", "package shown;"}, "shown", 3},
        {{"/** Doc: */", "class A { String s = \"package no;\"; }"}, "", 0},
        {{"String t = \"\"\"", "package inText;", "\"\"\";", "package after;"}, "after", 3},
        {{"packagedemo;"}, "", 0},
        {{"package"}, "", 0},
        {{}, "", 0},
    };
    // FindPackageLine gives the 0-based index of the package line but also 0 when there is none,
    // so only PackageOf's empty result tells the two apart. Line comments, block comments over
    // several lines, string literals and text blocks are skipped. The keyword needs whitespace
    // after it, spaces before the ; are dropped, and text after the ; is ignored.
    for (const auto& c : cases) {
        const VectorLineBuffer buffer(c.lines);
        SCOPED_TRACE(c.lines.empty() ? std::string("(no lines)") : c.lines.front());
        EXPECT_EQ(FindPackageLine(buffer), c.line);
        EXPECT_EQ(PackageOf(buffer), c.package);
    }
}

TEST(SourceAnalysis, PublicClassOfSourceTexts)
{
    const struct {
        std::vector<std::string> lines;
        std::string className;
    } cases[] = {
        {{"//Шаблон ", "import java.util.Scanner; ", "public class first{", "}"}, "first"},
        {{"public final class Квадрат extends Фигура {"}, "Квадрат"},
        {{"public", "  abstract", "  class", "  Split {}"}, "Split"},
        {{"@Deprecated public interface Shape {}"}, "Shape"},
        {{"public enum Day { MON }"}, "Day"},
        {{"public record Point(int x, int y) {}"}, "Point"},
        {{"public sealed class Node permits Leaf {}"}, "Node"},
        {{"class Hidden {}", "public class Shown {}"}, "Shown"},
        {{"// public class InComment {}", "/* public class", "InBlock */ public class Real {}"}, "Real"},
        {{"String s = \"public class InString\";", "public class Outer { public class Inner {} }"}, "Outer"},
        {{"class Main { public static void main(String[] args) {} }"}, ""},
        {{"public static class"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string("(no lines)") : c.lines.front());
        // The name is taken after the first public class, interface, enum or record, with
        // modifiers, annotations and line breaks allowed in between, so Outer wins over Inner. A
        // public method in a non-public class, or public static class with no name, gives an empty
        // name.
        EXPECT_EQ(PublicClassName(VectorLineBuffer(c.lines)), c.className);
    }
}

TEST(SourceAnalysis, NameRules)
{
    EXPECT_EQ(CutAtLastDot("org.demo"), "org");
    // CutAtLastDot gives back the whole string when there is no dot, and an empty string when the
    // only dot is the first character.
    EXPECT_EQ(CutAtLastDot("demo"), "demo");
    EXPECT_EQ(CutAtLastDot("a.b.c"), "a.b");
    EXPECT_EQ(CutAtLastDot(".x"), "");
    EXPECT_EQ(ClassNameFromFile("Main.java"), "Main");
    EXPECT_EQ(ClassNameFromFile("Hello.txt"), "Hell"); // the ending is not examined, five characters go
    EXPECT_EQ(ClassNameFromFile("Консоль.java"), "Консоль");
    // ClassNameFromFile counts the five characters it drops as letters, not bytes. Привет has six
    // letters and keeps П, and Консоль.java keeps Консоль. A name of five characters or fewer
    // gives an empty name.
    EXPECT_EQ(ClassNameFromFile("Привет"), "П");
    EXPECT_EQ(ClassNameFromFile(".java"), "");
    EXPECT_EQ(ClassNameFromFile("a.b"), "");
    EXPECT_EQ(QualifiedClassName("demo", "Main"), "demo.Main");
    EXPECT_EQ(QualifiedClassName("", "Main"), "Main");
    EXPECT_EQ(RemoveAllChars(" a ; b;", ' '), "a;b;");
}

} // namespace
} // namespace tolvik
