// Making, reading and removing the tests' working folders.
#include "running/test_work_folders.h"

#include "foundation/command_error.h"
#include "foundation/leftovers.h"
#include "foundation/own_files.h"
#include "foundation/paths.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {
namespace {

// Paths relative to a working folder; MakeTestWorkFolder registers them for removal at exit and
// RemoveTestWorkFolder takes them off that list.
const char* const kLeftFiles[] = {"/input.txt", "/output.txt"};
// The program's home and temporary folders, made empty in each working folder.
const char kHome[] = "/home";
const char kTemporary[] = "/tmp";

// Takes ownership of `folder`: it is closed here when fdopendir fails, and by closedir otherwise,
// so the caller must not close it.
void RemoveInside(int folder)
{
    DIR* dir = ::fdopendir(folder);
    if (dir == nullptr) {
        ::close(folder);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Files and links go with a plain unlink; only when that fails is the entry treated as a
        // folder.
        if (::unlinkat(folder, name.c_str(), 0) == 0)
            continue;
        // A folder: opened without following a link, made enterable again, emptied, removed.
        ::fchmodat(folder, name.c_str(), 0700, AT_SYMLINK_NOFOLLOW);
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0)
            RemoveInside(inner);
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    }
    ::closedir(dir);
}

} // namespace

std::string TestWorkBase(const std::string& usualFolder)
{
    // The usual folder is used only when MakeOwnFolder returns 0; a trailing "/" is added so names
    // can be appended directly.
    if (!usualFolder.empty() && MakeOwnFolder(usualFolder) == 0)
        return usualFolder.back() == '/' ? usualFolder : usualFolder + "/";
    // The fallback is made and registered for removal once per process; every later call returns
    // that same path.
    static const std::string fallback = [] {
        std::string folder = MakeFallbackFolder();
        RemoveAtExit(folder);
        return folder;
    }();
    return fallback;
}

std::string MakeTestWorkFolder(const std::string& base, std::string_view input)
{
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700, so `pattern`
    // becomes its path.
    std::string pattern = base + "test-XXXXXX";
    if (base.empty() || ::mkdtemp(pattern.data()) == nullptr)
        throw CommandError(std::string("Не удалось создать рабочую папку для теста: ")
            + (base.empty() ? "нет своей временной папки" : std::strerror(errno))
            + ". Проверьте, что на диске есть место.");
    // Registered before anything is put inside, so a folder left behind by an interrupted test is
    // still removed at exit.
    RemoveAtExit(pattern + "/");
    // Failing to make home or tmp is not an error; only a folder that was made is registered.
    for (const char* inner : {kHome, kTemporary})
        if (::mkdir((pattern + inner).c_str(), 0700) == 0)
            RemoveAtExit(pattern + inner + "/");
    for (const char* file : kLeftFiles)
        RemoveAtExit(pattern + file);
    const std::string inputPath = pattern + "/input.txt";
    // O_EXCL with O_NOFOLLOW: input.txt must be a new file in the folder just made, never a link
    // or an existing file.
    const int fd = ::open(inputPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    // Writes repeat until all of `input` is out; EINTR retries, and a zero or failed write stops
    // the loop.
    for (size_t at = 0; written && at < input.size();) {
        const ssize_t put = ::write(fd, input.data() + at, input.size() - at);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        at += put > 0 ? static_cast<size_t>(put) : 0;
    }
    // A failed close is counted as a failed write as well.
    if (fd >= 0 && ::close(fd) != 0)
        written = false;
    if (!written) {
        // errno is kept before RemoveTestWorkFolder, whose calls may change it.
        const std::string reason = std::strerror(errno);
        RemoveTestWorkFolder(pattern);
        throw CommandError(
            "Не удалось записать input.txt для теста: " + reason + ". Проверьте, что на диске есть место.");
    }
    return pattern;
}

std::optional<std::string> ReadProgramOutputFile(const std::string& folder, std::size_t limit, bool& tooLarge)
{
    // Reset first, so every early return leaves it false.
    tooLarge = false;
    // O_NONBLOCK keeps a FIFO named output.txt from holding up the open; fstat then refuses
    // anything that is not a regular file.
    const int fd = ::open((folder + "/output.txt").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    // A read error ends the loop just like end of file, keeping what was read so far.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        // With limit 100, a file of exactly 100 bytes is kept whole, while one of 101 keeps 100
        // bytes and sets tooLarge.
        const size_t room = limit - bytes.size();
        if (static_cast<size_t>(got) > room) {
            bytes.append(buffer, room);
            tooLarge = true;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

void RemoveTestWorkFolder(const std::string& folder)
{
    ::chmod(folder.c_str(), 0700);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        RemoveInside(fd);
    ::rmdir(folder.c_str());
    // The paths leave the exit-time list whether or not the removal succeeded.
    KeepAtExit(folder + "/");
    for (const char* inner : {kHome, kTemporary})
        KeepAtExit(folder + inner + "/");
    for (const char* file : kLeftFiles)
        KeepAtExit(folder + file);
}

std::string TestHomeFolder(const std::string& folder)
{
    // `folder` must come without a trailing "/", as MakeTestWorkFolder returns it.
    return folder + kHome;
}

std::string TestTemporaryFolder(const std::string& folder)
{
    return folder + kTemporary;
}

} // namespace tolvik
