// What runs on the machine, for the tests that check nothing of a run outlives it.
#pragma once

#include <cstddef>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>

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
        std::ifstream in(std::string("/proc/") + entry->d_name + "/cmdline", std::ios::binary);
        const std::string cmdline((std::istreambuf_iterator<char>(in)), {});
        std::size_t start = 0;
        for (std::size_t end; (end = cmdline.find('\0', start)) != std::string::npos; start = end + 1)
            found = found || cmdline.substr(start, end - start).find(word) != std::string::npos;
    }
    ::closedir(proc);
    return found;
}

} // namespace tolvik::testing
