// Whether a program's answer is the expected one, as a teacher checking by eye would judge it: line ends CR LF and
// LF alike, blanks at the ends of lines and empty lines at the end of the answer do not count. For tasks with
// fractions, numbers may be compared with a tolerance. A UTF-8 byte-order mark at the start of either answer (Windows
// Notepad writes one) is not part of it. Texts are bytes (UTF-8 as the tests are written).
#pragma once

#include <string>
#include <string_view>

namespace tolvik {

struct ComparisonOptions {
    // Numbers in the same place of a line are equal when they differ by at most `tolerance`, absolutely or
    // relative to the expected number; a decimal comma counts as a point (a Russian locale prints 2,5).
    bool numbersWithTolerance = false;
    double tolerance = 1e-6;
};

struct Comparison {
    bool same = true;
    // The first line that differs (1-based), with both lines as they stand (without the line end); 0 when same.
    int line = 0;
    std::string expected;
    std::string received;
    bool expectedMissing = false; // the expected answer ended before this line
    bool receivedMissing = false; // the program's answer ended before this line
    // The line differs where the program printed a number with a decimal comma and the answer has a point (printf
    // and String.format in a Russian locale).
    bool decimalComma = false;
    // Compared exactly, the answers differ, but numbers compared with the tolerance would make them the same.
    bool sameWithTolerance = false;
};

Comparison CompareAnswers(std::string_view expected, std::string_view received, const ComparisonOptions& options);

// The difference in words: "Строка 3: ожидалось «26», получено «25»", followed by what to do when the program
// printed a decimal comma or the tolerance would accept the answer. Long lines are cut, invalid bytes shown as
// U+FFFD. Empty for answers that are the same.
std::string DifferenceInWords(const Comparison& comparison);

} // namespace tolvik
