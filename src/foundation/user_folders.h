// The user's own folders that desktops name in ~/.config/user-dirs.dirs (the documents folder, where a pupil's
// programs go when nothing else says where).
#pragma once

#include <optional>
#include <string>

namespace tolvik {

// The folder that the line `key="…"` of a user-dirs.dirs text (`fileText`, as xdg-user-dirs writes it) gives,
// with a leading "$HOME" replaced by `home`; nothing when the key is missing or its value is neither absolute nor
// under $HOME. Lines starting with "#" are comments.
std::optional<std::string> UserDirsFolder(const std::string& fileText, const std::string& key, const std::string& home);

// The user's documents folder, without "/" at its end: $XDG_DOCUMENTS_DIR when it is absolute and exists, else the
// XDG_DOCUMENTS_DIR line of user-dirs.dirs in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config) when
// that folder exists, else `home`; empty when `home` is not absolute either. Pass the variables' values, nullptr
// when unset.
std::string DocumentsFolderFor(const char* xdgDocumentsDir, const char* xdgConfigHome, const char* home);

} // namespace tolvik
