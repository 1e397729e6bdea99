// The desktop entry with any program folder: refused exactly when the folder holds a control character, and
// otherwise always the fourteen lines with their keys, none holding a control character.
#include "foundation/command_error.h"
#include "fuzz/fuzz_support.h"
#include "packaging/desktop_entry.h"

using namespace tolvik;
using namespace tolvik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string appDir(reinterpret_cast<const char*>(data), size);
    static const char* const kStarts[] = {"[Desktop Entry]", "Name=", "Name[ru]=", "Type=", "NoDisplay=", "Exec=",
        "Icon=", "Icon[ru]=", "Hidden=", "Path=", "Terminal=", "StartupNotify=", "Categories=", "MimeType="};
    bool refused = false;
    try {
        const auto lines = DesktopEntryLines(appDir);
        TOLVIK_FUZZ_CHECK(lines.size() == 14 && NoLineHoldsAControlCharacter(lines));
        for (size_t i = 0; i < lines.size(); ++i)
            TOLVIK_FUZZ_CHECK(StartsWith(lines[i], kStarts[i]));
    } catch (const CommandError&) {
        refused = true;
    }
    TOLVIK_FUZZ_CHECK(refused == HasControlCharacter(appDir));
    return 0;
}
