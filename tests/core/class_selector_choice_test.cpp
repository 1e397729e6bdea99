// The class name the class selector loads for the text in its box.
#include "editing/class_selector_choice.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(ClassSelectorChoice, TypedNamesFindTheirItemOrStandForThemselves)
{
    const std::vector<std::string> items{"", "String", "Math ", "Консоль", "Scanner"};
    const struct {
        const char* typed;
        std::optional<std::string> expected;
    } cases[] = {
        {"String", "String"},
        {"Math ", "Math "}, // an item's blank belongs to its name
        {"math", "Math "},
        {"  scanner ", "Scanner"},
        {"консоль", "Консоль"},
        {"", ""},
        {"   ", ""},
        {"MyList", "MyList"}, // a class without a list yet: its file is named after it
        {" Point ", "Point"},
        {"../key_java", std::nullopt},
        {"a/b", std::nullopt},
        {"Tab\there", std::nullopt},
        {"..", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassSelectorChoice(items, c.typed), c.expected) << c.typed;
}

} // namespace
} // namespace tolvik
