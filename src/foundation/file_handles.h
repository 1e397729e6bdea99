// Owners of what the file code opens (descriptors, ACLs read by libacl) and the loops that read, write and flush
// through a descriptor until the system has done all of it. Only the foundation's own file code uses these.
#pragma once

#include <cstddef>
#include <string>
#include <sys/acl.h>
#include <sys/types.h>
#include <utility>

namespace tolvik::file_internals {

// Owns one file descriptor; closes it on scope exit unless Close() already did (and reported the result).
class Fd {
public:
    explicit Fd(int fd = -1)
        : fd_(fd)
    {
    }
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Fd& operator=(Fd&& other) noexcept;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Returns 0 or the errno of close(). Not retried on EINTR: Linux has released the descriptor by then, and a
    // retry could close a descriptor another thread has just been given.
    int Close();

private:
    int fd_;
};

// Frees an ACL read by libacl on scope exit.
class Acl {
public:
    explicit Acl(acl_t acl = nullptr)
        : acl_(acl)
    {
    }
    ~Acl();
    Acl(const Acl&) = delete;
    Acl& operator=(const Acl&) = delete;
    Acl(Acl&& other) noexcept
        : acl_(std::exchange(other.acl_, nullptr))
    {
    }
    Acl& operator=(Acl&& other) noexcept;

    acl_t get() const { return acl_; }

private:
    acl_t acl_;
};

// Returns 0 or errno. Loops because write() may store fewer bytes than asked (signals, pipes, nearly full disks).
int WriteAll(int fd, const char* data, size_t size, off_t offset);

// fsync(), repeated when a signal interrupts it. Returns 0 or errno.
int FsyncRetrying(int fd);

// Reads from the current offset (the start, for a fresh descriptor) to the end. Returns 0 or errno. `expected`
// pre-sizes the buffer so a large file costs one allocation; past it, a small probe finds the end, which also
// copes with files whose size is unknown (0 in /proc) or grows while being read.
int ReadAll(int fd, size_t expected, std::string& out);

} // namespace tolvik::file_internals
