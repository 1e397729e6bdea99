// The editor's side of the debugger helper's protocol: the helper's sample messages read back, in pieces of any
// size, and the commands as the helper reads them.
#include "debugging/debug_protocol.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

// A stop as the helper sends it (docs/debugger-protocol.md), with a blob holding a line break and Cyrillic.
const char kStop[] = "stopped exception\n"
                     "exception #29\njava.lang.ArithmeticException\n"
                     "message #9\n/ by zero\n"
                     "frame 0 6 #11\nMain.square\n"
                     "file #9\nMain.java\n"
                     "var 1 0 local string 0 #1\ns\n"
                     "value #13\nПри\nвет\n"
                     "var 2 0 local array 3 #1\na\n"
                     "value #5\nint[]\n"
                     "var 3 2 item primitive 0 #3\n[0]\n"
                     "value #1\n4\n"
                     "frame 1 18 #9\nMain.main\n"
                     "file #9\nMain.java\n"
                     "end\n";

TEST(DebugProtocolTest, AStopIsReadWithItsFramesAndRows)
{
    // A fresh reader holds no bytes, so the whole of kStop fed at once must yield exactly one
    // message.
    HelperMessageReader reader;
    reader.Feed(kStop);
    const std::optional<HelperMessage> message = reader.Next();
    ASSERT_TRUE(message);
    // Blob lengths count UTF-8 bytes, not characters: "value #13" covers "При" (6 bytes), the line
    // break (1) and "вет" (6), so 6+1+6 = 13.
    EXPECT_EQ(message->kind, HelperMessage::Kind::Stopped);
    const DebugStop& stop = message->stop;
    EXPECT_EQ(stop.reason, "exception");
    EXPECT_EQ(stop.exceptionClass, "java.lang.ArithmeticException");
    EXPECT_EQ(stop.exceptionMessage, "/ by zero");
    ASSERT_EQ(stop.frames.size(), 2u);
    EXPECT_EQ(stop.frames[0].method, "Main.square");
    EXPECT_EQ(stop.frames[0].line, 6);
    EXPECT_EQ(stop.frames[0].file, "Main.java");
    ASSERT_EQ(stop.frames[0].rows.size(), 3u);
    // The blob keeps its inner line break; only the break that closes the blob is dropped.
    EXPECT_EQ(stop.frames[0].rows[0].raw, "При\nвет");
    EXPECT_EQ(stop.frames[0].rows[1].kind, "array");
    EXPECT_EQ(stop.frames[0].rows[1].count, 3);
    // In "var 3 2 item primitive 0 #3" the second number is the parent row, so [0] hangs under the
    // array row "var 2 …".
    EXPECT_EQ(stop.frames[0].rows[2].parent, 2);
    EXPECT_EQ(stop.frames[0].rows[2].name, "[0]");
    EXPECT_EQ(stop.frames[1].line, 18);
    // A frame with no var lines before the next frame or end has no rows.
    EXPECT_TRUE(stop.frames[1].rows.empty());
    // Nothing is left after "end", so Next gives nothing rather than a partial or repeated
    // message.
    EXPECT_FALSE(reader.Next());
}

TEST(DebugProtocolTest, MessagesComingByteByByteAreReadWhenWhole)
{
    // Four messages back to back, including the stop, so every split point inside a header, blob
    // or "end" line is crossed.
    const std::string bytes = std::string("listening 40123 ab12\nend\n") + kStop + "input 1\nend\nended exit\nend\n";
    HelperMessageReader reader;
    std::vector<HelperMessage> messages;
    for (char c : bytes) {
        reader.Feed(std::string(1, c));
        // Next is drained after each byte because one byte can complete a message; it must give
        // nothing while a message is still partial.
        while (auto message = reader.Next())
            messages.push_back(*message);
    }
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].kind, HelperMessage::Kind::Listening);
    EXPECT_EQ(messages[0].port, 40123);
    EXPECT_EQ(messages[0].token, "ab12");
    EXPECT_EQ(messages[1].stop.frames.size(), 2u);
    EXPECT_EQ(messages[2].kind, HelperMessage::Kind::Input);
    // "input 1" sets waitingForInput; the "input 0" case below leaves it false.
    EXPECT_TRUE(messages[2].waitingForInput);
    EXPECT_EQ(messages[3].kind, HelperMessage::Kind::Ended);
    EXPECT_EQ(messages[3].text, "exit");
}

TEST(DebugProtocolTest, TheSimpleMessagesAndUnknownOnes)
{
    struct Case {
        const char* bytes;
        HelperMessage::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {"started\nend\n", HelperMessage::Kind::Started, ""},
        {"running\nend\n", HelperMessage::Kind::Running, ""},
        {"input 0\nend\n", HelperMessage::Kind::Input, ""},
        {"ended disconnected\nend\n", HelperMessage::Kind::Ended, "disconnected"},
        {"unavailable #10\nнет jdi\nend\n", HelperMessage::Kind::Unavailable, "нет jdi"},
        {"newer-word 1 #5\nextra\nend\n", HelperMessage::Kind::Other, ""},
    };
    for (const Case& c : cases) {
        HelperMessageReader reader;
        reader.Feed(c.bytes);
        const auto message = reader.Next();
        ASSERT_TRUE(message) << c.bytes;
        EXPECT_EQ(message->kind, c.kind) << c.bytes;
        EXPECT_EQ(message->text, c.text) << c.bytes;
        EXPECT_FALSE(message->waitingForInput) << c.bytes;
    }
}

TEST(DebugProtocolTest, AHelperThatBreaksTheFramingIsSaidToHaveFailed)
{
    HelperMessageReader reader;
    // The blob "#5" takes "Main." and the next byte is 'm', not the closing line break, so the
    // framing is broken after the first whole message.
    reader.Feed("started\nend\nframe 0 3 #5\nMain.mXend\n");
    const auto first = reader.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, HelperMessage::Kind::Started);
    EXPECT_FALSE(reader.Next());
    // After a framing break Next gives nothing and Failed reports it, instead of guessing where
    // the next message starts.
    EXPECT_TRUE(reader.Failed());
}

TEST(DebugProtocolTest, CommandsAreWholeMessages)
{
    // The file name is a blob: "Мой.java" is three two-byte letters plus ".java", 6+5 = 11 bytes;
    // true gives "break", false gives "clear".
    EXPECT_EQ(BreakpointCommand("Мой.java", 12, true), "break 12 #11\nМой.java\nend\n");
    EXPECT_EQ(BreakpointCommand("Main.java", 3, false), "clear 3 #9\nMain.java\nend\n");
    EXPECT_EQ(StepCommand(StepKind::Over), "step over\nend\n");
    EXPECT_EQ(StepCommand(StepKind::Into), "step into\nend\n");
    EXPECT_EQ(StepCommand(StepKind::Out), "step out\nend\n");
    EXPECT_EQ(ContinueCommand(), "continue\nend\n");
    EXPECT_EQ(StopCommand(), "stop\nend\n");
    // The port and token from the listening message go into the JVM's own words, with server=n and
    // suspend=y.
    EXPECT_EQ(DebugAgentWords(40123, "ab12"),
        "-agentlib:jdwp=transport=dt_socket,server=n,address=127.0.0.1:40123,suspend=y -Dtolvik.debug.token=ab12");
}

} // namespace
} // namespace tolvik
