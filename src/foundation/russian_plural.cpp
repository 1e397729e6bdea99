// Russian nouns after a number.
#include "foundation/russian_plural.h"

namespace tolvik {

const char* RussianPluralForm(unsigned long long count, const RussianNounForms& forms)
{
    // 11–14 take the many form whatever their last digit says ("11 элементов", "112 элементов").
    if (count % 100 >= 11 && count % 100 <= 14)
        return forms.many;
    switch (count % 10) {
    case 1:
        return forms.one;
    case 2:
    case 3:
    case 4:
        return forms.few;
    default:
        return forms.many;
    }
}

std::string CountedNoun(unsigned long long count, const RussianNounForms& forms)
{
    return std::to_string(count) + " " + RussianPluralForm(count, forms);
}

} // namespace tolvik
