// Saving and reading input.txt and output.txt.
#include "running/io_panel_files.h"

#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"

namespace tolvik {

void SavePanelFiles(const std::string& workDir, const std::string& inputText, const std::string& outputText)
{
    WriteFileSafely(workDir + "input.txt", TextForSaving(inputText));
    WriteFileSafely(workDir + "output.txt", TextForSaving(outputText));
}

void SavePanelInput(const std::string& workDir, const std::string& inputText)
{
    WriteFileSafely(workDir + "input.txt", TextForSaving(inputText));
}

std::optional<std::string> ReadPanelFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    return ReadFileBytes(path);
}

} // namespace tolvik
