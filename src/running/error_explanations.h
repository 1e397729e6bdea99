// Russian explanations of javac's error messages, from a table a teacher can edit. One entry a line:
//
//     cannot find symbol | symbol: variable {1} => Переменная «{1}» не найдена. Проверьте …
//
// left of "=>" javac's message, where {1}, {2} … stand for any text; after " | " optionally one or more of the
// detail lines javac writes below the source line (symbol:, location:, required: …), each after its own " | ",
// which then all have to be there too, with a gap used twice taking the same text everywhere. Right
// of "=>" the explanation, in which {1}, {2} … are replaced by the text they stood for, and {2 элемент|элемента|
// элементов} by that number with the noun in the form that goes with it ("3 элемента"). Runs of blanks count as
// one blank. Lines starting with "#" and empty lines are comments; the first entry that fits wins.
#pragma once

#include "running/javac_diagnostics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

class ErrorExplanations {
public:
    ErrorExplanations() = default;
    // Lines that are neither comments nor entries (no "=>") are skipped.
    static ErrorExplanations Parse(std::string_view tableText);

    // The explanation of the first entry that fits, with its gaps filled; nothing when none fits.
    std::optional<std::string> Explain(const JavacDiagnostic& diagnostic) const;
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string message;
        std::vector<std::string> details; // each must fit one of javac's detail lines; none: any details
        std::string explanation;
    };
    std::vector<Entry> entries_;
};

// The table's file name, in the program folder and in the user's own folder.
inline constexpr char kErrorTableName[] = "javac_errors.txt";

// The message line for an error: "Строка 7: " and the explanation, or javac's own message when the table has
// none.
std::string ErrorMessageLine(const JavacDiagnostic& diagnostic, const ErrorExplanations& explanations);

} // namespace tolvik
