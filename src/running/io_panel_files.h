// The input/output panel's two files, input.txt and output.txt in the work folder.
#pragma once

#include <optional>
#include <string>

namespace tolvik {

// Writes the two texts as lines ended by LF: input.txt first, then output.txt (not attempted when the first
// write failed). Throws CommandError.
void SavePanelFiles(const std::string& workDir, const std::string& inputText, const std::string& outputText);

// Writes input.txt alone, as the program about to run will read it. Throws CommandError.
void SavePanelInput(const std::string& workDir, const std::string& inputText);

// The file's bytes, or nothing when it does not exist.
std::optional<std::string> ReadPanelFile(const std::string& path);

} // namespace tolvik
