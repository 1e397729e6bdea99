// The cause search as the editor drives it: "try" messages out, "checked" answers in, one at a time; the cause is
// handed on only for the text that was searched.
#include "cause_finding/cause_finder.h"
#include "cause_finding/cause_texts.h"
#include "running/source_tokens.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

const std::string kSource = "public class Main {\n    public static void main(String[] args) {\n        int x = 3;\n"
                            "        int y = 2 x;\n    }\n}\n";
const std::string kMended = "public class Main {\n    public static void main(String[] args) {\n        int x = 3;\n"
                            "        int y = 2 * x;\n    }\n}\n";
const FirstError kError{4, 17, "compiler.err.expected"};

std::string TokensOf(const std::string& text)
{
    std::string joined;
    for (const auto& token : SignificantTokens(text))
        joined.append(token.text).push_back('\x1f');
    return joined;
}

// The service's answer to a "try" message: the mended text compiles, every other keeps the error.
ProtocolMessage AnswerTo(const std::string& request)
{
    MessageReader reader;
    reader.Feed(request);
    const auto message = reader.Next();
    const std::string id = message->Head().Field(0);
    const bool mended = TokensOf(*message->Find("source")->blob) == TokensOf(kMended);
    std::string answer = Record("checked", {id, mended ? "0" : "1", "3"});
    if (!mended)
        answer += BlobRecord("diagnostic", {"ERROR", "4", "18", "0", "0", "compiler.err.expected"}, "';' expected");
    answer += kEndOfMessage;
    reader.Feed(answer);
    return *reader.Next();
}

struct Editor {
    std::vector<std::string> sent;
    long version = 5;
    std::vector<FoundCause> found;
    bool serviceReady = true;
    CauseFinder finder{[this](const std::string& message) { return serviceReady && (sent.push_back(message), true); },
        [] { return 0.0; }, [this] { return version; }, [this](const FoundCause& cause) { found.push_back(cause); }};

    // Answers the messages one at a time, as the main loop would; `typed` runs before the answer number `when`.
    void Answer(int when = -1, const std::function<void()>& typed = {})
    {
        for (size_t at = 0; at < sent.size() && finder.Running(); ++at) {
            if (static_cast<int>(at) == when && typed)
                typed();
            EXPECT_TRUE(finder.OnAnswer(AnswerTo(sent[at])));
        }
    }
};

TEST(CauseFinder, FindsTheCauseOneAnswerAtATime)
{
    Editor editor;
    editor.finder.Start({kSource, kError, 5, {}}, "/tmp", "Main.java");
    ASSERT_EQ(editor.sent.size(), 1u); // one message at a time, the next when its answer comes
    EXPECT_EQ(editor.sent[0].rfind("try 1000000000 parse\n", 0), 0u);
    editor.Answer();
    EXPECT_FALSE(editor.finder.Running());
    ASSERT_EQ(editor.found.size(), 1u);
    EXPECT_EQ(CauseSentence(kSource, editor.found[0].edit), "Между «2» и «x» нужен знак: «2 * x»");
    // An answer nobody waits for (the typing check's) is left to its owner.
    EXPECT_FALSE(editor.finder.OnAnswer(AnswerTo(editor.sent[0])));
}

TEST(CauseFinder, ATextChangedMeanwhileGetsNoCause)
{
    Editor editor;
    editor.finder.Start({kSource, kError, 5, {}}, "/tmp", "Main.java");
    editor.Answer(0, [&] { editor.version = 6; });
    EXPECT_FALSE(editor.finder.Running());
    EXPECT_TRUE(editor.found.empty());
    EXPECT_EQ(editor.sent.size(), 1u); // nothing more is tried for a text no longer there
}

TEST(CauseFinder, NoServiceNoCause)
{
    Editor editor;
    editor.serviceReady = false;
    editor.finder.Start({kSource, kError, 5, {}}, "/tmp", "Main.java");
    EXPECT_FALSE(editor.finder.Running());
    EXPECT_TRUE(editor.found.empty());
}

TEST(CauseFinder, ANewSearchDropsTheOldOne)
{
    Editor editor;
    editor.finder.Start({kSource, kError, 5, {}}, "/tmp", "Main.java");
    const std::string first = editor.sent[0];
    editor.finder.Start({kSource, kError, 5, {}}, "/tmp", "Main.java");
    EXPECT_FALSE(editor.finder.OnAnswer(AnswerTo(first))); // the dropped search's answer
    editor.sent.erase(editor.sent.begin());
    editor.Answer();
    EXPECT_EQ(editor.found.size(), 1u);
}

// The cold javac's words carry no code: the text itself is checked first, and the search starts from its error.
TEST(CauseFinder, StartsFromTheTextAlone)
{
    Editor editor;
    editor.finder.Start({kSource, {}, 5, {}}, "/tmp", "Main.java");
    ASSERT_EQ(editor.sent.size(), 1u);
    EXPECT_EQ(editor.sent[0].rfind("try 1000000000 attribute\n", 0), 0u);
    editor.Answer();
    ASSERT_EQ(editor.found.size(), 1u);
    EXPECT_EQ(CauseSentence(kSource, editor.found[0].edit), "Между «2» и «x» нужен знак: «2 * x»");
}

} // namespace
} // namespace tolvik
