// The input/output panel's two files, input.txt and output.txt in the work folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tolvik {

// Writes the two texts as lines ended by LF: input.txt first, then output.txt (not attempted when the first
// write failed). Throws CommandError.
void SavePanelFiles(const std::string& workDir, const std::string& inputText, const std::string& outputText);

// Writes input.txt alone, as the program about to run will read it. Throws CommandError.
void SavePanelInput(const std::string& workDir, const std::string& inputText);

// Writes output.txt alone (input.txt is too large for the panel to hold). Throws CommandError.
void SavePanelOutput(const std::string& workDir, const std::string& outputText);

// How much of a file the panel shows: an endless loop printing into output.txt makes files of hundreds of
// megabytes in a lesson, which a text box could neither hold nor show without freezing the window.
constexpr std::size_t kPanelShownBytes = 256 * 1024;

// What the panel shows of a file: all of it, or its beginning when it is larger than the limit.
struct PanelFileText {
    std::string bytes; // the file, or its first bytes up to the limit, cut at a line end or a whole character
    unsigned long long fileSize = 0;
    bool cut = false; // only the beginning: the tab must not be written back over the file
};

// The file's text as the panel shows it, never more than `limit` bytes read; nothing when it does not exist.
// Throws CommandError when it exists but cannot be read.
std::optional<PanelFileText> ReadPanelFile(const std::string& path, std::size_t limit = kPanelShownBytes);

// `bytes` as the panel shows them: whole when they fit in `limit`, else their beginning cut at a line end or a whole
// character, with `cut` set (fileSize is the size of `bytes`).
PanelFileText ShownBeginning(std::string bytes, std::size_t limit = kPanelShownBytes);

// The line put above a cut file's beginning: what it is, how large, where the whole file is.
std::string CutFileNote(const std::string& path, unsigned long long fileSize);

// The line put above the beginning of a run's printed output that was longer than the tab shows.
std::string CutPrintedNote();

} // namespace tolvik
