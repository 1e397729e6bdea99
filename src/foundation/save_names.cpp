// Making and recognising the hidden names beside a saved file.
#include "foundation/save_names.h"

#include "foundation/paths.h"

#include <cstdio>

namespace tolvik::file_internals {

namespace {

// The hidden names used beside a file `.NAME` + marker: temporary files end in a random part and ".tmp", the copy
// of an in-place save is the backup.
constexpr char kTempMarker[] = ".tolvik-";
constexpr size_t kTempRandomLength = 6;
constexpr char kTempEnding[] = ".tmp";
constexpr char kBackupEnding[] = ".tolvik-backup";

// The part of a file's name that its temporary files and its backup carry. Long names are cut (at a character
// boundary, for file systems that insist on valid UTF-8) so that every hidden name stays within NAME_MAX, and get
// a hash of the whole name, so two long names with the same beginning never share a backup.
std::string NameStem(const std::string& name)
{
    constexpr size_t kKept = 200;
    if (name.size() <= kKept)
        return name;
    size_t cut = kKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across runs and builds
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return name.substr(0, cut) + "~" + hex;
}

bool IsLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::string FolderHolding(const std::string& path)
{
    // DirectoryPart gives "" for a bare name, which would put the hidden files into the root folder.
    std::string folder = DirectoryPart(path);
    return folder.empty() ? "." : folder;
}

std::string TempNamePrefix(const std::string& name)
{
    return "." + NameStem(name) + kTempMarker;
}

std::string TempNameWith(const std::string& prefix, std::uint64_t random)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = prefix;
    for (size_t i = 0; i < kTempRandomLength; ++i) {
        name += alphabet[random % 62];
        random /= 62;
    }
    return name + kTempEnding;
}

bool IsTempNameOf(const std::string& entry, const std::string& prefix)
{
    const size_t endingLength = sizeof kTempEnding - 1;
    if (entry.size() != prefix.size() + kTempRandomLength + endingLength || entry.compare(0, prefix.size(), prefix) != 0
        || entry.compare(entry.size() - endingLength, endingLength, kTempEnding) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + kTempRandomLength; ++i) {
        if (!IsLetterOrDigit(entry[i]))
            return false;
    }
    return true;
}

std::string BackupPathOf(const std::string& target)
{
    return FolderHolding(target) + "/." + NameStem(FileNamePart(target)) + kBackupEnding;
}

} // namespace tolvik::file_internals
