// The refusals and failures of a save, as the CommandError the user reads: which file, what happened and what to
// do. Only the foundation's own file code uses these.
#pragma once

#include <string>

namespace tolvik::file_internals {

// "Не удалось сохранить файл …" with the system's reason for the error number `err`.
[[noreturn]] void ThrowSaveError(const std::string& path, int err);

// The file's own protection forbids writing it.
[[noreturn]] void ThrowWriteProtected(const std::string& path);

// The file lies on a file system mounted read-only.
[[noreturn]] void ThrowReadOnlyMedium(const std::string& path);

// Saving needs a new file beside the target (the replacement or the backup); a folder that forbids it cannot be
// saved into safely, whatever the file's own bits say.
[[noreturn]] void ThrowFolderProtected(const std::string& folder, const std::string& path);

// Something that is not the user's own backup (another user's file, a link, a folder) lies where the backup of an
// in-place save must go.
[[noreturn]] void ThrowForeignBackup(const std::string& path, const std::string& backup);

} // namespace tolvik::file_internals
