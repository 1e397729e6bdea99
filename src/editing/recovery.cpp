// The recovery file format, its names and the choice of what may be offered back.
#include "editing/recovery.h"

#include "foundation/paths.h"
#include "foundation/text_lines.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace tolvik {

namespace {

// The first version's checksum covered only the text, so one damaged byte in the path offered the text under
// another name or not at all. Its files are still read with that check: they can only be left by the editor of
// the version before, the text itself is still checked, and the pupil sees the name in the question before
// anything is loaded. Losing the text of a crash that happened just before an update would be worse.
constexpr std::string_view kFirstMagic = "tolvik-mini recovery 1\n";
constexpr std::string_view kMagic = "tolvik-mini recovery 2\n";
constexpr std::string_view kRecoverySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kTemporarySuffix = ".recovery.tmp";

constexpr std::uint64_t kChecksumStart = 14695981039346656037ull;

// FNV-1a, 64 bits, continued from `hash`: enough to tell a damaged file from the one written, which is all it is
// for. A single changed byte always changes it (each step is a bijection of the state).
std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash = kChecksumStart)
{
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

// A signed number as written by "%" PRId64; nothing for anything else or a number beyond 64 bits.
std::optional<std::int64_t> ParseSignedNumber(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const auto magnitude = ParseNumber(negative ? text.substr(1) : text);
    constexpr unsigned long long kLargest = 9223372036854775807ull;
    if (!magnitude || *magnitude > kLargest + (negative ? 1 : 0))
        return std::nullopt;
    if (!negative)
        return static_cast<std::int64_t>(*magnitude);
    // -(2^63) has no positive counterpart: negate one less, then step down.
    return *magnitude == 0 ? 0 : -static_cast<std::int64_t>(*magnitude - 1) - 1;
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

namespace {

// The header fields as read, before they are checked against the text.
struct RecoveryHeader {
    bool firstVersion = false;
    std::string_view path, owner, time, checksum;
    std::uint64_t length = 0;
    size_t checksumLineBegin = 0, checksumLineEnd = 0; // the checksum's line, which its checksum leaves out
    size_t textBegin = 0;
};

std::optional<RecoveryHeader> ReadHeader(std::string_view bytes)
{
    RecoveryHeader header;
    if (bytes.substr(0, kMagic.size()) == kMagic)
        header.firstVersion = false;
    else if (bytes.substr(0, kFirstMagic.size()) == kFirstMagic)
        header.firstVersion = true;
    else
        return std::nullopt;
    size_t offset = kMagic.size();
    const auto path = Field(bytes, offset, "path");
    const auto owner = Field(bytes, offset, "owner");
    const auto time = Field(bytes, offset, "time");
    const auto length = Field(bytes, offset, "length");
    header.checksumLineBegin = offset;
    const auto checksum = Field(bytes, offset, "checksum");
    header.checksumLineEnd = offset;
    if (!path || !owner || !time || !length || !checksum || offset >= bytes.size() || bytes[offset] != '\n')
        return std::nullopt;
    const auto size = ParseNumber(*length);
    if (!size || *size > kLongestKeptText || checksum->size() != 16)
        return std::nullopt;
    header.path = *path;
    header.owner = *owner;
    header.time = *time;
    header.checksum = *checksum;
    header.length = *size;
    header.textBegin = offset + 1;
    return header;
}

std::string ChecksumText(std::uint64_t checksum)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, checksum);
    return text;
}

} // namespace

std::string EncodeRecovery(const RecoveryRecord& record)
{
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "time %" PRId64 "\nlength %zu\n", record.savedAt, record.text.size());
    std::string bytes;
    bytes.reserve(record.text.size() + record.documentPath.size() + 256);
    bytes += kMagic;
    bytes += "path ";
    bytes += EscapePath(record.documentPath);
    bytes += "\nowner ";
    bytes += EscapePath(record.owner);
    bytes += "\n";
    bytes += numbers;
    const std::uint64_t checksum = Checksum(record.text, Checksum("\n", Checksum(bytes)));
    bytes += "checksum " + ChecksumText(checksum) + "\n\n";
    bytes += record.text;
    return bytes;
}

std::optional<RecoveryRecord> DecodeRecovery(std::string_view bytes)
{
    const auto header = ReadHeader(bytes);
    if (!header || header->length != bytes.size() - header->textBegin)
        return std::nullopt;
    const std::string_view text = bytes.substr(header->textBegin);
    const std::uint64_t checksum = header->firstVersion
        ? Checksum(text)
        : Checksum(bytes.substr(header->checksumLineEnd), Checksum(bytes.substr(0, header->checksumLineBegin)));
    if (header->checksum != ChecksumText(checksum))
        return std::nullopt;
    const auto documentPath = UnescapePath(header->path);
    const auto ownerId = UnescapePath(header->owner);
    // The first version wrote a sign but read none; its files are read as it read them.
    const bool signRefused = header->firstVersion && !header->time.empty() && header->time[0] == '-';
    const auto savedAt = signRefused ? std::nullopt : ParseSignedNumber(header->time);
    if (!documentPath || !ownerId || !savedAt)
        return std::nullopt;
    RecoveryRecord record;
    record.documentPath = *documentPath;
    record.owner = *ownerId;
    record.savedAt = *savedAt;
    record.text = std::string(text);
    return record;
}

std::optional<std::uint64_t> RecoveryFileSize(std::string_view head)
{
    const auto header = ReadHeader(head);
    if (!header)
        return std::nullopt;
    return header->textBegin + header->length;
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
