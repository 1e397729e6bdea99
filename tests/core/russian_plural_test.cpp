// Russian nouns after a number.
#include "foundation/russian_plural.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// Besides the last digit, the cases check that numbers ending in 11 to 14 take the third form, as
// 111 and 112 do, while 21, 101 and 1000001 take the first.
TEST(RussianPlural, TheFormFollowsTheLastDigitsOfTheNumber)
{
    // The forms go in the order the cases use: after 1, after 2 to 4, after 5 or 0.
    const RussianNounForms elements{"элемент", "элемента", "элементов"};
    const struct {
        unsigned long long count;
        const char* text;
    } cases[] = {
        {0, "0 элементов"},
        {1, "1 элемент"},
        {2, "2 элемента"},
        {4, "4 элемента"},
        {5, "5 элементов"},
        {11, "11 элементов"},
        {12, "12 элементов"},
        {14, "14 элементов"},
        {21, "21 элемент"},
        {22, "22 элемента"},
        {25, "25 элементов"},
        {101, "101 элемент"},
        {111, "111 элементов"},
        {112, "112 элементов"},
        {1000001, "1000001 элемент"},
    };
    // On a failure, the count is printed to name the case.
    for (const auto& c : cases)
        EXPECT_EQ(CountedNoun(c.count, elements), c.text) << c.count;
}

} // namespace
} // namespace tolvik
