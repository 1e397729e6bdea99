// Comparing the modification times of a source and what was built from it.
#include "running/freshness.h"

#include <sys/stat.h>

namespace tolvik {

const char* const kCompileFirstMessage = "Программа ещё не скомпилирована или изменилась после компиляции. Сначала "
                                         "скомпилируйте её (Cкрипт → Компилировать с помощью скриптового файла), "
                                         "затем запустите снова.";

const char* const kBuildJarFirstMessage
    = "JAR-файл этой программы ещё не собран или старше её текста. Сначала соберите его (Сборка → Собрать jar файл).";

namespace {

bool ModificationTime(const std::string& path, struct timespec& time)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    time = info.st_mtim;
    return true;
}

} // namespace

bool IsBuiltFromCurrentSource(const std::string& built, const std::string& source)
{
    struct timespec builtTime { };
    struct timespec sourceTime { };
    if (!ModificationTime(built, builtTime))
        return false;
    if (!ModificationTime(source, sourceTime))
        return true; // nothing to compare with: the source was never saved
    if (builtTime.tv_sec != sourceTime.tv_sec)
        return builtTime.tv_sec > sourceTime.tv_sec;
    return builtTime.tv_nsec >= sourceTime.tv_nsec;
}

} // namespace tolvik
