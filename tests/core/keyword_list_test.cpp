// The keyword list editor's items: adding, whole-word search without regard to case, deleting, sorted mode; and
// the case folding under them.
#include "foundation/text_case.h"
#include "tools/keyword_list.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

using Items = std::vector<std::string>;

TEST(TextCase, FoldsLatinAndCyrillicCapitals)
{
    const struct {
        std::string text;
        std::string folded;
    } cases[] = {
        {"Class", "class"},
        {"ПРИВЕТ Ёжик", "привет ёжик"},
        {"ЄІЇҐЎ", "єіїґў"},
        {"ÀÉÖØÞ×", "àéöøþ×"},
        {"ŁŚŽŸ", "łśžÿ"},
        {"x_1 = {}", "x_1 = {}"},
        {"\xFF\xC3", "\xFF\xC3"}, // not UTF-8: as it is
        {"", ""},
    };
    // Capitals are lowered in ASCII, Cyrillic, Latin-1 and Latin Extended-A. "×" is not a letter
    // and stays as it is. Bytes that are not UTF-8 pass through unchanged, and the empty string
    // stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FoldCase(c.text), c.folded);
    }
    // The comparisons work on folded text. "Scanne" fails because a whole-string match needs equal
    // length after folding. "abstract" sorts before "String" because case is ignored.
    EXPECT_TRUE(EqualIgnoringCase("Scanner", "sCANNER"));
    EXPECT_FALSE(EqualIgnoringCase("Scanner", "Scanne"));
    EXPECT_TRUE(StartsWithIgnoringCase("StringBuilder", "stringb"));
    EXPECT_TRUE(CollatesBeforeIgnoringCase("abstract", "String"));
    EXPECT_FALSE(CollatesBeforeIgnoringCase("String", "abstract"));
}

TEST(KeywordList, CaptionNamesTheListAndItsFile)
{
    const struct {
        std::string file;
        std::string caption;
    } cases[] = {
        {"key_java.ini", "Общий список слов Java: key_java.ini"},
        {"String.ini", "Список слов класса String: String.ini"},
        {"Консоль.ini", "Список слов класса Консоль: Консоль.ini"},
        {".ini", "Список слов: .ini"},
        {"words.txt", "Список слов: words.txt"},
    };
    // "key_java.ini" gets the general Java caption. Any other .ini name puts its stem in as a
    // class name, in any script. An empty stem, or a file that is not .ini, gets the plain
    // caption.
    for (const auto& c : cases)
        EXPECT_EQ(KeywordListCaption(c.file), c.caption) << c.file;
}

TEST(KeywordList, SearchFindsTheFirstWholeItemIgnoringCase)
{
    KeywordList list;
    // The list holds two items that differ only in case, an empty item at index 4 and a Cyrillic
    // item.
    list.Load({"public", "class", "Class", "Привет", "", "System.out.println();"});
    const struct {
        std::string text;
        std::optional<std::size_t> found;
    } cases[] = {
        {"Class", 1},
        {"CLASS", 1},
        {"clas", std::nullopt}, // a part of a word does not count
        {"class ", std::nullopt},
        {"привет", 3},
        {"", 4},
        {"system.OUT.println();", 5},
    };
    // Find returns the index of the first item equal to the whole text after folding. "CLASS"
    // finds 1, not 2. "clas" and "class " find nothing, so there is no prefix match and no
    // trimming.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.Find(c.text), c.found);
    }
}

TEST(KeywordList, AddsAndRemovesInDisplayOrder)
{
    KeywordList list;
    list.Load({"b", "a"});
    // In unsorted mode, Add appends at the end and returns the new index. Duplicates and the empty
    // string are accepted.
    EXPECT_EQ(list.Add("abstract"), 2u);
    EXPECT_EQ(list.Add("abstract"), 3u);
    EXPECT_EQ(list.Add(""), 4u);
    EXPECT_EQ(list.Items(), (Items{"b", "a", "abstract", "abstract", ""}));
    list.Remove(0);
    // An index past the end is ignored, and the list is left unchanged.
    list.Remove(99);
    EXPECT_EQ(list.Items(), (Items{"a", "abstract", "abstract", ""}));
    EXPECT_FALSE(list.Sorted());
}

TEST(KeywordList, SortedModeKeepsEveryAddedAndLoadedItemInPlace)
{
    KeywordList list;
    list.Load({"while", "Boolean", "яблоко", "Арбуз", "class"});
    // KeepSorted reorders the loaded items with Latin before Cyrillic, ignoring case within each
    // script: "Boolean" comes before "class", and "Арбуз" before "яблоко".
    list.KeepSorted();
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.Items(), (Items{"Boolean", "class", "while", "Арбуз", "яблоко"}));

    // Load replaces every item, and sorted mode stays on.
    list.Load({"String"});
    // Add returns the position it inserted at. "Zero" lands at 2 after "String", and "бук" goes to
    // the end at 3.
    EXPECT_EQ(list.Add("abstract"), 0u); // letter case does not decide the order
    EXPECT_EQ(list.Add("Zero"), 2u);
    EXPECT_EQ(list.Add("бук"), 3u);
    EXPECT_EQ(list.Items(), (Items{"abstract", "String", "Zero", "бук"}));

    list.Load({"z", "Y", "x"}); // loads stay sorted
    EXPECT_EQ(list.Items(), (Items{"x", "Y", "z"}));
}

} // namespace
} // namespace tolvik
