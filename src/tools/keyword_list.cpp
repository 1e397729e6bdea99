// The keyword list editor's items.
#include "tools/keyword_list.h"

#include "foundation/text_case.h"

#include <algorithm>
#include <cstring>

namespace tolvik {
namespace {

// Each item's folded form is compared with strcoll in the current locale, and the sort is stable,
// so items that fold alike keep the order they came in.
void SortIgnoringCase(std::vector<std::string>& items)
{
    // Fold once per item rather than once per comparison: lists of thousands of words are sorted on every load.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(FoldCase(item), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return std::strcoll(a.first.c_str(), b.first.c_str()) < 0; });
    // keyed holds exactly one pair per item, so every slot gets its string back in sorted order.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

} // namespace

void KeywordList::Load(std::vector<std::string> items)
{
    items_ = std::move(items);
    if (sorted_)
        SortIgnoringCase(items_);
}

std::size_t KeywordList::Add(std::string item)
{
    std::size_t index = items_.size();
    if (sorted_) {
        // This relies on items_ already being sorted, which sorted mode keeps; upper_bound puts a
        // new item after any equal ones.
        const auto place = std::upper_bound(items_.begin(), items_.end(), item,
            [](const std::string& a, const std::string& b) { return CollatesBeforeIgnoringCase(a, b); });
        index = static_cast<std::size_t>(place - items_.begin());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return index;
}

std::optional<std::size_t> KeywordList::Find(std::string_view text) const
{
    // The text is folded once, but each item is folded again on every call; the scan stops at the
    // first match.
    const std::string folded = FoldCase(text);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (FoldCase(items_[i]) == folded)
            return i;
    return std::nullopt;
}

void KeywordList::Remove(std::size_t index)
{
    // An index past the end is ignored rather than rejected.
    if (index < items_.size())
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void KeywordList::KeepSorted()
{
    sorted_ = true;
    SortIgnoringCase(items_);
}

std::string KeywordListCaption(const std::string& keywordFile)
{
    constexpr std::string_view extension = ".ini";
    // The size must be strictly greater, so a name that is only ".ini" counts as having no
    // extension.
    const bool hasExtension = keywordFile.size() > extension.size()
        && keywordFile.compare(keywordFile.size() - extension.size(), extension.size(), extension) == 0;
    if (keywordFile == "key_java.ini")
        return "Общий список слов Java: " + keywordFile;
    if (!hasExtension)
        return "Список слов: " + keywordFile;
    // For example, "String.ini" gives "Список слов класса String: String.ini".
    return "Список слов класса " + keywordFile.substr(0, keywordFile.size() - extension.size()) + ": " + keywordFile;
}

} // namespace tolvik
