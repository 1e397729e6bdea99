/*
 * Checks the reader of the record protocol: a message is a run of records, each either a word with
 * fields on one line or a blob whose stated length says how many bytes follow, closed by an end
 * marker. SampleMessage builds one message with the Record and BlobRecord helpers, and
 * ExpectSample checks what the reader made of it. MessageReader takes bytes in any split through
 * Feed and hands out only whole messages through Next. Once it fails on bad input it stays failed.
 */
#include "compiling/protocol_records.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

std::string SampleMessage()
{
    // A blob may hold line ends, blanks, "end" lines and '#' words: only its length says where it ends.
    return Record("checked", {"7", "1", "42"}) + BlobRecord("diagnostic", {"ERROR", "3", "5"}, "';' expected")
        + BlobRecord("output", {}, "Main.java:3: error\nend\n#5 x\n") + BlobRecord("stdout", {}, "") + kEndOfMessage;
}

// Head is the first record. Number(i) parses field i, and Number(i, fallback) gives the fallback
// when there is no such field: "checked" has three fields, so index 3 yields -5.
void ExpectSample(const ProtocolMessage& message)
{
    ASSERT_EQ(message.records.size(), 4u);
    EXPECT_EQ(message.Head().word, "checked");
    EXPECT_EQ(message.Head().Number(0), 7);
    EXPECT_EQ(message.Head().Number(2), 42);
    EXPECT_EQ(message.Head().Number(3, -5), -5);
    // Find returns nullptr when no record has the word, so the ASSERT guards the dereferences
    // below.
    const ProtocolRecord* diagnostic = message.Find("diagnostic");
    ASSERT_NE(diagnostic, nullptr);
    EXPECT_EQ(diagnostic->fields, (std::vector<std::string>{"ERROR", "3", "5"}));
    EXPECT_EQ(diagnostic->blob, "';' expected");
    EXPECT_EQ(message.Find("output")->blob, "Main.java:3: error\nend\n#5 x\n");
    EXPECT_EQ(message.Find("stdout")->blob, "");
    EXPECT_EQ(message.Find("missing"), nullptr);
}

TEST(ProtocolRecords, AMessageComesOutWholeHoweverItsBytesArrive)
{
    // Two messages back to back check that bytes left over from one Feed are carried into the
    // second message.
    const std::string bytes = SampleMessage() + SampleMessage();
    // Pieces of 1, 2 and 7 bytes cut through lines, length prefixes and blob bodies at different
    // points; the last size feeds everything at once.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, bytes.size()}) {
        SCOPED_TRACE(piece);
        MessageReader reader;
        std::vector<ProtocolMessage> messages;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            reader.Feed(std::string_view(bytes).substr(at, piece));
            // Drained after every Feed, since one chunk may complete zero, one or two messages.
            while (auto message = reader.Next())
                messages.push_back(std::move(*message));
        }
        EXPECT_FALSE(reader.Failed()) << reader.Error();
        EXPECT_FALSE(reader.InsideMessage());
        ASSERT_EQ(messages.size(), 2u);
        ExpectSample(messages[0]);
        ExpectSample(messages[1]);
    }
}

TEST(ProtocolRecords, AHalfMessageIsNotHandedOut)
{
    MessageReader reader;
    const std::string bytes = SampleMessage();
    // Only the final byte, the line end after the end marker, is held back, so the reader must
    // wait for a complete end line.
    reader.Feed(std::string_view(bytes).substr(0, bytes.size() - 1));
    EXPECT_FALSE(reader.Next().has_value());
    EXPECT_TRUE(reader.InsideMessage());
    reader.Feed("\n");
    EXPECT_TRUE(reader.Next().has_value());
}

TEST(ProtocolRecords, ABrokenOrHostilePeerFailsTheReaderForGood)
{
    // No line end follows, so the reader must fail once the limit is passed rather than wait for a
    // newline.
    const std::string tooLongLine(kLongestRecordLine + 2, 'x');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a line over the limit without its end", tooLongLine},
        {"a line over the limit", tooLongLine + "\nend\n"},
        {"a blob over the limit", "output #" + std::to_string(kLargestBlob + 1) + "\n"},
        {"a blob length that is no number", "output #12x\nend\n"},
        {"a blob not followed by a line end", "output #2\nabXend\n"},
        {"an end without records", "end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageReader reader;
        reader.Feed(c.bytes);
        EXPECT_TRUE(reader.Failed());
        // A well-formed message fed after the failure still yields nothing.
        reader.Feed(SampleMessage());
        EXPECT_FALSE(reader.Next().has_value());
    }
}

} // namespace
} // namespace tolvik
