// The Windows-1251 conversion, checked against the C library's own table.
#include "foundation/cp1251.h"
#include "foundation/utf8_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace tolvik {
namespace {

// The C library's conversion of `in` from `from` to `to`; nothing when it refuses (an unassigned character).
std::optional<std::string> Iconv(const char* to, const char* from, std::string in)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(in.size() * 4 + 4, '\0');
    char* inPointer = in.data();
    size_t inLeft = in.size();
    char* outPointer = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Cp1251, ConvertsCyrillicText)
{
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2"; // Привет
    EXPECT_EQ(Cp1251ToUtf8(privet), "Привет");
    EXPECT_EQ(Cp1251ToUtf8(privet).size(), 12u);
    EXPECT_EQ(Cp1251ToUtf8(std::string("a\0\n\x7F", 4)), std::string("a\0\n\x7F", 4));
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98"); // unassigned in the code page: U+0098
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8\xB9\x88"), "Ёё№€");
    EXPECT_EQ(Cp1251ToUtf8(""), "");
    // Already UTF-8: every byte converted on its own, as the command does.
    EXPECT_EQ(Cp1251ToUtf8("я"), "СЏ");
}

TEST(Cp1251, EveryHighByteMatchesTheReferenceTableAndRoundTrips)
{
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string in(1, static_cast<char>(byte));
        const std::string converted = Cp1251ToUtf8(in);
        EXPECT_EQ(ValidSequenceLength(converted, 0), converted.size());
        EXPECT_GE(converted.size(), 2u);
        EXPECT_LE(converted.size(), 3u);
        if (byte == 0x98) {
            EXPECT_EQ(converted, "\xC2\x98");
            continue;
        }
        const auto reference = Iconv("UTF-8", "CP1251", in);
        ASSERT_TRUE(reference.has_value());
        EXPECT_EQ(converted, *reference);
        EXPECT_EQ(Iconv("CP1251", "UTF-8", converted), in);
    }
}

} // namespace
} // namespace tolvik
