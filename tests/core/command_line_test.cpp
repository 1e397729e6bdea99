// Splitting command lines into program and arguments.
#include "running/command_line.h"

#include <gtest/gtest.h>

namespace tolvik {
namespace {

TEST(CommandLine, SplitsIntoWords)
{
    const struct {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"chmod 777 0_compile_run.sh", {"chmod", "777", "0_compile_run.sh"}},
        {"  chmod   777\t0_jdeps.sh  ", {"chmod", "777", "0_jdeps.sh"}},
        {"a\tb\nc\rd\r\ne", {"a", "b", "c", "d", "e"}},
        // The terminal command: quotes that do not enclose the whole word stay, for the terminal to read.
        {"\"/my dir\"/0_compile_run.sh", {"\"/my dir\"/0_compile_run.sh"}},
        {"\"/my dir/x.sh\"", {"/my dir/x.sh"}},
        {"'/my dir/x.sh'", {"/my dir/x.sh"}},
        {"a\"b c\"d", {"a\"b c\"d"}},
        {"a'b c'd e", {"a'b c'd", "e"}},
        {"\"it's here\" 'say \"hi\"'", {"it's here", "say \"hi\""}},
        // Each quote closes only its own kind; the other kind inside is plain.
        {"\"a' b\" c", {"a' b", "c"}},
        // Enclosing quotes are stripped after the word is found; inner quotes that meet them stay.
        {"\"a\"b\" c\"", {"a\"b\" c"}},
        {"\"a\"\"b\"", {"a\"\"b"}},
        {"'a'\"b\"", {"'a'\"b\""}},
        {"\"\" x '' \"\"", {"x"}},
        {"\"\"\"\"", {"\"\""}},
        // An unclosed quote runs to the end of the line, white space and all.
        {"run \"my dir/x.sh -v", {"run", "\"my dir/x.sh -v"}},
        {"run a'b c", {"run", "a'b c"}},
        {"run \" \t", {"run", "\" \t"}},
        {"\"", {"\""}},
        {"x '", {"x", "'"}},
        {"/bin/./jshell", {"/bin/./jshell"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.words);
    }
}

} // namespace
} // namespace tolvik
