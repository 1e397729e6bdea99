// The header the scripts write at the start of a capture file (javac's messages, a run's standard error), so that
// the editor knows where the captured text comes from: a name for the kind of capture, the folder the command ran in
// and the source file as the script names it, each ended by a NUL byte. The captured text follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvik {

// More than any capture's header can take: the kind's name, the folder and the source (each a path Linux opens, at
// most 4,096 bytes) and their NULs.
inline constexpr std::uint64_t kLongestCaptureHeader = 3 * 4096;

// The shell line that writes the header of a capture of the kind `magic` into `quotedPart` (a file name already
// quoted for the shell); `sourceWord` is the source as the script names it.
std::string CaptureHeaderLine(const char* magic, const std::string& sourceWord, const std::string& quotedPart);

// The capture file of another kind beside javac's capture `compileCaptureFile`: "/d/javac-7.txt" with "run-" gives
// "/d/run-7.txt". Empty when there is no javac capture.
std::string CaptureFileBeside(const std::string& compileCaptureFile, const std::string& kindPrefix);

// Reads a capture's bytes: the folder, the source and the captured text after the header of the kind `magic`;
// false when the bytes do not start with that header (an older or foreign file, or another kind of capture).
bool ParseCaptureHeader(
    std::string_view bytes, const char* magic, std::string& folder, std::string& source, std::string& text);

} // namespace tolvik
