// The cause said in Russian from the edit that mends it, in words a pupil understands ("В имени не может быть
// пробела: «sum ma» → «summa»"), and the place to mark.
#pragma once

#include "cause_finding/candidate_edits.h"

#include <string>
#include <string_view>

namespace tolvik {

// One short sentence without a final stop, naming the place by its line where the line matters.
std::string CauseSentence(std::string_view source, const CandidateEdit& edit);

// Where the edit's first change is: the line (1-based) and the byte offset in that line.
struct CausePlace {
    int line = 1;
    std::size_t column = 0;
};
CausePlace PlaceOfEdit(std::string_view source, const CandidateEdit& edit);

// The message line for an error with a found cause: "Строка 7: ", the cause, then the table's explanation.
std::string CauseMessageLine(
    std::string_view source, const CandidateEdit& edit, int errorLine, const std::string& explanation);

} // namespace tolvik
