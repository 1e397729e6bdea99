// The Jar+ list with any file_dir.ini text and any picked path: an entry is refused exactly when jar could read it
// as an option or it holds a control character, reading refuses a file with any such entry, and the accepted
// entries come back from their file unchanged.
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "fuzz/fuzz_support.h"
#include "packaging/jar_plus_list.h"

using namespace tolvik;
using namespace tolvik::fuzz;

namespace {

// The text of the one file the target reads: the fuzz input.
std::string fileText;

bool Acceptable(const std::string& item)
{
    return !LooksLikeOption(item) && !HasControlCharacter(item);
}

} // namespace

// The file reading the list needs, standing in for the saving code (which this target does not test): every file
// exists and holds the fuzz input.
namespace tolvik {
bool FileExists(const std::string&)
{
    return true;
}
std::string ReadFileBytes(const std::string&)
{
    return fileText;
}
} // namespace tolvik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fileText.assign(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> accepted;
    bool allAcceptable = true;
    for (const auto& item : JarPlusItemsFromText(fileText)) {
        TOLVIK_FUZZ_CHECK(JarPlusItemProblem(item).empty() == Acceptable(item));
        if (Acceptable(item))
            accepted.push_back(item);
        else
            allAcceptable = false;
    }
    TOLVIK_FUZZ_CHECK(JarPlusItemsFromText(JarPlusText(accepted)) == accepted);

    bool refused = false;
    try {
        const auto read = ReadJarPlusFile("file_dir.ini");
        TOLVIK_FUZZ_CHECK(read && *read == accepted);
    } catch (const CommandError&) {
        refused = true;
    }
    TOLVIK_FUZZ_CHECK(refused == !allAcceptable);

    // Picked in the program's folder: an entry is a name inside it that jar cannot misread. A plain name (no "/",
    // not "." or "..") is its own entry, and is refused exactly when it could not be one.
    refused = false;
    try {
        const std::string item = NewJarPlusItemIn("/program", "/program/" + fileText);
        TOLVIK_FUZZ_CHECK(
            Acceptable(item) && !item.empty() && item.front() != '/' && item != ".." && item.rfind("../", 0) != 0);
        if (fileText.find('/') == std::string::npos)
            TOLVIK_FUZZ_CHECK(item == fileText);
    } catch (const CommandError&) {
        refused = true;
    }
    const bool plainName
        = !fileText.empty() && fileText.find('/') == std::string::npos && fileText != "." && fileText != "..";
    if (plainName)
        TOLVIK_FUZZ_CHECK(refused == !Acceptable(fileText));
    return 0;
}
