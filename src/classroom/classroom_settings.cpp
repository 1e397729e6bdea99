// classroom.ini and pupil.ini: one "key=value" a line.
#include "classroom/classroom_settings.h"

#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "settings/config_places.h"

#include <vector>

namespace tolvik {
namespace {

constexpr char kPupilNameKey[] = "имя";
// A settings file larger than this is not one of ours.
constexpr std::size_t kMostSettingsBytes = 64 * 1024;

// Splits a "key=value" line; false for comments and lines without '='.
bool SplitLine(std::string_view line, std::string_view& key, std::string_view& value)
{
    // Trimming before the test makes an indented '#' or ';' line count as a comment too, and a
    // blank line is skipped.
    const std::string_view trimmed = TrimmedSettingLine(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';')
        return false;
    // The first '=' splits the line, so a value may itself hold '=': "a = b=c" gives the key "a"
    // and the value "b=c".
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = TrimmedSettingLine(trimmed.substr(0, equals));
    value = TrimmedSettingLine(trimmed.substr(equals + 1));
    return true;
}

// A missing file, a failed read (its CommandError is swallowed here) and a file over the limit all
// come back as empty text. Callers then see no keys rather than an error.
std::string ReadSmallFile(const std::string& path)
{
    try {
        if (!FileExists(path))
            return {};
        std::string bytes = ReadFileBytes(path);
        return bytes.size() > kMostSettingsBytes ? std::string() : bytes;
    } catch (const CommandError&) {
        return {};
    }
}

void SplitLines(std::string_view text, std::vector<std::string_view>& lines)
{
    std::size_t start = 0;
    // Lines are cut at '\n' only, so a '\r' stays in its line. A final '\n' adds no empty last
    // line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps the empty middle line.
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Keeps a value on its one line: a line end typed into a field would make a second, foreign line.
std::string OneLine(const std::string& value)
{
    std::string line;
    for (const char c : value)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    return std::string(TrimmedSettingLine(line));
}

} // namespace

std::string IniValue(std::string_view text, std::string_view key)
{
    std::vector<std::string_view> lines;
    SplitLines(text, lines);
    // The first matching line wins. An empty value and a missing key both give an empty string.
    for (const auto line : lines) {
        std::string_view lineKey, value;
        if (SplitLine(line, lineKey, value) && lineKey == key)
            return std::string(value);
    }
    return {};
}

std::string WithIniValue(std::string_view text, std::string_view key, const std::string& value)
{
    std::vector<std::string_view> lines;
    SplitLines(text, lines);
    const std::string newLine = std::string(key) + "=" + OneLine(value);
    std::string result;
    bool placed = false;
    for (const auto line : lines) {
        std::string_view lineKey, lineValue;
        // Later lines with the same key are dropped, so the text ends up with one line for the
        // key, at the place of the first.
        if (SplitLine(line, lineKey, lineValue) && lineKey == key) {
            if (!placed)
                result += newLine + "\n";
            placed = true;
            continue;
        }
        // Comments, blank lines and lines without '=' are copied as they were, each followed by
        // '\n', so text without a final line end gains one.
        result.append(line.data(), line.size());
        result += '\n';
    }
    // Empty text gives just the one line "key=value\n".
    if (!placed)
        result += newLine + "\n";
    return result;
}

std::string LoadHandInFolder(const ProgramPlaces& places)
{
    return IniValue(ReadSmallFile(ConfigFileToRead(places, kClassroomFileName)), kHandInFolderKey);
}

void SaveHandInFolder(const ProgramPlaces& places, const std::string& folder)
{
    // The file at the write path is read, not the one loading picks, so the lines kept beside the
    // new value are those of that same file.
    const std::string path = ConfigFileToWrite(places, kClassroomFileName);
    WriteFileSafely(path, WithIniValue(ReadSmallFile(path), kHandInFolderKey, folder));
}

std::string LoadPupilName(const ProgramPlaces& places)
{
    return IniValue(ReadSmallFile(ConfigFileToRead(places, kPupilFileName)), kPupilNameKey);
}

void SavePupilName(const ProgramPlaces& places, const std::string& name)
{
    const std::string path = ConfigFileToWrite(places, kPupilFileName);
    WriteFileSafely(path, WithIniValue(ReadSmallFile(path), kPupilNameKey, name));
}

} // namespace tolvik
