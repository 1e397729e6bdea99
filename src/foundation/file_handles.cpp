// Descriptor and ACL owners, and reading, writing and flushing that go on until the system has done all of it.
#include "foundation/file_handles.h"

#include <cerrno>
#include <unistd.h>

namespace tolvik::file_internals {

// Fd and Acl release what they own exactly once, on destruction or when a move assignment replaces
// it, and a move leaves the source empty (-1 or null). WriteAll, FsyncRetrying and ReadAll repeat
// their system call after EINTR and return 0 or the errno, leaving the error message to the
// caller.
Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept
{
    // On a self-move, closing first would close the very descriptor that is kept.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int Fd::Close()
{
    // Emptied before close(), so the destructor never closes this number again, even when close()
    // fails.
    int fd = std::exchange(fd_, -1);
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

Acl::~Acl()
{
    if (acl_)
        ::acl_free(acl_);
}

Acl& Acl::operator=(Acl&& other) noexcept
{
    if (this != &other) {
        if (acl_)
            ::acl_free(acl_);
        acl_ = std::exchange(other.acl_, nullptr);
    }
    return *this;
}

int WriteAll(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC; // no progress and no error: treat as full rather than spin forever
        data += n;
        size -= static_cast<size_t>(n);
        // pwrite leaves the descriptor's offset alone, so the position is advanced here by hand.
        offset += n;
    }
    return 0;
}

int FsyncRetrying(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int ReadAll(int fd, size_t expected, std::string& out)
{
    out.resize(expected);
    size_t got = 0;
    char probe[64 * 1024];
    for (;;) {
        // Reads first fill `out` up to `expected` bytes, then go through probe and are appended;
        // with expected 0 (a /proc file), every read goes through probe.
        bool intoOut = got < out.size();
        char* dst = intoOut ? out.data() + got : probe;
        size_t room = intoOut ? out.size() - got : sizeof probe;
        ssize_t n = ::read(fd, dst, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        if (!intoOut)
            out.append(probe, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
    }
    // Drops the unfilled tail when the file turned out shorter than `expected`.
    out.resize(got);
    return 0;
}

} // namespace tolvik::file_internals
