// The recovery files with any path, owner, time and text: each comes back as written, and one changed byte anywhere
// in the file is told rather than read as another path, time or text. Any other bytes are refused or read as a
// record that is written back the same, and the size the header gives is the file's.
#include "editing/recovery.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

using namespace tolvik;
using namespace tolvik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // As bytes read from a recovery folder.
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (const auto record = DecodeRecovery(raw)) {
        TOLVIK_FUZZ_CHECK(RecoveryFileSize(raw) == size);
        const auto again = DecodeRecovery(EncodeRecovery(*record));
        TOLVIK_FUZZ_CHECK(again && again->documentPath == record->documentPath && again->owner == record->owner
            && again->savedAt == record->savedAt && again->text == record->text);
    }

    // As a record: the first 8 bytes the time (any sign), then the path, the owner and the text cut at NULs; the
    // last name's first byte picks the byte to damage.
    if (size < 8)
        return 0;
    std::int64_t time;
    std::memcpy(&time, data, sizeof time);
    const auto names = Names(data + 8, size - 8, 4);
    const RecoveryRecord record{names[0], time, names[1], names[2]};
    const std::string bytes = EncodeRecovery(record);
    const auto decoded = DecodeRecovery(bytes);
    TOLVIK_FUZZ_CHECK(decoded && decoded->documentPath == record.documentPath && decoded->owner == record.owner
        && decoded->savedAt == record.savedAt && decoded->text == record.text);
    TOLVIK_FUZZ_CHECK(RecoveryFileSize(bytes) == bytes.size());
    if (!names[3].empty()) {
        std::string damaged = bytes;
        const size_t at = (static_cast<unsigned char>(names[3][0]) * 7919u + names[3].size()) % damaged.size();
        damaged[at] = static_cast<char>(damaged[at] ^ (names[3].size() > 1 ? names[3][1] | 1 : 1));
        TOLVIK_FUZZ_CHECK(!DecodeRecovery(damaged));
    }
    return 0;
}
