// Words written into generated scripts must come back from bash byte for byte and never run anything.
#include "foundation/command_error.h"
#include "running/shell_quote.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace tolvik {
namespace {

// Runs `script` with bash in the C locale and gives its standard output.
std::string RunBash(const testing::TempDir& dir, const std::string& script)
{
    // Standard input comes from /dev/null, so a script that reads input ends at once instead of
    // waiting. LC_ALL=C makes bash take every byte as one character, so lone high bytes and
    // Cyrillic come back unchanged.
    const std::string file = dir.Write("words.sh", script);
    return testing::ShellOutput("LC_ALL=C bash \"" + file + "\" </dev/null");
}

TEST(ShellQuote, WritesWords)
{
    // Each row holds a word and its three written forms. ShellQuote always single-quotes and
    // writes an inner quote as '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
    // ShellWord leaves plain names such as first.java bare and otherwise gives ShellQuote's form.
    // QuotedFolder uses double quotes unless the word holds $, `, " or a backslash, which stay
    // active inside them: $(reboot).java falls back to single quotes, while ~ and *.java stay in
    // double quotes.
    const struct {
        std::string word;
        std::string quoted;
        std::string shellWord;
        std::string folder;
    } cases[] = {
        {"first.java", "'first.java'", "first.java", "\"first.java\""},
        {"/usr/lib/jvm/jdk-17/bin/javac", "'/usr/lib/jvm/jdk-17/bin/javac'", "/usr/lib/jvm/jdk-17/bin/javac",
            "\"/usr/lib/jvm/jdk-17/bin/javac\""},
        {"a_b.c/d-e+f,g:h@i=j%k", "'a_b.c/d-e+f,g:h@i=j%k'", "a_b.c/d-e+f,g:h@i=j%k", "\"a_b.c/d-e+f,g:h@i=j%k\""},
        {"Привет.java", "'Привет.java'", "Привет.java", "\"Привет.java\""},
        {"\x80\xff", "'\x80\xff'", "\x80\xff", "\"\x80\xff\""},
        {"", "''", "''", "\"\""},
        {"my dir", "'my dir'", "'my dir'", "\"my dir\""},
        {"it's", "'it'\\''s'", "'it'\\''s'", "\"it's\""},
        {"'", "''\\'''", "''\\'''", "\"'\""},
        {"a;touch x.java", "'a;touch x.java'", "'a;touch x.java'", "\"a;touch x.java\""},
        {"$(reboot).java", "'$(reboot).java'", "'$(reboot).java'", "'$(reboot).java'"},
        {"`id`", "'`id`'", "'`id`'", "'`id`'"},
        {"say \"hi\"", "'say \"hi\"'", "'say \"hi\"'", "'say \"hi\"'"},
        {"C:\\x", "'C:\\x'", "'C:\\x'", "'C:\\x'"},
        {"~", "'~'", "'~'", "\"~\""},
        {"*.java", "'*.java'", "'*.java'", "\"*.java\""},
        {"!x", "'!x'", "'!x'", "\"!x\""},
        {"a\nb", "'a\nb'", "'a\nb'", "\"a\nb\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ShellQuote(c.word), c.quoted);
        EXPECT_EQ(ShellWord(c.word), c.shellWord);
        EXPECT_EQ(QuotedFolder(c.word), c.folder);
    }
}

// Words built from the pieces that trouble a shell, random bytes and plain letters.
std::vector<std::string> TestWords()
{
    // The fixed words come first. They hold each troublesome character alone, quote sequences that
    // look like an escaped quote, and option-like words such as -n, -e and --. They also hold \xd0
    // and \xff\xfe, which are not whole UTF-8.
    std::vector<std::string> words = {"", " ", "'", "''", "'\\''", "\"", "\\", "\\'", "$", "$$", "${x}", "$'a'", "`",
        "!", "!!", "~", "~root", "-n", "-e", "--", "%s", "a=b", "*", "?", "[a]", "{a,b}", "#x", "x#", "\n", "\t", "\r",
        "Тест", "\xd0", "\xff\xfe"};
    const char* pieces[] = {"'", "\"", "$", "`", "\\", "\n", " ", "*", "~", "!", "$(", ")", ";", "&", "|", "<", ">",
        "#", "{", "}", "[", "?", "\t", "=", "%", "-", ".", "/", "a", "Z", "9", "_", "П", "ё", "\xd0"};
    // Bytes are drawn one at a time, so the two-byte letter at the end may land as a lone \xd0 or
    // \x96 byte. Subtracting one from sizeof leaves out the terminating NUL.
    static const char kPlain[] = "abcXYZ019_./-+,:@=%\xd0\x96";
    // mt19937 is fully specified, so the words are the same on every library.
    std::mt19937 rng(20240601);
    // Four hundred words of 0 to 11 bytes, each built from one of three kinds. Kind 0 draws bytes
    // 1 to 255 and never 0, because a NUL cannot sit inside a bash argument and is also the
    // separator the output is split on.
    for (int i = 0; i < 400; ++i) {
        std::string word;
        const unsigned length = rng() % 12;
        const unsigned kind = rng() % 3;
        for (unsigned j = 0; j < length; ++j) {
            if (kind == 0)
                word += static_cast<char>(1 + rng() % 255);
            else if (kind == 1)
                word += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            else // plain names, which ShellWord leaves bare
                word += kPlain[rng() % (sizeof kPlain - 1)];
        }
        words.push_back(word);
    }
    return words;
}

TEST(ShellQuote, BashReadsEveryWordBack)
{
    const testing::TempDir dir;
    const std::vector<std::string> words = TestWords();
    std::string script;
    std::string expected;
    for (const auto& word : words) {
        for (const auto& written : {ShellQuote(word), ShellWord(word), QuotedFolder(word)}) {
            // printf '%s\0' prints its argument followed by a NUL, so words with newlines or
            // spaces still part cleanly. The expected text is built in the same order of word and
            // form.
            script += "printf '%s\\0' " + written + "\n";
            expected += word;
            expected += '\0';
        }
    }
    const std::string output = RunBash(dir, script);
    // Compared word by word so that a failure names the word.
    size_t start = 0;
    for (const auto& word : words) {
        for (const char* form : {"ShellQuote", "ShellWord", "QuotedFolder"}) {
            const size_t end = output.find('\0', start);
            // This ASSERT ends the test when bash printed fewer words than were written, and it
            // names the form and word where the output ran out.
            ASSERT_NE(end, std::string::npos) << form << " of " << ::testing::PrintToString(word);
            EXPECT_EQ(output.substr(start, end - start), word) << form;
            start = end + 1;
        }
    }
    EXPECT_EQ(output, expected);
}

TEST(ShellQuote, WrittenWordsRunNothing)
{
    const testing::TempDir dir;
    const std::string marker = dir / "marker";
    const std::string touch = "touch " + marker;
    // Each word tries to start touch by command substitution, a separator, a pipe or a new line,
    // or by closing the quotes around it. Had any ShellWord form broken out, the marker file would
    // exist after the script.
    const std::string words[] = {"$(" + touch + ")", "`" + touch + "`", ";" + touch, "&& " + touch, "|" + touch,
        "\n" + touch, "x'$(" + touch + ")'", "'; " + touch + "; '", "$(" + touch + ").java"};
    std::string script;
    for (const auto& word : words)
        script += "echo " + ShellWord(word) + " >/dev/null\n";
    RunBash(dir, script);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// The names the JDK tools would misread, and the names that would break a file of lines apart.
TEST(ShellQuote, NamesForToolsAndLines)
{
    const struct {
        std::string name;
        std::string path; // NonOptionPath
        bool control;
        std::string visible;
        bool classRefused;
    } cases[] = {
        {"Main.java", "Main.java", false, "Main.java", false},
        {"/tmp/-x/Main.java", "/tmp/-x/Main.java", false, "/tmp/-x/Main.java", false},
        {"a-b@c", "a-b@c", false, "a-b@c", false},
        {"-J-javaagent:agent.jar=.java", "./-J-javaagent:agent.jar=.java", false, "-J-javaagent:agent.jar=.java", true},
        {"-version", "./-version", false, "-version", true},
        {"@args.java", "./@args.java", false, "@args.java", true},
        {"-p/Main.class", "./-p/Main.class", false, "-p/Main.class", true},
        {"Main\nClass-Path: evil.jar", "Main\nClass-Path: evil.jar", true, "Main\\nClass-Path: evil.jar", true},
        {"a\rb\tc", "a\rb\tc", true, "a\\rb\\tc", true},
        {"a\x01\x1b\x7f", "a\x01\x1b\x7f", true, "a\\x01\\x1B\\x7F", true},
        {"My Main", "My Main", false, "My Main", false},
        {"Привет", "Привет", false, "Привет", false},
        {"", "", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.name));
        // NonOptionPath puts ./ before a name that starts with - or @, so the JDK tools read it as
        // a file and not as an option or an @ argument file; a - further in, as in /tmp/-x, stays.
        // VisibleName writes \n, \r and \t as backslash letters and other control bytes as \x plus
        // two uppercase hex digits, so \x1b becomes \x1B. RefuseUnusableClassName throws for a
        // leading - or @ or a control character, while spaces and Cyrillic pass.
        EXPECT_EQ(NonOptionPath(c.name), c.path);
        EXPECT_EQ(HasControlCharacter(c.name), c.control);
        EXPECT_EQ(VisibleName(c.name), c.visible);
        if (c.classRefused)
            EXPECT_THROW(RefuseUnusableClassName(c.name), CommandError);
        else
            EXPECT_NO_THROW(RefuseUnusableClassName(c.name));
    }
    try {
        RefuseControlCharacters("Имя файла", "a\nb.java", "Переименуйте файл.");
        ADD_FAILURE() << "not refused";
    } catch (const CommandError& error) {
        // The message joins the label, the name's VisibleName inside «», a fixed explanation and,
        // last, the advice.
        EXPECT_EQ(std::string(error.what()),
            "Имя файла «a\\nb.java» содержит перевод строки или другой управляющий символ. Переименуйте файл.");
    }
}

} // namespace
} // namespace tolvik
