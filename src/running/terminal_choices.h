// The terminals the settings window offers: those installed on this computer, and always the one chosen now.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

// The choices in order: the empty choice (the terminal is then chosen automatically), every known terminal that
// `isInstalled` finds, and `chosen` when it is none of these. A chosen terminal that is missing stays offered, so
// that opening and saving the settings never changes the setting behind the pupil's back.
std::vector<std::string> OfferedTerminals(
    const std::string& chosen, const std::function<bool(const std::string&)>& isInstalled);

} // namespace tolvik
