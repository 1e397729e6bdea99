// The mailbox rights of the hand-in folder.
#include "classroom/drop_folder_check.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

DropFolderCheck JudgeDropFolderMode(mode_t mode, bool writableByThisUser)
{
    DropFolderCheck check;
    if (!S_ISDIR(mode)) {
        check.refusal = "Папка для сдачи работ — не папка. Попросите учителя проверить параметр «Папка для сдачи "
                        "работ» в окне «Параметры».";
        return check;
    }
    if (!writableByThisUser) {
        check.refusal = "В папку для сдачи работ нельзя записывать: у вас нет прав на запись. Попросите учителя "
                        "разрешить запись классу (например, chmod 1733 для папки).";
        return check;
    }
    check.usable = true;
    if (mode & (S_IRGRP | S_IROTH))
        check.warnings.push_back("Другие ученики могут видеть список сданных работ: у папки есть право чтения для "
                                 "группы или для всех. Сообщите учителю: нужны права 1733 или 1730.");
    if (!(mode & S_ISVTX) && (mode & (S_IWGRP | S_IWOTH)))
        check.warnings.push_back("Другие ученики могут удалить или переименовать сданные работы: у папки нет "
                                 "sticky-бита. Сообщите учителю: нужны права 1733 или 1730.");
    return check;
}

DropFolderCheck CheckDropFolder(const std::string& folder)
{
    DropFolderCheck check;
    if (folder.empty()) {
        check.refusal = "Папка для сдачи работ не задана. Укажите её в окне «Параметры» (поле «Папка для сдачи "
                        "работ») или попросите учителя задать её для класса.";
        return check;
    }
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) {
        check.refusal = "Папка для сдачи работ \"" + folder + "\" недоступна (" + std::strerror(errno)
            + "). Проверьте, что сетевая папка подключена, или спросите учителя.";
        return check;
    }
    return JudgeDropFolderMode(info.st_mode, access(folder.c_str(), W_OK | X_OK) == 0);
}

std::string WarningsLine(const DropFolderCheck& check)
{
    std::string line;
    for (const auto& warning : check.warnings)
        line += (line.empty() ? "" : " ") + warning;
    return line;
}

} // namespace tolvik
