// The mailbox rights of the hand-in folder.
#include "classroom/drop_folder_check.h"

#include "classroom/hand_in.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

HandInModes HandInModesFor(mode_t holderMode)
{
    // Only the setgid bit counts: the hand-in then takes the folder's group, so group rights are
    // enough and others get none. Without it, the defaults readable by everybody hold.
    if (holderMode & S_ISGID)
        return {0750, 0640, false};
    return {};
}

std::string MissingTaskFolderWarning(const std::string& task)
{
    return "Папки задания «" + task
        + "» ещё нет: её создаст ваша сдача, и вы станете её владельцем, а значит сможете видеть работы, сданные "
          "после вашей. Сообщите учителю: папки заданий нужно создавать заранее (mkdir, chgrp teachers, chmod "
          "3733).";
}

DropFolderCheck JudgeDropFolderMode(mode_t mode, bool writableByThisUser)
{
    DropFolderCheck check;
    // The refusals come first and end the judgement, not-a-folder before not-writable. A usable
    // folder may then collect up to three warnings.
    if (!S_ISDIR(mode)) {
        check.refusal = "Папка для сдачи работ — не папка. Попросите учителя проверить параметр «Папка для сдачи "
                        "работ» в окне «Параметры».";
        return check;
    }
    if (!writableByThisUser) {
        check.refusal = "В папку для сдачи работ нельзя записывать: у вас нет прав на запись. Попросите учителя "
                        "разрешить запись классу (например, chmod 3733 для папки).";
        return check;
    }
    check.usable = true;
    if (mode & (S_IRGRP | S_IROTH))
        check.warnings.push_back("Другие ученики могут видеть список сданных работ: у папки есть право чтения для "
                                 "группы или для всех. Сообщите учителю: нужны права 3733.");
    // A folder that neither group nor others may write into needs no sticky bit: 0755 skips this
    // warning.
    if (!(mode & S_ISVTX) && (mode & (S_IWGRP | S_IWOTH)))
        check.warnings.push_back("Другие ученики могут удалить или переименовать сданные работы: у папки нет "
                                 "sticky-бита. Сообщите учителю: нужны права 3733.");
    // Example: 03733 has setgid, so it stops here with no warnings. 0755 stops here with only the
    // reading warning. 0777 passes on after the two warnings above and gets three in all.
    if (!HandInModesFor(mode).readableByOthers || !(mode & (S_IWGRP | S_IWOTH)))
        return check;
    check.warnings.push_back("Другие ученики, угадав имя сданной работы, смогут её прочитать: у папки нет бита "
                             "setgid, и работа не получит группу учителей. Сообщите учителю: нужно chgrp teachers и "
                             "chmod g+s для папки (права 3733).");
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
    // stat follows a link, so a shared folder reached through one is judged by its target. The
    // system's errno text goes into the refusal.
    if (stat(folder.c_str(), &info) != 0) {
        check.refusal = "Папка для сдачи работ \"" + folder + "\" недоступна (" + std::strerror(errno)
            + "). Проверьте, что сетевая папка подключена, или спросите учителя.";
        return check;
    }
    // Both writing and entering are asked for, since the hand-in creates a folder inside and works
    // in it.
    return JudgeDropFolderMode(info.st_mode, access(folder.c_str(), W_OK | X_OK) == 0);
}

DropFolderCheck CheckDropFolder(const std::string& folder, const std::string& task)
{
    DropFolderCheck check = CheckDropFolder(folder);
    struct stat info;
    // The same SafeFolderName the hand-in uses, so the name looked at is the one the hand-in would
    // create.
    const std::string path = folder + "/" + SafeFolderName(task);
    // lstat does not follow a link, and only ENOENT warns: a task name held by a link or a file,
    // or one that cannot be looked at, gets no warning here.
    if (check.usable && !task.empty() && lstat(path.c_str(), &info) != 0 && errno == ENOENT)
        check.warnings.push_back(MissingTaskFolderWarning(SafeFolderName(task)));
    return check;
}

std::string WarningsLine(const DropFolderCheck& check)
{
    std::string line;
    for (const auto& warning : check.warnings)
        line += (line.empty() ? "" : " ") + warning;
    return line;
}

} // namespace tolvik
