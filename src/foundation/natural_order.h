// Natural order of names, as people number things: "2" before "10".
#pragma once

#include <string>

namespace tolvik {

// Byte order, except that runs of digits compare by their value: Main$2.class before Main$10.class, test 2 before
// test 10. Names equal by value ("01" and "1") still get a fixed order.
bool NaturalLess(const std::string& a, const std::string& b);

} // namespace tolvik
