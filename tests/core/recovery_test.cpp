// The recovery files: their format and names, which ones may be offered back, and the store that writes them.
#include "editing/recovery.h"
#include "editing/recovery_store.h"
#include "foundation/file_queries.h"
#include "support/saving_tests.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

using testing::IsRoot;
using testing::kOtherGroup;
using testing::kOtherUser;
using testing::TempDir;
namespace fs = std::filesystem;

// A fixed time and owner, so the tests differ only in path and text. The order is path, savedAt,
// owner, text, as the decoded checks below confirm.
RecoveryRecord Record(std::string path, std::string text)
{
    return RecoveryRecord{std::move(path), 1797516051, "vm-0a1b-4645-2353342", std::move(text)};
}

TEST(RecoveryFormatTest, EveryPathAndTextComesBackAsWritten)
{
    // Eight bytes including NUL, 0xff, CR and a control byte. The explicit length keeps the
    // embedded NUL, where construction from a C string would stop.
    const std::string binary("a\0b\xff\xfe\r\n\x01", 8);
    // Line ends, tabs, control bytes and backslashes in paths exercise the header's escaping. A
    // literal backslash followed by x41, and a trailing backslash, must come back unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"/home/pupil/Main.java", "class Main {}\n"},
        {"/home/pupil/два\nслова\r\tи\x01\x7f\\x41.java", "no final line end"},
        {"/tmp/\\n", binary},
        {"/tmp/path ending in backslash\\", std::string(100000, 'x') + "\n"},
    };
    for (const auto& [path, text] : cases) {
        const std::string bytes = EncodeRecovery(Record(path, text));
        // The text follows the header as it is, so the header is everything before the last
        // text.size() bytes.
        const auto header = bytes.substr(0, bytes.size() - text.size());
        // There are six header lines (magic, path, owner, time, length, checksum) plus the empty
        // line. A path whose line end went out unescaped would add one more.
        EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 7) << "a path broke the header: " << path;
        const auto decoded = DecodeRecovery(bytes);
        ASSERT_TRUE(decoded) << path;
        EXPECT_EQ(decoded->documentPath, path);
        EXPECT_EQ(decoded->text, text);
        EXPECT_EQ(decoded->savedAt, 1797516051);
        EXPECT_EQ(decoded->owner, "vm-0a1b-4645-2353342");
    }
}

TEST(RecoveryFormatTest, DamagedCutAndForeignFilesAreRejected)
{
    const std::string good = EncodeRecovery(Record("/home/pupil/Main.java", "class Main {\n  int x;\n}\n"));
    // Every shorter prefix is refused, including the one that ends right after the header with the
    // text missing.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeRecovery(good.substr(0, length))) << "cut at " << length;
    for (size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        // XOR 0x20 switches a letter's case and turns a space into NUL, so most bytes become
        // another plausible byte.
        damaged[at] ^= 0x20;
        const auto decoded = DecodeRecovery(damaged);
        // A flipped letter of a header value may still read as a valid value (the path, the owner); what a damaged
        // file may never give is a text other than the one written.
        if (decoded) {
            EXPECT_EQ(decoded->text, "class Main {\n  int x;\n}\n") << "byte " << at;
        }
    }
    // In order, these are refused for: an empty file, no magic line, a version-2 header with only
    // the empty text's checksum, bytes after the text, a raw control byte in the path, the unknown
    // escape \q, an escape with one hex digit, and a negative time in a version-1 file.
    const std::string foreign[] = {
        "",
        "class Main {}\n",
        "tolvik-mini recovery 2\npath \nowner x\ntime 1\nlength 0\nchecksum cbf29ce484222325\n\n",
        good + "more",
        "tolvik-mini recovery 1\npath /a\x01\nowner x\ntime 1\nlength 0\nchecksum cbf29ce484222325\n\n",
        "tolvik-mini recovery 1\npath /a\\q\nowner x\ntime 1\nlength 0\nchecksum cbf29ce484222325\n\n",
        "tolvik-mini recovery 1\npath /a\\x4\nowner x\ntime 1\nlength 0\nchecksum cbf29ce484222325\n\n",
        "tolvik-mini recovery 1\npath /a\nowner x\ntime -1\nlength 0\nchecksum cbf29ce484222325\n\n",
    };
    for (const std::string& bytes : foreign)
        EXPECT_FALSE(DecodeRecovery(bytes)) << bytes;
    // The same version-1 header with a two-digit escape passes, so each failure above comes from
    // its one changed line.
    EXPECT_TRUE(DecodeRecovery(
        "tolvik-mini recovery 1\npath /a\\x41\nowner x\ntime 1\nlength 0\nchecksum cbf29ce484222325\n\n"))
        << "the empty text's checksum, as a reference for the cases above";
}

TEST(RecoveryFormatTest, OneDamagedByteInAnyHeaderFieldIsTold)
{
    const std::string good = EncodeRecovery(Record("/home/pupil/Main.java", "class Main {}\n"));
    // One byte inside each line of the header (its key, its value, its end), and the empty line after it.
    const char* lines[] = {"tolvik-mini recovery", "path ", "owner ", "time ", "length ", "checksum "};
    for (const char* line : lines) {
        const size_t start = good.find(line);
        ASSERT_NE(start, std::string::npos) << line;
        const size_t end = good.find('\n', start);
        // Four positions per line: the key's first byte, the byte just after the key, the line's
        // last byte before its end, and the line end itself.
        for (const size_t at : {start, start + std::strlen(line), end - 1, end}) {
            // Flips of the low bit, the case bit and the high bit, the last making a byte above
            // 0x7f.
            for (const char flip : {'\x01', '\x20', '\x80'}) {
                std::string damaged = good;
                damaged[at] ^= flip;
                EXPECT_FALSE(DecodeRecovery(damaged)) << line << " at " << at - start << " flipped by " << int(flip);
            }
        }
    }
    // The first "\n\n" ends the checksum line, because line ends in the path are escaped. One byte
    // on is the empty line, which must stay a line end.
    const size_t blank = good.find("\n\n") + 1;
    std::string damaged = good;
    damaged[blank] = ' ';
    EXPECT_FALSE(DecodeRecovery(damaged));
    // Nowhere in the file does a flipped byte give a record: not even the same text under another name.
    for (size_t at = 0; at < good.size(); ++at) {
        damaged = good;
        // Unlike 0x20 above, a 0x01 flip is expected to fail everywhere, so a changed path or
        // owner byte must be caught as well as a changed text byte.
        damaged[at] ^= 0x01;
        EXPECT_FALSE(DecodeRecovery(damaged)) << "byte " << at;
    }
}

TEST(RecoveryFormatTest, TimesBefore1970ComeBack)
{
    // Negative times, both int64 extremes and zero test the sign and the full 64-bit range of the
    // time field.
    for (const std::int64_t time :
        {std::int64_t{-1}, std::int64_t{-86400}, std::int64_t{-2208988800}, INT64_MIN, INT64_MAX, std::int64_t{0}}) {
        RecoveryRecord record = Record("/a/Main.java", "text");
        record.savedAt = time;
        const auto decoded = DecodeRecovery(EncodeRecovery(record));
        ASSERT_TRUE(decoded) << time;
        EXPECT_EQ(decoded->savedAt, time);
    }
    // ShownTime must still produce some text for a time before 1970.
    EXPECT_FALSE(ShownTime(-86400).empty());
}

// The first version's files: the same header, its checksum over the text alone.
std::string FirstVersionFile(const std::string& path, const std::string& time, const std::string& text)
{
    // The text-only checksum: start from this constant, then for each byte XOR it in and multiply
    // by the second constant, wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char checksum[17];
    // Sixteen zero-padded lower-case hex digits, the width of every checksum line in these tests.
    std::snprintf(checksum, sizeof checksum, "%016" PRIx64, hash);
    // The time is passed as text, so a caller can write "-1", which a version-1 file would never
    // hold.
    return "tolvik-mini recovery 1\npath " + path + "\nowner x-0-1-2\ntime " + time + "\nlength "
        + std::to_string(text.size()) + "\nchecksum " + checksum + "\n\n" + text;
}

TEST(RecoveryFormatTest, FilesOfTheFirstVersionAreStillReadByTheirOwnCheck)
{
    const auto decoded = DecodeRecovery(FirstVersionFile("/a/Main.java", "1797516051", "kept\n"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->documentPath, "/a/Main.java");
    EXPECT_EQ(decoded->savedAt, 1797516051);
    EXPECT_EQ(decoded->text, "kept\n");
    std::string damagedText = FirstVersionFile("/a/Main.java", "1797516051", "kept\n");
    damagedText.back() = 'X';
    // One changed text byte must fail the version-1 checksum.
    EXPECT_FALSE(DecodeRecovery(damagedText));
    EXPECT_FALSE(DecodeRecovery(FirstVersionFile("/a/Main.java", "-1", "kept\n"))) << "it read no sign";
}

TEST(RecoveryFormatTest, TheHeaderGivesTheFileSizeBeforeTheTextIsRead)
{
    // RecoveryFileSize reads only the header, so a caller can compare it with the file size on
    // disk before reading any text.
    const std::string bytes = EncodeRecovery(Record("/a/Main.java", std::string(5000, 'x')));
    const size_t header = bytes.size() - 5000;
    EXPECT_EQ(RecoveryFileSize(bytes), bytes.size());
    EXPECT_EQ(RecoveryFileSize(bytes.substr(0, header)), bytes.size()) << "the header alone is enough";
    // One byte short, the empty line after the header is missing, so no size is given.
    EXPECT_FALSE(RecoveryFileSize(bytes.substr(0, header - 1)));
    EXPECT_FALSE(RecoveryFileSize("class Main {}\n"));
    EXPECT_LT(header, kLongestRecoveryHeader);
    // Control bytes cannot stand raw in the header (see the foreign cases), so a 4096-byte path of
    // them grows when written; even that header fits.
    const std::string longest = EncodeRecovery(Record(std::string(4096, '\x01'), ""));
    EXPECT_LT(longest.size(), kLongestRecoveryHeader) << "the header of the longest path Linux opens";
    // A text longer than the editor can hold is no text of the editor's.
    EXPECT_FALSE(RecoveryFileSize("tolvik-mini recovery 2\npath \nowner x\ntime 1\nlength 2147483648\nchecksum "
                                  "0000000000000000\n\n"));
    // So 2147483648, INT_MAX + 1, is the first length refused above.
    EXPECT_EQ(kLongestKeptText, static_cast<std::uint64_t>(INT_MAX));
}

TEST(RecoveryNamesTest, ShownNamesHaveNoControlCharacters)
{
    // Each control byte, newline and ESC alike, becomes '?'; the printable bytes after ESC stay.
    EXPECT_EQ(ShownName("Ma\nin\x1b[2J.java"), "Ma?in?[2J.java");
    EXPECT_EQ(RecoveryQuestion("Main.java", "17.12.2026 14:05"),
        "Редактор был закрыт, а изменения в «Main.java» от 17.12.2026 14:05 не были сохранены. Восстановить их?");
    // The question passes the name through the same replacement, so CR shows as '?'.
    EXPECT_EQ(RecoveryQuestion("a\rb", "t"), RecoveryQuestion("a?b", "t"));
}

TEST(RecoveryNamesTest, InstancesHaveNamesOfTheirOwn)
{
    // '-' separates an id's parts, as in x-0-1-2, and '/' would reach outside the folder, so
    // neither may stay in the host.
    EditorInstance instance{HostForNames("pc-12/../класс"), "0a1b2c", 4645, 2353342};
    EXPECT_EQ(instance.host.find_first_of("/-"), std::string::npos) << instance.host;
    // An empty host falls back to "host", and a long one is cut to 64 bytes.
    EXPECT_EQ(HostForNames(""), "host");
    EXPECT_EQ(HostForNames(std::string(300, 'h')).size(), 64u);
    // Id and ParseInstanceId round-trip all four fields.
    const auto parsed = ParseInstanceId(instance.Id());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, instance);

    // Every part tells instances apart: two editors never share a recovery file.
    EditorInstance other = instance;
    // Changing any one of host, boot, pid or start must change the file name, so all four go into
    // it.
    for (auto change : std::initializer_list<void (*)(EditorInstance&)>{[](EditorInstance& i) { i.host = "pc13"; },
             [](EditorInstance& i) { i.boot = "ff"; }, [](EditorInstance& i) { i.pid = 4646; },
             [](EditorInstance& i) { i.start = 1; }}) {
        EditorInstance changed = instance;
        change(changed);
        EXPECT_NE(RecoveryFileName(changed), RecoveryFileName(instance));
    }

    using Kind = RecoveryFileKind::Kind;
    const std::string id = instance.Id();
    // Only an id with one of three suffixes is classified. A path prefix, a bare suffix, another
    // extension and the name x-0-0-2 are all refused.
    const std::pair<std::string, std::optional<Kind>> names[] = {
        {id + ".recovery", Kind::Recovery},
        {id + ".lock", Kind::Lock},
        {id + ".recovery.tmp", Kind::Temporary},
        {"notes.recovery", std::nullopt},
        {"../x-0-1-2.recovery", std::nullopt},
        {"x-0-0-2.recovery", std::nullopt},
        {id + ".txt", std::nullopt},
        {".recovery", std::nullopt},
    };
    for (const auto& [name, kind] : names) {
        const auto classified = ClassifyRecoveryFileName(name);
        ASSERT_EQ(classified.has_value(), kind.has_value()) << name;
        if (kind) {
            EXPECT_EQ(classified->kind, *kind) << name;
            EXPECT_EQ(classified->id, id);
        }
    }
}

TEST(RecoveryNamesTest, FolderFollowsXdgStateHome)
{
    // A relative XDG_STATE_HOME is ignored in favour of HOME's .local/state, as the XDG base
    // directory specification requires. With neither set, the result is empty.
    EXPECT_EQ(RecoveryFolderFor("/state", "/home/p"), "/state/tolvik-mini/recovery/");
    EXPECT_EQ(RecoveryFolderFor(nullptr, "/home/p"), "/home/p/.local/state/tolvik-mini/recovery/");
    EXPECT_EQ(RecoveryFolderFor("relative", "/home/p"), "/home/p/.local/state/tolvik-mini/recovery/");
    EXPECT_EQ(RecoveryFolderFor(nullptr, nullptr), "");
}

TEST(RecoveryChoiceTest, OnlyEndedEditorsTextsAreOffered)
{
    // The ages day * 10 and day + 1 below lie past this limit, and 60 lies within it.
    constexpr std::int64_t day = kForeignOwnerPatienceSeconds;
    struct Case {
        OwnerFacts facts;
        bool ended;
    };
    // The facts are {sameHost, processAlive, lock, ageSeconds}. In every case here a held lock or
    // a live process means the owner runs, and age decides only on another host with the lock
    // unknown.
    const Case cases[] = {
        {{true, true, LockState::Held, 0}, false},
        {{true, true, LockState::Free, 0}, false}, // the process runs, whatever its lock says
        {{true, false, LockState::Held, day * 10}, false}, // a holder of the lock runs, even an old one
        {{true, false, LockState::Free, 0}, true},
        {{true, false, LockState::Unknown, 0}, true}, // killed: no process with its pid and start time
        {{false, false, LockState::Held, day * 10}, false},
        {{false, false, LockState::Free, 0}, true},
        {{false, false, LockState::Unknown, 60}, false}, // another computer, no locks: maybe still running
        {{false, false, LockState::Unknown, day + 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnerHasEnded(c.facts), c.ended)
            << c.facts.sameHost << c.facts.processAlive << static_cast<int>(c.facts.lock) << " " << c.facts.ageSeconds;
}

TEST(RecoveryChoiceTest, TextEqualToTheFileIsNoChange)
{
    EXPECT_FALSE(KeptTextDiffers("a\nb\n", "a\nb\n"));
    EXPECT_FALSE(KeptTextDiffers("a\nb\n", "a\r\nb\r\n")); // what the editor made of the file
    // A missing final line end counts as equal.
    EXPECT_FALSE(KeptTextDiffers("a\nb", "a\nb\n")); // what a save would write
    EXPECT_TRUE(KeptTextDiffers("a\nb\nc", "a\nb\n"));
    EXPECT_TRUE(KeptTextDiffers("", "a\n"));
}

// An editor that ran in this process under another start time: as one whose pid was reused, it has ended unless its
// lock is held.
EditorInstance EndedLooking(unsigned long long startOffset)
{
    // Offsets 1 and 2 give the tests two distinct ids that look ended.
    EditorInstance instance = ThisEditorInstance();
    instance.start += startOffset;
    return instance;
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    TempDir home;
    // This folder does not exist yet, so the store must create it, with mode 0700 as checked
    // below.
    std::string folder = home / "state/tolvik-mini/recovery/";
};

TEST_F(RecoveryStoreTest, KeepsForgetsAndNeverSharesAFile)
{
    RecoveryStore first(folder, EndedLooking(1));
    RecoveryStore second(folder, EndedLooking(2));
    // Two Keeps in a row, so the file must hold only the later text.
    first.Keep(Record("/a/Main.java", "old"));
    first.Keep(Record("/a/Main.java", "first's text"));
    second.Keep(Record("", "second's text"));
    // Keep writes in the background, so the files and their modes can be checked only after
    // WaitUntilDone.
    first.WaitUntilDone();
    second.WaitUntilDone();
    ASSERT_NE(first.OwnFile(), second.OwnFile());
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // A 0700 folder and a 0600 file: only their owner can read the kept text.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(first.OwnFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(
        DecodeRecovery(home.Read("state/tolvik-mini/recovery/" + fs::path(first.OwnFile()).filename().string()))->text,
        "first's text");
    EXPECT_EQ(
        DecodeRecovery(home.Read("state/tolvik-mini/recovery/" + fs::path(second.OwnFile()).filename().string()))->text,
        "second's text");
    // Both run (their locks are held): neither is offered to the other.
    EXPECT_TRUE(first.FindLeftRecoveries().empty());
    EXPECT_TRUE(second.FindLeftRecoveries().empty());
    // Forget removes only this store's file; the other store's file stays.
    first.Forget();
    first.WaitUntilDone();
    EXPECT_FALSE(fs::exists(first.OwnFile()));
    EXPECT_TRUE(fs::exists(second.OwnFile()));
}

TEST_F(RecoveryStoreTest, AnEndedEditorsTextIsFoundAndCanBeAdoptedOrRemoved)
{
    RecoveryStore current(folder, ThisEditorInstance());
    std::string endedId;
    {
        // Scoped, so the ended store is destroyed and its lock freed before the lookup below.
        RecoveryStore ended(folder, EndedLooking(1));
        endedId = ended.Self().Id();
        ended.Keep(Record("/a/Main.java", "kept"));
        ended.WaitUntilDone();
        EXPECT_TRUE(current.FindLeftRecoveries().empty()) << "offered while its editor still runs";
    }
    auto left = current.FindLeftRecoveries();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left[0].record) << left[0].problem;
    EXPECT_EQ(left[0].id, endedId);
    EXPECT_EQ(left[0].record->text, "kept");

    // Adopt moves the left text into the current store's own file. The ended file is no longer
    // offered afterwards, and is gone by the directory count at the end.
    current.Adopt(endedId);
    current.WaitUntilDone();
    EXPECT_TRUE(current.FindLeftRecoveries().empty());
    EXPECT_EQ(DecodeRecovery(ReadFileBytes(current.OwnFile()))->text, "kept");

    {
        RecoveryStore ended(folder, EndedLooking(2));
        ended.Keep(Record("", "untitled"));
        ended.WaitUntilDone();
        endedId = ended.Self().Id();
    }
    ASSERT_EQ(current.FindLeftRecoveries().size(), 1u);
    // RemoveLeft deletes the ended editor's files without loading them.
    current.RemoveLeft(endedId);
    EXPECT_TRUE(current.FindLeftRecoveries().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "only the current editor's recovery and lock files stay";
}

TEST_F(RecoveryStoreTest, DamagedAndForeignFilesAreNamedNotLoaded)
{
    RecoveryStore current(folder, ThisEditorInstance());
    current.Keep(Record("", "own"));
    current.WaitUntilDone();
    // Both ids look ended, so both files pass the owner check and reach the content and permission
    // checks.
    const std::string damagedId = EndedLooking(1).Id();
    const std::string foreignId = EndedLooking(2).Id();
    std::string bytes = EncodeRecovery(Record("/a/B.java", "text"));
    // Changing the last text byte breaks the checksum.
    bytes.back() = 'X';
    home.Write("state/tolvik-mini/recovery/" + damagedId + ".recovery", bytes);
    const std::string foreign
        = home.Write("state/tolvik-mini/recovery/" + foreignId + ".recovery", EncodeRecovery(Record("", "x")));
    ::chmod(foreign.c_str(), 0666); // anybody could have written it
    auto left = current.FindLeftRecoveries();
    // Both are listed, with no record and a problem that names the id, so the pupil is told rather
    // than shown their text.
    ASSERT_EQ(left.size(), 2u);
    for (const LeftRecovery& found : left) {
        EXPECT_FALSE(found.record) << found.id;
        EXPECT_NE(found.problem.find(found.id), std::string::npos) << found.problem;
    }
}

// A file of `size` bytes that starts with `head` and holds nothing more on the disk (ftruncate leaves a hole).
std::string SparseFile(const std::string& path, const std::string& head, std::uint64_t size)
{
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(file) << path;
        if (!file)
            return path;
        std::fwrite(head.data(), 1, head.size(), file);
        std::fclose(file);
    }
    // truncate extends the file to size with a hole, so a gigabyte file takes no disk space.
    EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0) << path;
    ::chmod(path.c_str(), 0600);
    return path;
}

TEST_F(RecoveryStoreTest, OversizeCutAndDamagedFilesAreRefusedByTheirSizeBeforeTheTextIsRead)
{
    using Outcome = RecoveryFileRead::Outcome;
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    const std::string good = EncodeRecovery(Record("/a/Main.java", "class Main {}\n"));
    const std::uint64_t gib = 1ull << 30;
    std::string damaged = good;
    // Lowering one path letter keeps every line readable but breaks the checksum.
    damaged[good.find("Main")] = 'm';
    struct Case {
        const char* name;
        std::string head;
        std::uint64_t size; // the file's size; past `head` it is a hole
        Outcome outcome;
        // For a size mismatch at most kLongestRecoveryHeader bytes are read, never the gigabyte.
        // For TooLarge the size alone decides, so the limit is 0.
        std::uint64_t mostBytesRead;
    };
    const Case cases[] = {
        {"valid", good, good.size(), Outcome::Read, good.size()},
        // What the tester made: a valid header, then `truncate -s +1G`.
        {"grown by 1 GiB", good, good.size() + gib, Outcome::SizeMismatch, kLongestRecoveryHeader},
        {"larger than any text the editor holds", good, kLargestRecoveryFile + 1, Outcome::TooLarge, 0},
        {"1 GiB of nothing", "", gib, Outcome::Damaged, kLongestRecoveryHeader},
        {"cut", good.substr(0, good.size() - 1), good.size() - 1, Outcome::SizeMismatch, kLongestRecoveryHeader},
        {"one byte of the path damaged", damaged, damaged.size(), Outcome::Damaged, damaged.size()},
        {"empty", "", 0, Outcome::Damaged, 0},
    };
    for (const Case& c : cases) {
        const std::string path = SparseFile(folder + "file.recovery", c.head, c.size);
        const RecoveryFileRead read = ReadRecoveryFile(path);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        // size is the length on disk, the hole included.
        EXPECT_EQ(read.size, c.size) << c.name;
        EXPECT_LE(read.bytesRead, c.mostBytesRead) << c.name << ": read into memory";
        EXPECT_EQ(read.record.has_value(), c.outcome == Outcome::Read) << c.name;
        fs::remove(path);
    }
    const std::string shared = SparseFile(folder + "shared.recovery", good, good.size());
    ::chmod(shared.c_str(), 0660);
    EXPECT_EQ(ReadRecoveryFile(shared).outcome, Outcome::NotOwn);
    // A missing file gives the same NotOwn outcome as a group-writable one.
    EXPECT_EQ(ReadRecoveryFile(folder + "missing.recovery").outcome, Outcome::NotOwn);
}

TEST_F(RecoveryStoreTest, AnUnusableFileIsMovedAsideOnceAndNeverLost)
{
    RecoveryStore current(folder, ThisEditorInstance());
    current.Keep(Record("", "own"));
    current.WaitUntilDone();
    const std::string grownId = EndedLooking(1).Id();
    const std::string hugeId = EndedLooking(2).Id();
    const std::string good = EncodeRecovery(Record("/a/Main.java", "class Main {}\n"));
    // A valid header followed by a gigabyte hole. The lock written below belongs to this same
    // ended editor.
    SparseFile(folder + grownId + ".recovery", good, good.size() + (1ull << 30));
    SparseFile(folder + hugeId + ".recovery", good, kLargestRecoveryFile + 1);
    home.Write("state/tolvik-mini/recovery/" + grownId + ".lock", "");

    const auto left = current.FindLeftRecoveries();
    ASSERT_EQ(left.size(), 2u);
    for (const LeftRecovery& found : left) {
        EXPECT_FALSE(found.record) << found.id;
        // Each unusable file is renamed to SetAsideName(id), the problem names that place, and the
        // original path is gone.
        EXPECT_NE(found.problem.find(current.SetAsideName(found.id)), std::string::npos) << found.problem;
        EXPECT_FALSE(fs::exists(found.file)) << found.file;
        EXPECT_TRUE(fs::exists(current.SetAsideName(found.id))) << "the bytes are kept for the pupil";
    }
    const auto huge = std::find_if(left.begin(), left.end(), [&](const LeftRecovery& l) { return l.id == hugeId; });
    ASSERT_NE(huge, left.end());
    EXPECT_NE(huge->problem.find(" МБ"), std::string::npos) << "too large says how large: " << huge->problem;
    // The rename keeps every byte, the hole included.
    EXPECT_EQ(fs::file_size(current.SetAsideName(grownId)), good.size() + (1ull << 30));
    EXPECT_FALSE(fs::exists(folder + grownId + ".lock")) << "what its editor left goes with it";
    EXPECT_TRUE(current.FindLeftRecoveries().empty()) << "read once, not at every start and Open";
    EXPECT_TRUE(fs::exists(current.SetAsideName(hugeId)));
}

TEST_F(RecoveryStoreTest, AFolderTheEditorRefusesIsLeftAsItIs)
{
    if (!IsRoot())
        GTEST_SKIP() << "making a folder and a lock file of another user needs root";
    fs::create_directories(folder);
    const std::string endedId = EndedLooking(1).Id();
    const std::string othersLock = home.Write("state/tolvik-mini/recovery/" + endedId + ".lock", "");
    const std::string othersText
        = home.Write("state/tolvik-mini/recovery/" + EndedLooking(2).Id() + ".recovery", "not a recovery file");
    for (const std::string& path : {othersLock, othersText})
        ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherGroup), 0);
    // A folder owned by another user and open to all. The store must neither use it nor change its
    // mode.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);

    RecoveryStore current(folder, ThisEditorInstance());
    // Finding, removing and adopting each do nothing in that folder.
    EXPECT_TRUE(current.FindLeftRecoveries().empty());
    current.RemoveLeft(endedId);
    current.Adopt(EndedLooking(2).Id());
    current.WaitUntilDone();
    EXPECT_TRUE(fs::exists(othersLock)) << "another user's lock file stays";
    EXPECT_TRUE(fs::exists(othersText));
    // Nothing is set aside there either.
    EXPECT_FALSE(fs::exists(current.SetAsideName(EndedLooking(2).Id())));
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0777u) << "the folder is not the editor's to change";
}

TEST_F(RecoveryStoreTest, AnotherUsersFileInTheEditorsOwnFolderIsNotRemoved)
{
    if (!IsRoot())
        GTEST_SKIP() << "a file of another user needs root";
    // Here the folder is the store's own, and only the lock file belongs to another user, so
    // RemoveLeft must leave that file.
    RecoveryStore current(folder, ThisEditorInstance());
    current.Keep(Record("", "own"));
    current.WaitUntilDone();
    const std::string endedId = EndedLooking(1).Id();
    const std::string othersLock = home.Write("state/tolvik-mini/recovery/" + endedId + ".lock", "");
    ASSERT_EQ(::chown(othersLock.c_str(), kOtherUser, kOtherGroup), 0);
    EXPECT_TRUE(current.FindLeftRecoveries().empty());
    current.RemoveLeft(endedId);
    EXPECT_TRUE(fs::exists(othersLock));
}

TEST_F(RecoveryStoreTest, AFailedWriteIsReportedAndTheNextOneRecovers)
{
    // A regular file named state blocks creation of the recovery folder, so the first write fails.
    home.Write("state", "a file where the folder should be");
    RecoveryStore store(folder, ThisEditorInstance());
    std::vector<std::optional<std::string>> reports;
    std::mutex mutex;
    // Keep writes in the background, so the reports vector is guarded by a mutex.
    store.onWritten = [&](const std::optional<std::string>& failure) {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back(failure);
    };
    store.Keep(Record("", "text"));
    store.WaitUntilDone();
    // Removing the blocker lets the second Keep create the folder: one failure does not stop later
    // writes.
    fs::remove(home / "state");
    store.Keep(Record("", "text"));
    store.WaitUntilDone();
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(reports[0]);
    // nullopt means success. A failure report names the folder that could not be written.
    EXPECT_NE(reports[0]->find(folder), std::string::npos) << *reports[0];
    EXPECT_FALSE(reports[1]);
}

} // namespace
} // namespace tolvik
