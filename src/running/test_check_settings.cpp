// Reading and writing the check's settings.
#include "running/test_check_settings.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "settings/config_places.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tolvik {
namespace {

// Without the C library's locale: the file must read the same on every desktop.
std::optional<double> NumberOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts no leading space or "+". A trailing character such as the "s" in "2s"
    // leaves stop short of end, and isfinite rejects "inf" and "nan".
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string TextOf(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars gives the shortest text that reads back as the same double, and 64 bytes is more
    // than any double needs.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

TestCheckSettings ParseTestCheckSettings(std::string_view text)
{
    TestCheckSettings settings;
    const std::vector<std::string> lines = SplitLines(std::string(text));
    if (lines.size() > 0) {
        const auto limit = NumberOf(lines[0]);
        // A limit that cannot be read, or that lies outside the range, keeps the default instead
        // of being clamped.
        if (limit && *limit >= kShortestTimeLimit && *limit <= kLongestTimeLimit)
            settings.timeLimitSeconds = *limit;
    }
    if (lines.size() > 1)
        settings.numbersWithTolerance = lines[1] == "true";
    if (lines.size() > 2) {
        const auto tolerance = NumberOf(lines[2]);
        // The tolerance must lie in [0, 1); any other value keeps the default.
        if (tolerance && *tolerance >= 0 && *tolerance < 1)
            settings.tolerance = *tolerance;
    }
    return settings;
}

std::string FormatTestCheckSettings(const TestCheckSettings& settings)
{
    // The three lines are written in the order Parse reads them, so a saved file loads back the
    // same values.
    return TextOf(settings.timeLimitSeconds) + "\n" + (settings.numbersWithTolerance ? "true" : "false") + "\n"
        + TextOf(settings.tolerance) + "\n";
}

TestCheckSettings LoadTestCheckSettings(const ProgramPlaces& places)
{
    try {
        // A missing file gives defaults quietly, and so does a CommandError while reading; any
        // other exception propagates.
        const std::string path = ConfigFileToRead(places, kTestCheckSettingsName);
        if (!FileExists(path))
            return {};
        return ParseTestCheckSettings(ReadFileBytes(path));
    } catch (const CommandError&) {
        return {};
    }
}

void SaveTestCheckSettings(const ProgramPlaces& places, const TestCheckSettings& settings)
{
    // There is no catch here, so a failed write reaches the caller as the exception
    // WriteFileSafely throws.
    WriteFileSafely(ConfigFileToWrite(places, kTestCheckSettingsName), FormatTestCheckSettings(settings));
}

} // namespace tolvik
