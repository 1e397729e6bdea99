// The Java cheat sheet delivered beside the program, and the viewer that opens it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tolvik {

extern const char* const kCheatSheetName; // "Java-CheatSheet_Edureka1.pdf"

// The program that shows the PDF: "chromium-browser" when installed, else the desktop's own choice for the file
// ("xdg-open"); nothing when neither is. `isInstalled` tells whether a program name is found on the PATH.
std::optional<std::string> CheatSheetViewer(const std::function<bool(const std::string&)>& isInstalled);

// What to tell the pupil when no viewer is installed: the file's full path and how to open it.
std::string NoCheatSheetViewerMessage(const std::string& sheetPath);

} // namespace tolvik
