// SHA-256 of a byte string, written in a hand-in's info file so that the teacher sees a file changed after it was
// handed in. Small and self-contained: the program links no cryptographic library for this one use.
#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// The checksum as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace tolvik
