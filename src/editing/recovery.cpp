// The recovery file format, its names and the choice of what may be offered back.
#include "editing/recovery.h"

#include "foundation/paths.h"
#include "foundation/text_lines.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace tolvik {

namespace {

constexpr std::string_view kMagic = "tolvik-mini recovery 1\n";
constexpr std::string_view kRecoverySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kTemporarySuffix = ".recovery.tmp";

// FNV-1a, 64 bits: enough to tell a damaged text from the one written, which is all it is for.
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

// Digits only, as many as fit; nothing for an empty text, a sign or a number too large.
std::optional<unsigned long long> ParseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// Takes the next line "<key> <value>" of `bytes` from `offset`; the value, or nothing when the key differs.
std::optional<std::string_view> Field(std::string_view bytes, size_t& offset, std::string_view key)
{
    const size_t end = bytes.find('\n', offset);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = bytes.substr(offset, end - offset);
    offset = end + 1;
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string EditorInstance::Id() const
{
    return host + "-" + boot + "-" + std::to_string(pid) + "-" + std::to_string(start);
}

bool EditorInstance::operator==(const EditorInstance& other) const
{
    return host == other.host && boot == other.boot && pid == other.pid && start == other.start;
}

std::string HostForNames(std::string_view host)
{
    std::string name;
    for (const char c : host.substr(0, 64))
        name += IsNameCharacter(c) ? c : '_';
    return name.empty() ? "host" : name;
}

std::optional<EditorInstance> ParseInstanceId(std::string_view id)
{
    // From the end: the host part has no "-", but reading from the right needs no such promise.
    EditorInstance instance;
    std::string_view rest = id;
    std::string_view parts[3];
    for (auto& part : parts) {
        const size_t dash = rest.rfind('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        part = rest.substr(dash + 1);
        rest = rest.substr(0, dash);
    }
    const auto start = ParseNumber(parts[0]);
    const auto pid = ParseNumber(parts[1]);
    if (!start || !pid || *pid == 0 || parts[2].empty() || rest.empty() || HostForNames(rest) != rest)
        return std::nullopt;
    for (const char c : parts[2])
        if (HexValue(c) < 0)
            return std::nullopt;
    instance.host = std::string(rest);
    instance.boot = std::string(parts[2]);
    instance.pid = static_cast<long>(*pid);
    instance.start = *start;
    return instance;
}

std::string RecoveryFileName(const EditorInstance& instance)
{
    return instance.Id() + std::string(kRecoverySuffix);
}

std::string LockFileName(const EditorInstance& instance)
{
    return instance.Id() + std::string(kLockSuffix);
}

std::optional<RecoveryFileKind> ClassifyRecoveryFileName(std::string_view fileName)
{
    const std::pair<std::string_view, RecoveryFileKind::Kind> kinds[] = {
        {kTemporarySuffix, RecoveryFileKind::Kind::Temporary},
        {kRecoverySuffix, RecoveryFileKind::Kind::Recovery},
        {kLockSuffix, RecoveryFileKind::Kind::Lock},
    };
    for (const auto& [suffix, kind] : kinds) {
        if (!EndsWith(fileName, suffix))
            continue;
        const std::string_view id = fileName.substr(0, fileName.size() - suffix.size());
        if (!ParseInstanceId(id))
            return std::nullopt;
        return RecoveryFileKind{std::string(id), kind};
    }
    return std::nullopt;
}

std::string RecoveryFolderFor(const char* xdgStateHome, const char* home)
{
    const auto base = XdgBaseFolder(xdgStateHome, home, ".local/state");
    if (!base)
        return {};
    return *base + "/tolvik-mini/recovery/";
}

std::string EscapePath(std::string_view path)
{
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        } else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> UnescapePath(std::string_view escaped)
{
    std::string path;
    for (size_t i = 0; i < escaped.size(); ++i) {
        const auto byte = static_cast<unsigned char>(escaped[i]);
        if (byte < 0x20 || byte == 0x7f)
            return std::nullopt; // an escaped path holds no raw control byte
        if (escaped[i] != '\\') {
            path += escaped[i];
            continue;
        }
        if (++i == escaped.size())
            return std::nullopt;
        switch (escaped[i]) {
        case '\\':
            path += '\\';
            break;
        case 'n':
            path += '\n';
            break;
        case 'r':
            path += '\r';
            break;
        case 't':
            path += '\t';
            break;
        case 'x': {
            if (i + 2 >= escaped.size())
                return std::nullopt;
            const int high = HexValue(escaped[i + 1]);
            const int low = HexValue(escaped[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            path += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return path;
}

std::string ShownName(std::string_view name)
{
    std::string shown(name);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            c = '?';
    }
    return shown;
}

std::string EncodeRecovery(const RecoveryRecord& record)
{
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "time %" PRId64 "\nlength %zu\nchecksum %016" PRIx64 "\n", record.savedAt,
        record.text.size(), Checksum(record.text));
    std::string bytes;
    bytes.reserve(record.text.size() + record.documentPath.size() + 256);
    bytes += kMagic;
    bytes += "path ";
    bytes += EscapePath(record.documentPath);
    bytes += "\nowner ";
    bytes += EscapePath(record.owner);
    bytes += "\n";
    bytes += numbers;
    bytes += "\n";
    bytes += record.text;
    return bytes;
}

std::optional<RecoveryRecord> DecodeRecovery(std::string_view bytes)
{
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    size_t offset = kMagic.size();
    const auto path = Field(bytes, offset, "path");
    const auto owner = Field(bytes, offset, "owner");
    const auto time = Field(bytes, offset, "time");
    const auto length = Field(bytes, offset, "length");
    const auto checksum = Field(bytes, offset, "checksum");
    if (!path || !owner || !time || !length || !checksum || offset >= bytes.size() || bytes[offset] != '\n')
        return std::nullopt;
    ++offset;
    RecoveryRecord record;
    const auto documentPath = UnescapePath(*path);
    const auto ownerId = UnescapePath(*owner);
    const auto savedAt = ParseNumber(*time);
    const auto size = ParseNumber(*length);
    if (!documentPath || !ownerId || !savedAt || !size || *size != bytes.size() - offset || checksum->size() != 16)
        return std::nullopt;
    const std::string_view text = bytes.substr(offset);
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016" PRIx64, Checksum(text));
    if (*checksum != expected)
        return std::nullopt;
    record.documentPath = *documentPath;
    record.owner = *ownerId;
    record.savedAt = static_cast<std::int64_t>(*savedAt);
    record.text = std::string(text);
    return record;
}

bool OwnerHasEnded(const OwnerFacts& facts)
{
    if (facts.lock == LockState::Held)
        return false;
    if (facts.sameHost)
        return !facts.processAlive;
    if (facts.lock == LockState::Free)
        return true;
    return facts.ageSeconds > kForeignOwnerPatienceSeconds;
}

bool KeptTextDiffers(const std::string& keptText, const std::string& fileBytes)
{
    if (keptText == fileBytes)
        return false;
    const bool needsNormalizing = fileBytes.find('\r') != std::string::npos;
    if (needsNormalizing && keptText == NormalizeLineEnds(fileBytes))
        return false;
    return TextForSaving(keptText) != fileBytes;
}

std::string RecoveryQuestion(const std::string& documentName, const std::string& time)
{
    return "Редактор был закрыт, а изменения в «" + ShownName(documentName) + "» от " + time
        + " не были сохранены. Восстановить их?";
}

std::string ShownTime(std::int64_t savedAt)
{
    const std::time_t seconds = static_cast<std::time_t>(savedAt);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
    return text;
}

} // namespace tolvik
