// Reading a task's hand-ins from the shared folder.
#include "classroom/task_hand_ins.h"

#include "classroom/folder_access.h"
#include "classroom/sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

// The largest info file read; a bigger one is not parsed, and its hand-in shows as unreadable.
constexpr std::size_t kMostInfoBytes = 64 * 1024;

// A reentrant lookup into a fixed 4096-byte buffer; when there is no entry or the buffer is too
// small, the numeric uid stands in.
std::string LoginOf(uid_t uid)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

// Judges one entry of the task's folder step by step and stops at the first fault. Only a folder
// whose listed files all read within the limits and match their checksums ends Complete; every
// other way out clears the files.
HandInFound ReadOne(int taskFolder, const std::string& name)
{
    HandInFound found;
    found.folderName = name;
    struct stat info;
    // AT_SYMLINK_NOFOLLOW reports a link as itself, so a link is never followed here and the owner
    // shown is the link's owner.
    if (fstatat(taskFolder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        found.state = HandInState::Unreadable;
        return found;
    }
    found.ownerLogin = LoginOf(info.st_uid);
    if (S_ISLNK(info.st_mode)) {
        found.state = HandInState::Link;
        return found;
    }
    if (!S_ISDIR(info.st_mode)) {
        found.state = HandInState::NotFolder;
        return found;
    }
    // A name starting with the writing prefix is a hand-in still being written, and it is not
    // opened.
    if (name.rfind(kHandInPartPrefix, 0) == 0) {
        found.state = HandInState::HalfWritten;
        return found;
    }
    const FolderFd folder = OpenFolderAt(taskFolder, name);
    if (!folder.valid()) {
        // A failed open with ELOOP or ENOTDIR is taken as a link; any other error makes the
        // hand-in unreadable.
        found.state = errno == ELOOP || errno == ENOTDIR ? HandInState::Link : HandInState::Unreadable;
        return found;
    }
    bool cut = false;
    // The limit is one more than the number of files, so the info file fits beside the largest
    // allowed hand-in; a folder with more entries is TooManyFiles before anything is read.
    const auto names = NamesIn(folder.get(), kMostHandInFiles + 1, cut);
    if (!names) {
        found.state = HandInState::Unreadable;
        return found;
    }
    if (cut) {
        found.state = HandInState::TooManyFiles;
        return found;
    }
    std::string text;
    const ReadRefusal infoRead = ReadFileAt(folder.get(), kHandInInfoName, kMostInfoBytes, text);
    const auto parsed = infoRead == ReadRefusal::None ? ParseHandInInfo(text) : std::nullopt;
    if (!parsed) {
        // A missing info file gives NoInfo; any other refusal, or text that does not parse, gives
        // Unreadable.
        found.state = infoRead == ReadRefusal::Missing ? HandInState::NoInfo : HandInState::Unreadable;
        return found;
    }
    found.info = *parsed;
    // The info file may list more names than the folder holds, so its list is checked against the
    // same limit.
    if (found.info.files.size() > kMostHandInFiles) {
        found.state = HandInState::TooManyFiles;
        return found;
    }
    // total counts every file read so far. Five files of 900 KiB each stop at the fifth (4500 KiB
    // is over 4096 KiB), even though each one is within its own limit.
    std::size_t total = 0;
    for (const auto& [fileName, sum] : found.info.files) {
        HandInFile file{fileName, {}};
        const ReadRefusal refusal = ReadFileAt(folder.get(), fileName, kMostHandInFileBytes, file.bytes);
        total += file.bytes.size();
        if (refusal == ReadRefusal::TooLarge || total > kMostHandInBytes) {
            found.state = HandInState::FileTooLarge;
            found.files.clear();
            return found;
        }
        if (refusal == ReadRefusal::Link) {
            found.state = HandInState::Link;
            found.files.clear();
            return found;
        }
        // Any other refusal gives Unreadable; a file read whole whose SHA-256 differs from the
        // listed one gives Changed.
        if (refusal != ReadRefusal::None || Sha256Hex(file.bytes) != sum) {
            found.state = refusal == ReadRefusal::None ? HandInState::Changed : HandInState::Unreadable;
            found.files.clear();
            return found;
        }
        found.files.push_back(std::move(file));
    }
    // An info file that lists no files parses but leaves nothing to show, so the hand-in counts as
    // unreadable.
    found.state = found.files.empty() ? HandInState::Unreadable : HandInState::Complete;
    return found;
}

} // namespace

std::string HandInStateWord(HandInState state)
{
    // Unreadable, and any value outside the enumeration, fall through to "Не читается".
    switch (state) {
    case HandInState::Complete:
        return "Сдана";
    case HandInState::HalfWritten:
        return "Не дописана";
    case HandInState::Link:
        return "Ссылка — не читалась";
    case HandInState::NotFolder:
        return "Не папка — не читалась";
    case HandInState::NoInfo:
        return "Нет сведений — не дописана";
    case HandInState::TooManyFiles:
        return "Слишком много файлов";
    case HandInState::FileTooLarge:
        return "Слишком большой файл";
    case HandInState::Changed:
        return "Изменена после сдачи";
    case HandInState::Unreadable:
        break;
    }
    return "Не читается";
}

std::string TaskFolderOwnerWarning(uid_t owner, uid_t teacher)
{
    // Root's folders are taken like the teacher's own; only a folder made by another user draws
    // the warning.
    if (owner == teacher || owner == 0)
        return {};
    return "Папку задания создал ученик " + LoginOf(owner)
        + ": он может видеть список и читать все работы, сданные в неё. Создайте папки заданий заранее (mkdir, chgrp "
          "teachers, chmod 3733) и перенесите работы в новую папку.";
}

std::vector<std::string> ListTasks(const std::string& dropFolder)
{
    // When the shared folder cannot be opened or listed, the list is empty. Names starting with
    // '.' are skipped, and so is anything that is not a real folder: AT_SYMLINK_NOFOLLOW sees a
    // link as itself. Only the first kMostTaskEntries names are looked at, and cut is not
    // reported.
    std::vector<std::string> tasks;
    const FolderFd drop = OpenFolderAt(AT_FDCWD, dropFolder, true);
    bool cut = false;
    const auto names = drop.valid() ? NamesIn(drop.get(), kMostTaskEntries, cut) : std::nullopt;
    if (!names)
        return tasks;
    for (const auto& name : *names) {
        struct stat info;
        if (name.front() != '.' && fstatat(drop.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISDIR(info.st_mode))
            tasks.push_back(name);
    }
    std::sort(tasks.begin(), tasks.end());
    return tasks;
}

TaskListing ReadTaskFolder(const std::string& dropFolder, const std::string& task)
{
    TaskListing listing;
    const FolderFd drop = OpenFolderAt(AT_FDCWD, dropFolder, true);
    const FolderFd taskFolder = drop.valid() ? OpenFolderAt(drop.get(), task) : FolderFd();
    struct stat info;
    // The owner is worked out before listing, so a failed listing can give the owner warning as
    // its advice instead of pointing to the settings; geteuid is taken as the teacher.
    if (taskFolder.valid() && fstat(taskFolder.get(), &info) == 0)
        listing.ownerWarning = TaskFolderOwnerWarning(info.st_uid, geteuid());
    const auto names = taskFolder.valid() ? NamesIn(taskFolder.get(), kMostTaskEntries, listing.cut) : std::nullopt;
    if (!names) {
        listing.error = "Не удалось прочитать папку задания \"" + task + "\" (" + std::strerror(errno) + "). "
            + (listing.ownerWarning.empty() ? "Проверьте папку для сдачи работ в окне «Параметры»."
                                            : listing.ownerWarning);
        return listing;
    }
    // Every entry becomes a row, whatever its state.
    for (const auto& name : *names)
        listing.found.push_back(ReadOne(taskFolder.get(), name));
    return listing;
}

std::string PupilKey(const HandInFound& found)
{
    // Name and login are joined by a newline, as in "Иванов Пётр\nivanov"; a row with no claimed
    // name is keyed by its own folder, so it stands alone.
    if (found.info.pupilName.empty())
        return "папка:" + found.folderName;
    return found.info.pupilName + "\n" + found.info.login;
}

// A complete hand-in is kept over an incomplete one even when the incomplete one is later; between
// two of the same kind, the later one wins. Rows come out in the map's key order.
std::vector<HandInFound> LatestPerPupil(std::vector<HandInFound> all)
{
    std::map<std::string, HandInFound> latest;
    for (auto& found : all) {
        const std::string key = PupilKey(found);
        const auto it = latest.find(key);
        const bool complete = found.state == HandInState::Complete;
        if (it == latest.end()) {
            latest.emplace(key, std::move(found));
            continue;
        }
        const bool keptComplete = it->second.state == HandInState::Complete;
        // Times compare as text, which works because the info file's format sorts as it reads; the
        // folder name decides between equal times, including empty ones.
        const bool later
            = std::tie(found.info.time, found.folderName) > std::tie(it->second.info.time, it->second.folderName);
        if ((complete && !keptComplete) || (complete == keptComplete && later))
            it->second = std::move(found);
    }
    std::vector<HandInFound> rows;
    for (auto& [key, found] : latest)
        rows.push_back(std::move(found));
    return rows;
}

} // namespace tolvik
