// Opening a test's files without waiting, without links, and only when nobody else could have put them there.
#include "running/test_files.h"

#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "running/test_cases.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tolvik {
namespace {

// Closes a descriptor on scope exit.
class OpenFile {
public:
    explicit OpenFile(int fd)
        : fd_(fd)
    {
    }
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string Quoted(const std::string& path)
{
    return "«" + PrintableTestName(FileNamePart(path)) + "»";
}

std::string KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "канал (FIFO)";
    if (S_ISDIR(mode))
        return "папка";
    if (S_ISSOCK(mode))
        return "сокет";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "устройство";
    return "не обычный файл";
}

std::string UserName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return PrintableTestName(found->pw_name);
    return "с номером " + std::to_string(uid);
}

TestFileRead Refused(std::string why)
{
    TestFileRead read;
    read.refusal = std::move(why);
    return read;
}

TestFileRead ReadError(const std::string& path, int error)
{
    if (error == ENOENT)
        return Refused("Файл " + Quoted(path) + " не найден: его удалили или переименовали. Проверьте папку тестов.");
    return Refused("Файл " + Quoted(path) + " не удалось прочитать: " + std::strerror(error)
        + ". Проверьте права на файл и на папку тестов.");
}

} // namespace

TestFileRead ReadTestFile(const std::string& path, std::size_t limit)
{
    const std::string folder = DirectoryPart(path);
    const std::string name = FileNamePart(path);
    // The folder is opened first and the file inside it: the folder looked at is the one the file is read from.
    const OpenFile folderFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat folderInfo;
    if (folderFd.get() < 0 || ::fstat(folderFd.get(), &folderInfo) != 0)
        return ReadError(path, errno);
    const OpenFile fd(
        ::openat(folderFd.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        struct stat link;
        if (error == ELOOP
            || (::fstatat(folderFd.get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode)))
            return Refused("Файл " + Quoted(path)
                + " — символическая ссылка, а файлы тестов по ссылкам не читаются: ссылку мог подложить другой "
                  "пользователь. Положите в папку тестов сам файл вместо ссылки.");
        return ReadError(path, error);
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return ReadError(path, errno);
    if (!S_ISREG(info.st_mode))
        return Refused("Файл " + Quoted(path) + " — " + KindOf(info.st_mode)
            + ", а тесты читаются только из обычных файлов: такой мог подложить другой пользователь, и чтение ждало "
              "бы без конца. Замените его обычным файлом.");
    // Where the group or everyone may write, a file of another user may have been put there by anyone; the
    // pupil's own files, root's, and a teacher's in a folder only the teacher writes are what a check expects.
    const bool othersWrite = (folderInfo.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (othersWrite && info.st_uid != ::geteuid() && info.st_uid != 0)
        return Refused("Файл " + Quoted(path) + " принадлежит пользователю " + UserName(info.st_uid)
            + ", а в папку тестов могут писать и другие: его мог подменить кто угодно. Скопируйте тесты в свою "
              "папку или попросите учителя положить их в папку, куда пишет только он.");
    TestFileRead read;
    std::string bytes;
    bytes.reserve(std::min(limit, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    // One byte past the limit tells a file that is cut from one that is just that large.
    if (const int error = ReadUpTo(fd.get(), std::uint64_t{limit} + 1, bytes))
        return ReadError(path, error);
    if (bytes.size() > limit) {
        bytes.resize(limit);
        read.cut = true;
    }
    read.bytes = std::move(bytes);
    return read;
}

bool LooksLikeText(std::string_view bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != '\x1b')
            || byte == 0x7f;
    });
}

std::string TestFileForShowing(const std::string& path, std::size_t most)
{
    const TestFileRead read = ReadTestFile(path, most);
    if (!read.bytes)
        return "(" + read.refusal + ")";
    if (!LooksLikeText(*read.bytes))
        return "(Файл " + Quoted(path)
            + " не текстовый: в нём есть нулевые или управляющие байты, и показать его нельзя. Тесты — это текст: "
              "сохраните файл заново как текстовый.)";
    return read.cut ? *read.bytes + "\n…" : *read.bytes;
}

} // namespace tolvik
