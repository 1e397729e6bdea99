// Russian nouns after a number: "1 элемент", "3 элемента", "5 элементов", "21 элемент", "12 элементов".
#pragma once

#include <string>

namespace tolvik {

// The three forms of a noun: after 1 (21, 101 …), after 2–4 (22–24 …), and after the rest (0, 5–20, 111–114 …).
// UTF-8 text.
struct RussianNounForms {
    const char* one; // "элемент"
    const char* few; // "элемента"
    const char* many; // "элементов"
};

// The form that goes with `count`.
const char* RussianPluralForm(unsigned long long count, const RussianNounForms& forms);

// `count`, a blank and the form that goes with it: "3 элемента".
std::string CountedNoun(unsigned long long count, const RussianNounForms& forms);

} // namespace tolvik
