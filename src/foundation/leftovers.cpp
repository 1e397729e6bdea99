// The list of the program's own leftovers.
#include "foundation/leftovers.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace tolvik {

namespace {

std::vector<std::string>& Listed()
{
    // Built on first use inside the function, so any caller at any stage finds the list ready.
    static std::vector<std::string> paths;
    return paths;
}

} // namespace

void RemoveAtExit(const std::string& path)
{
    // Empty paths and paths already listed are ignored, so each path is removed at most once.
    if (!path.empty() && std::find(Listed().begin(), Listed().end(), path) == Listed().end())
        Listed().push_back(path);
}

void KeepAtExit(const std::string& path)
{
    auto& paths = Listed();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
}

void RemoveLeftovers()
{
    auto& paths = Listed();
    // Files go before folders so a listed folder is already empty when rmdir runs; failures of
    // either call are ignored.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (it->back() != '/')
            ::unlink(it->c_str());
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (it->back() == '/')
            ::rmdir(it->c_str());
    paths.clear();
}

} // namespace tolvik
