// What runs on the machine, for the tests that check nothing of a run outlives it.
#pragma once

#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tolvik::testing {

// Whether any process runs with `word` in one of its arguments.
inline bool SomeProcessHasArgument(const std::string& word)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        // A process may end while it is read: its file then fails to read (ESRCH), which the library's stream
        // would throw for; read it with the descriptor, and what could not be read counts as no argument.
        std::string cmdline;
        const int fd = ::open((std::string("/proc/") + entry->d_name + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buffer[4096];
            for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
                cmdline.append(buffer, static_cast<std::size_t>(got));
            ::close(fd);
        }
        std::size_t start = 0;
        for (std::size_t end; (end = cmdline.find('\0', start)) != std::string::npos; start = end + 1)
            found = found || cmdline.substr(start, end - start).find(word) != std::string::npos;
    }
    ::closedir(proc);
    return found;
}

} // namespace tolvik::testing
