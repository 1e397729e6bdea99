// The editor styles of tokens: long tokens in short pieces that Scintilla's width cache can hold.
#include "editing/token_styles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tolvik {
namespace {

// A long text of words, as in a pasted paragraph; `seed` varies the words.
std::string Words(std::size_t bytes, unsigned seed, const std::vector<std::string>& vocabulary)
{
    std::string text;
    for (unsigned i = seed; text.size() < bytes; i = i * 1103515245u + 12345u)
        text += vocabulary[(i >> 16) % vocabulary.size()] + ' ';
    return text.substr(0, bytes);
}

std::string Styled(const std::string& text, TokenKind kind)
{
    std::string styles(text.size(), '\xff');
    StyleToken(text, {0, static_cast<std::uint32_t>(text.size()), kind}, styles.data());
    return styles;
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

TEST(TokenStyles, LongTokensAreStyledInShortPiecesOfTheirKind)
{
    const std::vector<std::string> latin = {"int", "value", "return", "the", "of", "Scanner", "x"};
    const std::vector<std::string> cyrillic = {"съешь", "же", "ещё", "этих", "мягких", "французских", "булок"};
    std::string base64;
    for (unsigned i = 1; base64.size() < 3000; i = i * 69069u + 1u)
        base64 += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i >> 20) % 64];
    const struct {
        const char* name;
        std::string text;
        TokenKind kind;
        bool pieced;
    } cases[] = {
        {"short string", "\"short\"", TokenKind::String, false},
        {"token of the longest unpieced length", std::string(kLongestUnpiecedToken, 'a'), TokenKind::Identifier, false},
        {"long run of blanks", std::string(5000, ' '), TokenKind::Space, false},
        {"Latin words in a comment", "// " + Words(5000, 1, latin), TokenKind::Comment, true},
        {"Cyrillic words in a string", '"' + Words(5000, 2, cyrillic) + '"', TokenKind::String, true},
        {"no blanks at all", base64, TokenKind::String, true},
        {"one letter repeated", std::string(3000, 'z'), TokenKind::Identifier, true},
        {"invalid UTF-8", std::string(3000, '\x80'), TokenKind::Invalid, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string styles = Styled(c.text, c.kind);
        ASSERT_EQ(styles.size(), c.text.size());
        EXPECT_EQ(styles[0], static_cast<char>(c.kind)); // a token starts in its kind's own style
        std::size_t longestRun = 0;
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < styles.size(); ++i) {
            ASSERT_GE(styles[i], 0) << i;
            ASSERT_LT(styles[i], kEditorStyleCount) << i;
            ASSERT_EQ(KindOfStyle(styles[i]), c.kind) << i;
            if (i > 0 && styles[i] != styles[i - 1]) {
                // Pieces of valid UTF-8 end between characters.
                if (c.kind != TokenKind::Invalid) {
                    EXPECT_FALSE(IsUtf8Continuation(c.text[i])) << i;
                }
                runStart = i;
            }
            longestRun = std::max(longestRun, i + 1 - runStart);
        }
        if (c.pieced) {
            EXPECT_LT(longestRun, 30u); // Scintilla caches the widths of runs under 30 bytes
        } else {
            EXPECT_EQ(longestRun, c.text.size());
        }
    }
}

// An edit inside a long token leaves the pieces further on as they were, so Scintilla still has their widths.
TEST(TokenStyles, PiecesAfterAnEditStayAsTheyWere)
{
    const std::vector<std::string> vocabulary = {"alpha", "beta", "gamma", "дельта", "эпсилон", "z", "omega"};
    const std::string text = Words(20000, 7, vocabulary);
    const std::string before = Styled(text, TokenKind::String);
    const struct {
        std::size_t at;
        std::size_t erase;
        std::string insert;
    } edits[] = {{0, 0, "x"}, {5000, 0, "a longer insertion "}, {9000, 1, ""}, {12345, 40, "абв"}, {19000, 0, "Q"}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.at);
        std::string edited = text;
        edited.replace(edit.at, edit.erase, edit.insert);
        const std::string after = Styled(edited, TokenKind::String);
        // A few pieces after the edit change until the cutting finds its old places again (a few dozen bytes as a
        // rule; the text is 20,000 bytes long).
        const std::size_t settledBefore = edit.at + edit.erase + 1000;
        const std::size_t shift = edit.insert.size() - edit.erase;
        for (std::size_t i = settledBefore; i < before.size(); ++i)
            ASSERT_EQ(after[i + shift], before[i]) << i;
    }
}

// The plain rest of a very long line: pieces of a few characters, never a character cut, in two alternating styles
// drawn as plain text.
TEST(TokenStyles, PlainTextIsCutIntoShortAlternatingPieces)
{
    const std::string cases[] = {
        " int v17 = 17; int v18 = 18;",
        "\"съешь же ещё этих мягких французских булок\"",
        std::string(50, '\x80') + "abc",
        "x",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        constexpr std::size_t kFrom = 1;
        std::string styles(text.size(), '\0');
        StylePlainText(text, kFrom, styles.data());
        EXPECT_EQ(styles[0], '\0'); // before `from`: left as it was
        std::size_t pieceStart = kFrom;
        for (std::size_t i = kFrom; i <= text.size(); ++i) {
            if (i < text.size()) {
                ASSERT_TRUE(IsPlainStyle(static_cast<unsigned char>(styles[i]))) << "at byte " << i;
                EXPECT_EQ(StyleOf(KindOfStyle(styles[i])).hasColour, false);
            }
            if (i < text.size() && styles[i] == styles[pieceStart])
                continue;
            // A piece ends: it holds at most kPlainPieceCharacters characters, the next one starts a character.
            const std::string piece = text.substr(pieceStart, i - pieceStart);
            const auto characters = static_cast<std::size_t>(
                std::count_if(piece.begin(), piece.end(), [](char c) { return !IsUtf8Continuation(c); }));
            EXPECT_LE(characters, kPlainPieceCharacters) << "piece \"" << piece << "\"";
            if (i < text.size() && text[i] != '\x80') {
                EXPECT_FALSE(IsUtf8Continuation(text[i])) << "a character cut at byte " << i;
            }
            pieceStart = i;
        }
    }
}

} // namespace
} // namespace tolvik
