// The JAR manifests and the jar tool's arguments.
#include "packaging/jar_build.h"

#include "foundation/file_queries.h"
#include "foundation/natural_order.h"
#include "packaging/class_files.h"
#include "running/freshness.h"
#include "running/shell_quote.h"

#include <algorithm>
#include <filesystem>

namespace tolvik {
namespace {

// The size check comes first so that the subtraction in compare cannot wrap.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A line break in the main class would add a header of its own (Class-Path, say) to the manifest.
void RefuseForManifest(const std::string& mainClass)
{
    RefuseControlCharacters("Имя главного класса", mainClass,
        "Переименуйте файл .java (и проверьте строку package): в именах классов Java таких символов не бывает.");
}

// The class file of the top-level class a class file belongs to: "a/Main$1$2.class" gives "a/Main.class".
std::string TopClassFile(const std::string& file)
{
    // '$' is searched for only from the start of the file name, so a '$' in a folder name is not
    // taken for nesting: "a$b/Main.class" stays as it is.
    const size_t nameStart = file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1;
    const size_t nested = file.find('$', nameStart);
    if (nested == std::string::npos)
        return file;
    // With "a/Main$1$2.class", nameStart is 2 and the first '$' is at 6, giving "a/Main" +
    // ".class".
    return file.substr(0, nested) + ".class";
}

// The names of the regular files in `folder`; none when it cannot be read.
std::vector<std::string> NamesOfFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Errors end the loop through error instead of throwing. A folder that cannot be opened gives
    // no names, and a failure partway keeps the names already collected.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped. is_regular_file follows symbolic links,
        // so a link to a regular file counts.
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    return names;
}

const char kJarFailedLine[] = "JAR-файл не собран: прочитайте сообщение jar выше (например, файла из списка Jar+ "
                              "нет в папке программы). Нажмите Enter, чтобы закрыть окно.";

} // namespace

std::vector<std::string> ManifestLines(const std::string& mainClass)
{
    RefuseForManifest(mainClass);
    // Both forms refuse control characters first. This one starts with the version header;
    // JarManifestLines has no version header and ends with an empty element instead.
    return {"Manifest-Version: 1.0", "main-class: " + mainClass};
}

std::vector<std::string> JarManifestLines(const std::string& mainClass)
{
    RefuseForManifest(mainClass);
    return {"main-class: " + mainClass, ""};
}

std::string JarPackageEntry(const std::string& packageName)
{
    // "ru.school" gives "ru". A name without a dot comes back whole, and an empty one stays empty.
    return packageName.substr(0, packageName.find('.'));
}

std::vector<std::string> ClassFilesFor(const std::string& className, const std::vector<std::string>& folderNames)
{
    const std::string own = className + ".class";
    const std::string nestedPrefix = className + "$";
    std::vector<std::string> nested;
    bool hasOwn = false;
    for (const auto& name : folderNames) {
        if (name == own)
            hasOwn = true;
        else if (name.size() > nestedPrefix.size() + 6 && name.compare(0, nestedPrefix.size(), nestedPrefix) == 0
            && EndsWith(name, ".class"))
            nested.push_back(name);
    }
    // Natural order puts Main$2 before Main$10. The class's own file leads when present; its
    // nested files are still returned when it is absent.
    std::sort(nested.begin(), nested.end(), NaturalLess);
    std::vector<std::string> files;
    if (hasOwn)
        files.push_back(own);
    files.insert(files.end(), nested.begin(), nested.end());
    return files;
}

std::vector<std::string> JarClassFiles(
    const std::string& sourceFolder, const std::string& packageName, const std::string& className)
{
    // "ru.school" becomes the prefix "ru/school/". With no package the prefix is empty and the
    // source folder itself is listed.
    std::string classFolder = packageName;
    std::replace(classFolder.begin(), classFolder.end(), '.', '/');
    const std::string prefix = classFolder.empty() ? "" : classFolder + "/";
    std::vector<std::string> seeds;
    for (const auto& name : ClassFilesFor(className, NamesOfFilesIn(sourceFolder + "/" + classFolder)))
        seeds.push_back(prefix + name);
    // The own class file, when present, is the first seed and so stays first in ProgramClassFiles'
    // result. Everything else is sorted after it.
    return ProgramClassFiles(sourceFolder, seeds);
}

const char* const kCompileBeforeJarMessage
    = "JAR-файл не собран: программа ещё не скомпилирована или изменилась после компиляции. Сначала скомпилируйте "
      "её (Cкрипт → Компилировать с помощью скриптового файла), затем соберите JAR снова.";

const char kJarCompileStartedMessage[] = "Программа компилируется для JAR-файла: смотрите окно терминала.";
const char kJarCompiledMessage[] = "Программа скомпилирована, JAR-файл собирается.";
const char kJarCompileFailedLine[] = "JAR-файл не собран: программа не скомпилировалась. Исправьте ошибки и соберите "
                                     "JAR снова. Нажмите Enter, чтобы закрыть окно.";

std::string StaleClassesProblem(const std::string& sourceFolder, const std::string& sourceFile,
    const std::string& mainClassFile, const std::vector<std::string>& classFiles)
{
    // The main class is compared with the editor's source file. Every other top-level class is
    // compared with a .java of its own name in the source folder.
    if (!IsBuiltFromCurrentSource(sourceFolder + "/" + mainClassFile, sourceFile))
        return kCompileBeforeJarMessage;
    const std::string mainTop = TopClassFile(mainClassFile);
    for (const auto& file : classFiles) {
        const std::string top = TopClassFile(file);
        if (top == mainTop)
            continue; // made with the main class, and checked with it
        // Dropping ".class" (six characters) turns "a/Helper.class" into "a/Helper.java". A class
        // with no such source beside it is not checked here.
        const std::string ownSource = top.substr(0, top.size() - 6) + ".java";
        if (FileExists(sourceFolder + "/" + ownSource)
            && !IsBuiltFromCurrentSource(sourceFolder + "/" + file, sourceFolder + "/" + ownSource)) {
            return "JAR-файл не собран: файл " + ownSource + " изменён после того, как был скомпилирован " + file
                + ". Скомпилируйте программу снова (Cкрипт → Компилировать с помощью скриптового файла), затем "
                  "соберите JAR.";
        }
    }
    return "";
}

std::string JarTerminalScript()
{
    // The jar command arrives as the positional arguments. On failure the script prints the line,
    // waits for Enter so the terminal window stays open, and exits with 1.
    return std::string("\"$@\" || { echo; echo \"") + kJarFailedLine + "\"; read p; exit 1; }";
}

std::string JarResultMessage(const std::string& jarPath, const FileStamp& before, const FileStamp& after)
{
    // Success needs the JAR to exist with a changed stamp. An unchanged stamp means jar failed and
    // left the old file.
    if (after.exists && after != before)
        return "JAR-файл собран: " + jarPath + ". Запустить его: Запуск → Запуск jar файла.";
    std::string message = "JAR-файл не собран: ошибка jar показана в окне терминала.";
    if (after.exists)
        message += " Файл " + jarPath + " остался прежним, в нём старая версия программы.";
    return message;
}

std::vector<std::string> JarArguments(const JarRequest& request)
{
    // jar reads "@name" as a file of arguments even where it expects the JAR's name, so every name goes through
    // NonOptionPath; jar stores "./name" as the entry "name".
    std::vector<std::string> arguments{"-cvfm", NonOptionPath(request.className + ".jar"), "MYMANIFEST.MF"};
    // With a package, jar gets its first folder whole and adds everything below it itself. Listed
    // class files under that folder are dropped so they are not named twice: for "ru.school", "ru"
    // is passed and "ru/school/Main.class" is skipped. The "/" in the compare keeps "rux/A.class".
    const std::string packedWhole = request.packageName.empty() ? "" : JarPackageEntry(request.packageName);
    if (!packedWhole.empty())
        arguments.push_back(NonOptionPath(packedWhole));
    for (const auto& file : request.classFiles) {
        if (packedWhole.empty() || file.compare(0, packedWhole.size() + 1, packedWhole + "/") != 0)
            arguments.push_back(NonOptionPath(file));
    }
    // Empty extra items are skipped; every other item goes through NonOptionPath like the class
    // files.
    for (const auto& item : request.extraItems) {
        if (!item.empty())
            arguments.push_back(NonOptionPath(item));
    }
    return arguments;
}

std::string JarStartedMessage(const std::string& jarName)
{
    return "JAR-файл " + jarName + " собирается: смотрите окно терминала.";
}

} // namespace tolvik
