// The compile, run and jdeps scripts with any file and class name: refused exactly when the name holds a control
// character or java could not be given the class; otherwise every line is free of control characters, and bash
// hands each tool the name as one word that cannot be an option. The JAR run takes any path as such a word.
#include "foundation/command_error.h"
#include "fuzz/fuzz_support.h"
#include "running/scripts.h"

using namespace tolvik;
using namespace tolvik::fuzz;

namespace {

bool ClassRefused(const std::string& className)
{
    return LooksLikeOption(className) || HasControlCharacter(className);
}

// The word after `start` on `line`, as bash reads it.
std::string WordAfter(const std::string& line, const std::string& start)
{
    TOLVIK_FUZZ_CHECK(StartsWith(line, start));
    return ReadBack(line.substr(start.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto names = Names(data, size, 2);
    const std::string& fileName = names[0];
    const std::string& className = names[1];
    const ScriptSettings settings{"", "/bin/", "", "", ""};

    bool refused = false;
    try {
        const auto lines = CompileRunScript(settings, fileName, className, "");
        TOLVIK_FUZZ_CHECK(lines.size() == 27 && NoLineHoldsAControlCharacter(lines));
        const std::string source = WordAfter(lines[8], "javac  -encoding utf8 ");
        TOLVIK_FUZZ_CHECK(source == NonOptionPath(fileName) && !LooksLikeOption(source));
        TOLVIK_FUZZ_CHECK(WordAfter(lines[17], "java  ") == className);
    } catch (const CommandError&) {
        refused = true;
    }
    TOLVIK_FUZZ_CHECK(refused == (HasControlCharacter(fileName) || ClassRefused(className)));

    refused = false;
    try {
        const auto lines = FileRunScript(settings, className);
        TOLVIK_FUZZ_CHECK(lines.size() == 15 && NoLineHoldsAControlCharacter(lines));
        TOLVIK_FUZZ_CHECK(WordAfter(lines[8], "java  ") == className);
    } catch (const CommandError&) {
        refused = true;
    }
    TOLVIK_FUZZ_CHECK(refused == ClassRefused(className));

    refused = false;
    try {
        const auto lines = JdepsScript(settings, fileName);
        TOLVIK_FUZZ_CHECK(lines.size() == 9 && NoLineHoldsAControlCharacter(lines));
        const std::string classFile = WordAfter(lines[4], "jdeps ");
        TOLVIK_FUZZ_CHECK(classFile == NonOptionPath(fileName) && !LooksLikeOption(classFile));
    } catch (const CommandError&) {
        refused = true;
    }
    TOLVIK_FUZZ_CHECK(refused == HasControlCharacter(fileName));

    // The JAR run goes to bash -c as one text: any path is taken, a line break staying inside its quoted word.
    const auto jarRun = JarRunScript(settings, fileName);
    TOLVIK_FUZZ_CHECK(jarRun.size() == 16);
    const std::string jar = WordAfter(jarRun[8], "java  -jar ");
    TOLVIK_FUZZ_CHECK(jar == NonOptionPath(fileName) && !LooksLikeOption(jar));
    return 0;
}
