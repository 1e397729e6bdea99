// The manifests and the jar tool's arguments with any class, package and file names: a manifest is refused exactly
// when the main class holds a control character and otherwise keeps its two lines; no argument after "-cvfm" can
// be read by jar as an option or a file of arguments.
#include "foundation/command_error.h"
#include "fuzz/fuzz_support.h"
#include "packaging/jar_build.h"

using namespace tolvik;
using namespace tolvik::fuzz;

namespace {

std::vector<std::string> SplitAtLineFeeds(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == '\n')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto names = Names(data, size, 4);
    const std::string& mainClass = names[0];

    for (const auto writer : {&ManifestLines, &JarManifestLines}) {
        bool refused = false;
        try {
            const auto lines = writer(mainClass);
            TOLVIK_FUZZ_CHECK(lines.size() == 2 && NoLineHoldsAControlCharacter(lines));
            TOLVIK_FUZZ_CHECK(lines[0] == "main-class: " + mainClass || lines[1] == "main-class: " + mainClass);
        } catch (const CommandError&) {
            refused = true;
        }
        TOLVIK_FUZZ_CHECK(refused == HasControlCharacter(mainClass));
    }

    JarRequest request;
    request.className = names[0];
    request.packageName = names[1];
    request.classFiles = SplitAtLineFeeds(names[2]);
    request.extraItems = SplitAtLineFeeds(names[3]);
    const auto arguments = JarArguments(request);
    TOLVIK_FUZZ_CHECK(arguments.size() >= 3 && arguments[0] == "-cvfm" && arguments[2] == "MYMANIFEST.MF");
    for (size_t i = 1; i < arguments.size(); ++i)
        TOLVIK_FUZZ_CHECK(!LooksLikeOption(arguments[i]));
    return 0;
}
