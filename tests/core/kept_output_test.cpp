// What a limited run keeps of a long standard error: its end, where an uncaught exception is.
#include "running/kept_output.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// The kept end is built from many appended pieces, and the test checks that it comes back exactly.
TEST(KeptOutput, TheEndOfALongStreamIsKept)
{
    // The chunk sizes run from one byte to ten times the 100-byte limit, so the kept end has to be
    // joined across piece edges. Each piece uses its own letter, so a byte in the wrong place
    // shows.
    for (const std::size_t chunk : {1, 7, 64, 1000}) {
        StreamEnd end(100);
        std::string all;
        for (int i = 0; all.size() < 5000; ++i) {
            const std::string piece = std::string(chunk, static_cast<char>('a' + i % 26));
            all += piece;
            end.Append(piece);
        }
        all += "Exception in thread \"main\" java.lang.ArithmeticException";
        end.Append("Exception in thread \"main\" java.lang.ArithmeticException");
        const std::string kept = end.Finish();
        // The exception line is 56 bytes, so the expected end is that whole line plus the 44
        // letter bytes just before it.
        EXPECT_EQ(kept, all.substr(all.size() - 100)) << chunk;
        EXPECT_TRUE(end.Cut());
    }
    // A stream shorter than the limit comes back whole, and Cut() stays false.
    StreamEnd shortOne(100);
    shortOne.Append("short\n");
    EXPECT_EQ(shortOne.Finish(), "short\n");
    EXPECT_FALSE(shortOne.Cut());
}

TEST(KeptOutput, AShownEndStartsAtAWholeLineAndSaysSo)
{
    EXPECT_EQ(ShownStreamEnd("tail of a line\nException in thread\n", false), "tail of a line\nException in thread\n");
    // When the stream was cut, the partial first line is dropped and the notice line takes its
    // place. When it was not cut (the line above), the text passes through unchanged.
    EXPECT_EQ(ShownStreamEnd("ail of a line\nException in thread\n", true),
        "… (начало потока ошибок пропущено: показан его конец)\nException in thread\n");
}

} // namespace
} // namespace tolvik
