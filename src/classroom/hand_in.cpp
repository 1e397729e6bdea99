// Writing a hand-in into the shared folder, and its info file.
#include "classroom/hand_in.h"

#include "classroom/drop_folder_check.h"
#include "classroom/folder_access.h"
#include "classroom/sha256.h"
#include "foundation/paths.h"
#include "foundation/utf8_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tolvik {
namespace {

constexpr std::size_t kMostNameBytes = 60;

bool EndsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

std::string Value(std::string_view line, std::string_view key)
{
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
        return std::string(line.substr(key.size() + 1));
    return {};
}

bool IsHex64(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

std::string SystemError(int err)
{
    return std::strerror(err);
}

// Writes one new file into the opened folder; never replaces one, never follows a link. 0 or errno.
int WriteNewFileAt(int folder, const std::string& name, std::string_view bytes, mode_t mode)
{
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    FolderFd holder(fd);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The teacher reads the file as another user: its rights must not depend on the pupil's umask.
    if (fchmod(fd, mode) != 0 || fsync(fd) != 0)
        return errno;
    return 0;
}

// Renames `from` to `to` inside `folder` unless `to` exists. Network file systems without RENAME_NOREPLACE get a
// look first: a race there can at worst fail the rename of a folder onto a non-empty one, never replace work.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to)
{
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat info;
    if (fstatat(folder, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

// Makes a folder with exactly `mode` (sticky included), whatever the umask, keeping the setgid bit and the group
// it inherits from `parent`. A chmod afterwards would not do: for a pupil who is not in the folder's group (the
// teachers') the kernel drops the setgid bit on chmod. The umask is set to 0 only in a thread of its own that does
// not share it (unshare(CLONE_FS)), so the rest of the editor keeps its umask. 0 or errno.
int MakeFolderWithMode(int parent, const std::string& name, mode_t mode)
{
    int err = 0;
    std::thread maker([&] {
        if (unshare(CLONE_FS) == 0)
            umask(0);
        err = mkdirat(parent, name.c_str(), mode) == 0 ? 0 : errno;
    });
    maker.join();
    if (err != 0)
        return err;
    struct stat made;
    // Without unshare the umask may have taken bits: set them, losing at worst the setgid bit as said above.
    if (fstatat(parent, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 && (made.st_mode & 01777) != (mode & 01777))
        fchmodat(parent, name.c_str(), (made.st_mode & S_ISGID) | (mode & 01777), 0);
    return 0;
}

std::string Unreachable(const std::string& what, int err)
{
    return what + " (" + SystemError(err)
        + "). Проверьте, что сетевая папка подключена и в ней есть место, и сдайте работу ещё раз; если не "
          "получится — сообщите учителю.";
}

} // namespace

std::string SafeFolderName(std::string_view text)
{
    std::string name;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = ValidSequenceLength(text, at);
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (length == 0 || c < 0x20 || c == 0x7f || c == '/' || c == '\\') {
            name += '_';
            at += length == 0 ? 1 : length;
            continue;
        }
        if (name.size() + length > kMostNameBytes)
            break;
        name.append(text.substr(at, length));
        at += length;
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    if (!name.empty() && name.front() == '.')
        name.front() = '_';
    return name.empty() ? "без_имени" : name;
}

std::string TaskNameFor(
    const std::string& sourcePath, const std::string& className, const std::vector<std::string>& generalFolders)
{
    const std::string folder = WithoutFinalSlashes(DirectoryPart(sourcePath));
    for (const auto& general : generalFolders)
        if (!general.empty() && WithoutFinalSlashes(general) == folder)
            return SafeFolderName(className);
    const std::string name = FileNamePart(folder);
    return SafeFolderName(name.empty() ? className : name);
}

ProgramFiles CollectProgramFiles(const std::string& sourcePath)
{
    ProgramFiles result;
    const std::string programName = FileNamePart(sourcePath);
    const FolderFd folder = OpenFolderAt(AT_FDCWD, DirectoryPart(sourcePath), true);
    bool cut = false;
    const auto names = folder.valid() ? NamesIn(folder.get(), 100000, cut) : std::nullopt;
    if (!names) {
        result.error = "Не удалось прочитать папку программы (" + SystemError(errno)
            + "). Сохраните программу и "
              "попробуйте ещё раз.";
        return result;
    }
    std::vector<std::string> others;
    for (const auto& name : *names)
        if (name != programName && EndsWith(name, ".java") && name.size() > 5)
            others.push_back(name);
    std::sort(others.begin(), others.end());
    others.insert(others.begin(), programName);
    std::size_t total = 0;
    for (const auto& name : others) {
        if (HasControlCharacter(name) || name == kHandInInfoName) {
            result.notes.push_back("Файл с необычным именем не сдан: " + ToValidUtf8(name));
            continue;
        }
        if (result.files.size() == kMostHandInFiles) {
            result.notes.push_back("Сданы только первые " + std::to_string(kMostHandInFiles) + " файлов .java.");
            break;
        }
        HandInFile file{name, {}};
        const ReadRefusal refusal = ReadFileAt(folder.get(), name, kMostHandInFileBytes, file.bytes);
        if (refusal == ReadRefusal::None && total + file.bytes.size() > kMostHandInBytes) {
            result.notes.push_back("Файл не сдан: вместе с остальными файлы больше 4 МБ: " + ToValidUtf8(name));
            continue;
        }
        if (refusal == ReadRefusal::None) {
            total += file.bytes.size();
            result.files.push_back(std::move(file));
            continue;
        }
        if (name == programName) {
            result.error = refusal == ReadRefusal::TooLarge
                ? "Программа больше 1 МБ: такую работу сдать нельзя. Уберите из неё лишнее."
                : "Не удалось прочитать программу \"" + ToValidUtf8(name) + "\". Сохраните её и попробуйте ещё раз.";
            return result;
        }
        result.notes.push_back("Файл не сдан (ссылка, слишком большой или не читается): " + ToValidUtf8(name));
    }
    return result;
}

std::string FormatHandInInfo(const HandInInfo& info)
{
    auto line = [](const char* key, const std::string& value) {
        std::string clean;
        for (const char c : value)
            clean += (c == '\n' || c == '\r') ? ' ' : c;
        return std::string(key) + "=" + clean + "\n";
    };
    std::string text = "# Сведения о сданной работе (Tolvik-mini)\n";
    text += line("имя", info.pupilName) + line("логин", info.login) + line("компьютер", info.machine)
        + line("время", info.time) + line("задание", info.task);
    for (const auto& [name, sum] : info.files)
        text += line("файл", sum + " " + name);
    return text;
}

std::optional<HandInInfo> ParseHandInInfo(std::string_view text)
{
    HandInInfo info;
    bool named = false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, std::string_view("имя=").size()) == "имя=") {
            info.pupilName = Value(line, "имя");
            named = true;
        } else if (const auto login = Value(line, "логин"); !login.empty())
            info.login = login;
        else if (const auto machine = Value(line, "компьютер"); !machine.empty())
            info.machine = machine;
        else if (const auto time = Value(line, "время"); !time.empty())
            info.time = time;
        else if (const auto task = Value(line, "задание"); !task.empty())
            info.task = task;
        else if (const auto file = Value(line, "файл"); !file.empty()) {
            const auto space = file.find(' ');
            if (space == std::string::npos || !IsHex64(std::string_view(file).substr(0, space)))
                return std::nullopt;
            const std::string name = file.substr(space + 1);
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                return std::nullopt;
            info.files.emplace_back(name, file.substr(0, space));
        }
    }
    if (!named)
        return std::nullopt;
    return info;
}

std::string InfoTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string FolderTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

HandInResult HandIn(const HandInRequest& request)
{
    HandInResult result;
    // The shared folder itself is the teacher's choice and may be reached through a link (a mounted share).
    const FolderFd drop = OpenFolderAt(AT_FDCWD, request.dropFolder, true);
    if (!drop.valid()) {
        result.error = Unreachable("Папка для сдачи работ \"" + request.dropFolder + "\" недоступна", errno);
        return result;
    }
    const std::string task = SafeFolderName(request.task);
    // The teacher should have made the task's folder; when not, it gets the shared folder's own rights (a mailbox
    // in a mailbox), though this pupil owns it: the hand-in window has said so, and the teacher's table says who.
    struct stat dropInfo;
    if (fstat(drop.get(), &dropInfo) != 0) {
        result.error = Unreachable("Папка для сдачи работ \"" + request.dropFolder + "\" недоступна", errno);
        return result;
    }
    // With the teachers' group (setgid) the group may read it too: the teacher's table lists it through the group.
    const mode_t taskMode = (dropInfo.st_mode & 01777) | (dropInfo.st_mode & S_ISGID ? S_IRGRP | S_IXGRP : 0);
    if (const int err = MakeFolderWithMode(drop.get(), task, taskMode); err != 0 && err != EEXIST) {
        result.error = Unreachable("Не удалось создать папку задания \"" + task + "\"", err);
        return result;
    }
    const FolderFd taskFolder = OpenFolderAt(drop.get(), task);
    if (!taskFolder.valid()) {
        result.error = errno == ELOOP || errno == ENOTDIR
            ? "Вместо папки задания \"" + task + "\" лежит ссылка или файл. Сообщите учителю; работа не сдана."
            : Unreachable("Не удалось открыть папку задания \"" + task + "\"", errno);
        return result;
    }

    const std::string finalName = SafeFolderName(request.pupilName) + "-" + FolderTime(request.when);
    const std::string partName = kHandInPartPrefix + finalName + "-" + std::to_string(getpid());
    if (mkdirat(taskFolder.get(), partName.c_str(), 0700) != 0) {
        result.error = Unreachable("Не удалось создать папку для работы", errno);
        return result;
    }
    struct stat taskInfo;
    if (fstat(taskFolder.get(), &taskInfo) != 0) {
        result.error = Unreachable("Не удалось открыть папку задания \"" + task + "\"", errno);
        return result;
    }
    const HandInModes modes = HandInModesFor(taskInfo.st_mode);
    auto fail = [&](const std::string& what, int err) {
        RemoveFlatFolderAt(taskFolder.get(), partName);
        result.error = Unreachable(what, err);
        return result;
    };
    const FolderFd part = OpenFolderAt(taskFolder.get(), partName);
    if (!part.valid())
        return fail("Не удалось открыть папку для работы", errno);

    HandInInfo info{request.pupilName, request.login, request.machine, InfoTime(request.when), task, {}};
    for (const auto& file : request.files) {
        if (const int err = WriteNewFileAt(part.get(), file.name, file.bytes, modes.file))
            return fail("Не удалось записать файл \"" + ToValidUtf8(file.name) + "\"", err);
        info.files.emplace_back(file.name, Sha256Hex(file.bytes));
    }
    // Written last: a hand-in with its info file is complete.
    if (const int err = WriteNewFileAt(part.get(), kHandInInfoName, FormatHandInInfo(info), modes.file))
        return fail("Не удалось записать сведения о работе", err);
    // The files were made while the folder still had the setgid bit it inherited, so they have the teachers' group.
    if (fchmod(part.get(), modes.folder) != 0 || fsync(part.get()) != 0)
        return fail("Не удалось записать папку работы", errno);

    // Two hand-ins within one second (a double click) get numbered names; nothing is ever replaced.
    for (int attempt = 1; attempt <= 20; ++attempt) {
        const std::string name = attempt == 1 ? finalName : finalName + "-" + std::to_string(attempt);
        const int err = RenameWithoutReplacing(taskFolder.get(), partName, name);
        if (err == 0) {
            fsync(taskFolder.get());
            result.folderName = name;
            return result;
        }
        if (err != EEXIST && err != ENOTEMPTY)
            return fail("Не удалось завершить сдачу", err);
    }
    return fail("Не удалось выбрать имя для работы", EEXIST);
}

} // namespace tolvik
