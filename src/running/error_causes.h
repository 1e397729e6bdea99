// What most likely went wrong, read from the source around javac's line and column. javac names a symptom: "';'
// expected" for "If (x > 0)", "')' expected" for "\"Привет\" \"мир\"", "illegal start of expression" at the next
// method when a "}" is missing above. The cause a pupil can act on comes first on the message line, then the
// table's explanation of javac's own words; an unknown name also gets the closest name the program or the word
// lists know ("«Sytem» — возможно, «System»?").
#pragma once

#include "running/error_explanations.h"
#include "running/javac_diagnostics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// The likely cause of `diagnostic` in `source` (the whole file javac read, UTF-8), as one short Russian phrase
// without a final stop ("«If» пишется с маленькой буквы: if"); nothing when the tokens there fit no known pattern.
// `standardNames` tells the methods and classes of the word lists from other names.
std::optional<std::string> LikelyCause(
    const JavacDiagnostic& diagnostic, std::string_view source, const std::vector<std::string>& standardNames);

// The name closest to `name` among `namesOfFile` (NamesIn of the source) and `standardNames`: differing only in letter
// case (nearest), or by one letter (two in a name of five letters or more, none in a name of one or two).
struct CloseName {
    std::string name;
    bool ofFile = false; // written in the source, not only in the word lists
};
std::optional<CloseName> ClosestName(const std::string& name, const std::vector<std::string>& namesOfFile,
    const std::vector<std::string>& standardNames);

// For a name javac does not know ("cannot find symbol", "package Sytem does not exist"): the closest name declared
// in `source` or among `standardNames` (the classes and methods of the word lists), differing only in letter case
// or by one letter (two in a name of five letters or more, none in a name of one or two). A name of the file:
// "Возможно, вы имели в виду «Число»?"; a standard one: "«Sytem» — возможно, «System»?". Nothing when no name is that
// close.
std::optional<std::string> DidYouMean(
    const JavacDiagnostic& diagnostic, std::string_view source, const std::vector<std::string>& standardNames);

// The distinct names (identifiers) written in `text`, in the order they first appear: the candidates a word list
// offers to DidYouMean.
std::vector<std::string> NamesIn(std::string_view text);

// The message line for an error: "Строка 7: ", the likely cause and the closest name when there are any, then the
// table's explanation (javac's own message when the table has none).
std::string ExplainedErrorLine(const JavacDiagnostic& diagnostic, const ErrorExplanations& explanations,
    std::string_view source, const std::vector<std::string>& standardNames);

} // namespace tolvik
