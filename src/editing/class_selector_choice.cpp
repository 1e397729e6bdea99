// Resolving the class selector's text to a class name.
#include "editing/class_selector_choice.h"

#include "foundation/text_case.h"
#include "foundation/text_lines.h"

#include <algorithm>

namespace tolvik {

std::optional<std::string> ClassSelectorChoice(const std::vector<std::string>& items, const std::string& typed)
{
    if (std::find(items.begin(), items.end(), typed) != items.end())
        return typed;
    const std::string name = TrimmedBlanks(typed);
    for (const std::string& item : items) {
        if (EqualIgnoringCase(TrimmedBlanks(item), name))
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
