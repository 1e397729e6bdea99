// What the JAR commands write and start: the two manifests, the class files and the jar tool's argument list,
// and the command shown in the message line. Pure text work; the commands do the file and process steps.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// META-INF/MANIFEST.MF: the version line and the main class (qualified), no empty line after. Throws
// CommandError when the main class holds a line break or another control character.
std::vector<std::string> ManifestLines(const std::string& mainClass);

// MYMANIFEST.MF, handed to jar, which adds the version line itself: the main class and an empty line. Throws as
// ManifestLines does.
std::vector<std::string> JarManifestLines(const std::string& mainClass);

// The folder entry that holds a packaged program's class files: the top folder of the package tree (the package
// up to its first "."), since the compiler puts package a.b.c into a/b/c.
std::string JarPackageEntry(const std::string& packageName);

// The class files of `className` among the names of the files in the source folder: ClassName.class and every
// ClassName$….class (anonymous, local and inner classes at any depth), ClassName.class first, the rest in
// natural order ($2 before $10). Names are byte strings, compared as such except for runs of digits.
std::vector<std::string> ClassFilesFor(const std::string& className, const std::vector<std::string>& folderNames);

struct JarRequest {
    std::string className; // without package
    std::string packageName; // empty without a package
    std::vector<std::string> classFiles; // used without a package (see ClassFilesFor)
    std::vector<std::string> extraItems; // the Jar+ list, in list order
};

// The jar tool's arguments after its path: -cvfm Class.jar MYMANIFEST.MF, then the package's top folder or the
// class files, then the Jar+ items, each one argument and each name through NonOptionPath. Empty Jar+ items
// (blank lines of file_dir.ini) are left out: jar would stop at an empty name and build nothing.
std::vector<std::string> JarArguments(const JarRequest& request);

// The message line: the command as one line, with "*.class " standing for the class files of a program without
// package, and the Jar+ items separated by blanks.
std::string JarMessageLine(const std::string& jarProgram, const JarRequest& request);

} // namespace tolvik
