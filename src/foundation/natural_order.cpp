// Natural order of names.
#include "foundation/natural_order.h"

#include <algorithm>

namespace tolvik {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA]))
                ++endA;
            while (endB < b.size() && IsDigit(b[endB]))
                ++endB;
            std::string runA = a.substr(i, endA - i);
            std::string runB = b.substr(j, endB - j);
            // The min covers an all-zero run: find_first_not_of gives npos, so "000" becomes "".
            runA.erase(0, std::min(runA.find_first_not_of('0'), runA.size()));
            runB.erase(0, std::min(runB.find_first_not_of('0'), runB.size()));
            // Without leading zeros a shorter run is a smaller number, so "9" sorts before "10"
            // however long the runs are.
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (runA != runB)
                return runA < runB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One name has run out; the one with less left sorts first, so "a" comes before "a1".
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // "a01" and "a1" tie by value; plain byte order puts "a01" first, since '0' is below '1'.
    return a < b; // equal by value ("01" and "1"): still a strict, stable order
}

} // namespace tolvik
