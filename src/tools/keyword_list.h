// The word list the keyword list editor shows: items in display order, with a sorted mode that, once switched on,
// keeps them in the locale's collation order without regard to letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// The line above the list that names it: the general list of Ctrl+Space (key_java.ini) or a class's list
// ("String.ini"), with the file's name, so that a teacher knows which file in class_key is being edited.
std::string KeywordListCaption(const std::string& keywordFile);

class KeywordList {
public:
    const std::vector<std::string>& Items() const { return items_; }
    bool Sorted() const { return sorted_; }

    // Replaces all items (sorted in sorted mode).
    void Load(std::vector<std::string> items);
    // Adds `item` as it is (empty and repeated items too): at the end, or at its sorted place in sorted mode.
    // Gives its index.
    std::size_t Add(std::string item);
    // The first item, in display order, that equals `text` as a whole without regard to letter case.
    std::optional<std::size_t> Find(std::string_view text) const;
    // Removes the item at `index`; an index past the end changes nothing.
    void Remove(std::size_t index);
    // Sorts the items and keeps them sorted from now on; there is no way back.
    void KeepSorted();

private:
    std::vector<std::string> items_;
    bool sorted_ = false;
};

} // namespace tolvik
