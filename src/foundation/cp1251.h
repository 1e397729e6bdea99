// Text read in the Windows-1251 code page, turned into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvik {

// The character Windows-1251 gives the byte `byte` (0x80 to 0xFF), as a code point. The byte 0x98, which the code
// page leaves unassigned, gives U+0098; bytes below 0x80 give themselves.
char32_t Cp1251CodePoint(unsigned char byte);

// Every byte below 0x80 as it is, every other byte as the UTF-8 form of its Windows-1251 character (two or three
// bytes). The text is not examined first: UTF-8 given to it comes out garbled.
std::string Cp1251ToUtf8(std::string_view bytes);

} // namespace tolvik
