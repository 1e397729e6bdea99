// The JAR manifests and the jar tool's arguments.
#include "packaging/jar_build.h"

#include "running/shell_quote.h"

#include <algorithm>
#include <cctype>

namespace tolvik {
namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Byte order, except that runs of digits compare by their value: Main$2.class before Main$10.class.
bool NaturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t endA = i;
            size_t endB = j;
            while (endA < a.size() && IsDigit(a[endA]))
                ++endA;
            while (endB < b.size() && IsDigit(b[endB]))
                ++endB;
            std::string runA = a.substr(i, endA - i);
            std::string runB = b.substr(j, endB - j);
            runA.erase(0, std::min(runA.find_first_not_of('0'), runA.size()));
            runB.erase(0, std::min(runB.find_first_not_of('0'), runB.size()));
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (runA != runB)
                return runA < runB;
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b; // equal by value ("01" and "1"): still a strict, stable order
}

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

} // namespace

std::vector<std::string> ManifestLines(const std::string& mainClass)
{
    RefuseForManifest(mainClass);
    return {"Manifest-Version: 1.0", "main-class: " + mainClass};
}

std::vector<std::string> JarManifestLines(const std::string& mainClass)
{
    RefuseForManifest(mainClass);
    return {"main-class: " + mainClass, ""};
}

std::string JarPackageEntry(const std::string& packageName)
{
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
    std::sort(nested.begin(), nested.end(), NaturalLess);
    std::vector<std::string> files;
    if (hasOwn)
        files.push_back(own);
    files.insert(files.end(), nested.begin(), nested.end());
    return files;
}

std::vector<std::string> JarArguments(const JarRequest& request)
{
    // jar reads "@name" as a file of arguments even where it expects the JAR's name, so every name goes through
    // NonOptionPath; jar stores "./name" as the entry "name".
    std::vector<std::string> arguments{"-cvfm", NonOptionPath(request.className + ".jar"), "MYMANIFEST.MF"};
    if (!request.packageName.empty()) {
        arguments.push_back(NonOptionPath(JarPackageEntry(request.packageName)));
    } else {
        for (const auto& file : request.classFiles)
            arguments.push_back(NonOptionPath(file));
    }
    for (const auto& item : request.extraItems) {
        if (!item.empty())
            arguments.push_back(NonOptionPath(item));
    }
    return arguments;
}

std::string JarMessageLine(const std::string& jarProgram, const JarRequest& request)
{
    std::string line = jarProgram + " -cvfm " + NonOptionPath(request.className + ".jar") + " MYMANIFEST.MF ";
    line += request.packageName.empty() ? "*.class " : NonOptionPath(JarPackageEntry(request.packageName));
    bool needsBlank = !request.packageName.empty(); // "*.class " brings its own
    for (const auto& item : request.extraItems) {
        if (item.empty())
            continue;
        if (needsBlank)
            line += ' ';
        line += NonOptionPath(item);
        needsBlank = true;
    }
    return line;
}

} // namespace tolvik
