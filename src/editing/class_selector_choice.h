// The class whose word list the class selector loads for the text in its box: an item chosen from the list, or a
// name the pupil typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// The class name for the box's text `typed` among the selector's `items`: an item equal to it as it stands (an
// item's blanks belong to its name); else the first item equal to it with the surrounding blanks and the letter
// case ignored ("scanner" gives "Scanner", whose file is Scanner.ini); else the typed name without surrounding
// blanks, for a class whose list does not exist yet. Empty: the general list key_java.ini. Nothing when the name
// cannot be a file name in the class_key folder (it holds "/" or a control character, or is "." or "..").
std::optional<std::string> ClassSelectorChoice(const std::vector<std::string>& items, const std::string& typed);

} // namespace tolvik
