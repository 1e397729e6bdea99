// The header of the capture files.
#include "running/capture_header.h"

#include "foundation/paths.h"

#include <cstring>

namespace tolvik {

std::string CaptureHeaderLine(const char* magic, const std::string& sourceWord, const std::string& quotedPart)
{
    // The printf format writes the magic, the folder ($PWD) and the source word, each followed by
    // a NUL; printf's own errors are discarded.
    return std::string("printf '") + magic + "\\0%s\\0%s\\0' \"$PWD\" " + sourceWord + " 2>/dev/null >" + quotedPart;
}

bool ParseCaptureHeader(
    std::string_view bytes, const char* magic, std::string& folder, std::string& source, std::string& text)
{
    // Counting the NUL makes a magic that only begins another kind's magic fail to match.
    const std::string_view header(magic, std::strlen(magic) + 1); // with its NUL
    if (bytes.substr(0, header.size()) != header)
        return false;
    bytes.remove_prefix(header.size());
    const size_t folderEnd = bytes.find('\0');
    if (folderEnd == std::string_view::npos)
        return false;
    // The source ends at the second NUL after the header; if either NUL is missing, nothing is
    // written to the outputs.
    const size_t sourceEnd = bytes.find('\0', folderEnd + 1);
    if (sourceEnd == std::string_view::npos)
        return false;
    folder = std::string(bytes.substr(0, folderEnd));
    source = std::string(bytes.substr(folderEnd + 1, sourceEnd - folderEnd - 1));
    // The text is the whole rest and may itself hold NULs.
    text = std::string(bytes.substr(sourceEnd + 1));
    return true;
}

std::string CaptureFileBeside(const std::string& compileCaptureFile, const std::string& kindPrefix)
{
    if (compileCaptureFile.empty())
        return {};
    const std::string name = FileNamePart(compileCaptureFile);
    const std::string prefix = "javac-";
    // A name without the "javac-" prefix is kept whole, so "/d/x.txt" with "run-" gives
    // "/d/run-x.txt".
    const std::string rest = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    // Cutting the name's length off the end keeps the folder with its final slash.
    return compileCaptureFile.substr(0, compileCaptureFile.size() - name.size()) + kindPrefix + rest;
}

} // namespace tolvik
