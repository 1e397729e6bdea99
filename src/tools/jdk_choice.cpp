// Choosing the JDK root in the settings window.
#include "tools/jdk_choice.h"

#include "foundation/file_queries.h"
#include "foundation/program_lookup.h"
#include "foundation/text_lines.h"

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

// A chosen folder always wins over the PATH; if it lacks bin/javac, javac stays empty and the
// problem names the folder. Only an empty jdkDir falls back to the PATH, and then the folder shown
// is the root found there with kFoundOnPath appended.
JdkInUse FindJdkInUse(const std::string& jdkDir, const std::string& pathVariable)
{
    if (!jdkDir.empty()) {
        if (!HoldsJavac(jdkDir))
            return {"", jdkDir, "в «" + jdkDir + "» нет bin/javac: выберите папку JDK"};
        return {jdkDir + "/bin/javac", jdkDir, ""};
    }
    const std::string root = JdkRootOnPath("javac", pathVariable);
    if (root.empty())
        return {"", "", "его нет в PATH: установите JDK (пакет openjdk-17-jdk) или выберите его папку"};
    return {FindExecutable("javac", pathVariable), root + kFoundOnPath, ""};
}

// The checks run in this order: no compiler first, then a version not yet known (nullopt), then an
// empty line, which means javac was run but wrote no version.
std::string JdkInUseLine(const JdkInUse& jdk, const std::optional<std::string>& versionLine)
{
    if (jdk.javac.empty())
        return "Компилятор javac не найден:\n" + jdk.problem;
    if (!versionLine)
        return "Используется:\n" + jdk.folder;
    if (versionLine->empty())
        return "javac не запускается, проверьте папку JDK:\n" + jdk.folder;
    return "Используется " + *versionLine + ":\n" + jdk.folder;
}

std::string VersionLineOf(const std::string& output, const std::string& errors)
{
    for (const std::string& line : SplitLines(output)) {
        if (!TrimmedBlanks(line).empty())
            return TrimmedBlanks(line);
    }
    for (const std::string& line : SplitLines(errors)) {
        // rfind with position 0 tests for a prefix: with empty output and errors "Picked up X"
        // then "javac 17", the result is "javac 17".
        if (!TrimmedBlanks(line).empty() && line.rfind("Picked up ", 0) != 0)
            return TrimmedBlanks(line);
    }
    return {};
}

} // namespace tolvik
