// Choosing the JDK root in the settings window.
#include "tools/jdk_choice.h"

#include "foundation/file_queries.h"

namespace tolvik {

std::string JdkDialogStartFolder(const std::string& appDir)
{
    return DirectoryExists(kSystemJdkFolder) ? std::string(kSystemJdkFolder) : appDir;
}

bool HoldsJavac(const std::string& folder)
{
    return FileExists(folder + "/bin/javac");
}

std::string NoJavacWarning(const std::string& folder)
{
    // The usual slips: the bin folder itself, or the folder that holds several JDKs.
    return "В папке «" + folder
        + "» нет компилятора bin/javac: это не папка JDK, и программы с ней не скомпилируются. Выберите папку JDK "
          "(в ней лежит папка bin с программой javac) или отметьте «JDK по умолчанию».";
}

} // namespace tolvik
