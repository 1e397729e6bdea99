// Resolving the class selector's text to a class name.
#include "editing/class_selector_choice.h"

#include "editing/text_case.h"

#include <algorithm>

namespace tolvik {
namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<std::string> ClassSelectorChoice(const std::vector<std::string>& items, const std::string& typed)
{
    if (std::find(items.begin(), items.end(), typed) != items.end())
        return typed;
    const std::string name = Trimmed(typed);
    for (const std::string& item : items) {
        if (EqualIgnoringCase(Trimmed(item), name))
            return item;
    }
    // The name becomes a file name inside class_key, which the keyword list editor may write: nothing that leads
    // out of the folder or breaks a line.
    const bool control
        = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
    if (name.find('/') != std::string::npos || control || name == "." || name == "..")
        return std::nullopt;
    return name;
}

} // namespace tolvik
