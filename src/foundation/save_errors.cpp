// The Russian texts of a save's refusals and failures.
#include "foundation/save_errors.h"

#include "foundation/command_error.h"

#include <cstring>

namespace tolvik::file_internals {

// The reason comes from std::strerror, so its wording follows the C library's messages, while the
// rest of the text is fixed Russian.
void ThrowSaveError(const std::string& path, int err)
{
    throw CommandError("Не удалось сохранить файл \"" + path + "\": " + std::strerror(err));
}

// Used when the file's own protection forbids writing. The advice is to save under another name,
// since the folder itself may still accept a new file.
void ThrowWriteProtected(const std::string& path)
{
    throw CommandError("Файл «" + path
        + "» защищён от записи, изменения в него не сохранены. Сохраните программу под другим именем "
          "(Файл → Сохранить как).");
}

// The advice points to another folder rather than another name, because nothing on a medium
// mounted read-only can be written.
void ThrowReadOnlyMedium(const std::string& path)
{
    throw CommandError("Файл «" + path
        + "» находится на носителе, доступном только для чтения, изменения в него не сохранены. Сохраните "
          "программу в другую папку (Файл → Сохранить как).");
}

// Names both the folder and the file. The file's own bits may allow writing, but the save still
// cannot make its temporary file or backup there.
void ThrowFolderProtected(const std::string& folder, const std::string& path)
{
    throw CommandError("Папка «" + folder + "» защищена от записи, поэтому файл «" + path
        + "» не сохранён. Сохраните программу в другую папку (Файл → Сохранить как).");
}

// Both paths appear: the file left unsaved and the foreign file in the backup's place. Saving into
// the user's own folder avoids that occupied name.
void ThrowForeignBackup(const std::string& path, const std::string& backup)
{
    throw CommandError("Файл «" + path + "» не сохранён: место копии, которую делает сохранение, занято чужим файлом «"
        + backup
        + "». Сохраните программу в свою папку (Файл → Сохранить как) и попросите учителя удалить этот "
          "файл.");
}

} // namespace tolvik::file_internals
