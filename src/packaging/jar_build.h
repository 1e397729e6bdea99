// What the JAR commands write and start: the two manifests, the class files and the jar tool's argument list,
// and the command shown in the message line. Pure text work; the commands do the file and process steps.
#pragma once

#include "foundation/file_queries.h"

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
    // The program's class files, relative to the source folder (see JarClassFiles). With a package, those
    // inside the package's top folder are not named one by one: that folder is packed whole.
    std::vector<std::string> classFiles;
    std::vector<std::string> extraItems; // the Jar+ list, in list order
};

// The class files to pack for the program `className` in `packageName`, compiled into `sourceFolder` (with a
// package, into its package tree there): the class, its nested classes and every class file in the folder they
// mention, at any depth (ProgramClassFiles): another top-level class of the same source, the console class
// beside it. The class itself comes first, then the rest in natural order.
std::vector<std::string> JarClassFiles(
    const std::string& sourceFolder, const std::string& packageName, const std::string& className);

// Why the classes cannot be packed (Russian, saying what to do), or empty when they can. `mainClassFile` (relative
// to `sourceFolder`) must exist and not be older than `sourceFile`; a packed class that has a source of its own
// beside it (Консоль.class and Консоль.java) must not be older than that source.
std::string StaleClassesProblem(const std::string& sourceFolder, const std::string& sourceFile,
    const std::string& mainClassFile, const std::vector<std::string>& classFiles);

// Told when the JAR is built from classes that are missing or older than the source.
extern const char* const kCompileBeforeJarMessage;
// The JAR build's own compile: the message line while javac works and once it has compiled the program, and the
// line its terminal shows when javac failed.
extern const char kJarCompileStartedMessage[];
extern const char kJarCompiledMessage[];
extern const char kJarCompileFailedLine[];

// The bash command the jar terminal runs, with jar's path and arguments after it as "$@": on failure the window
// stays open with jar's error and a Russian line until Enter; on success it closes.
std::string JarTerminalScript();

// The message line after the jar terminal has closed: where the JAR is, or that it was not built (and whether an
// older JAR of that name is still there). jar writes a new file and renames it over the old one only when it
// succeeded, so the stamps (StampOf) before and after tell.
std::string JarResultMessage(const std::string& jarPath, const FileStamp& before, const FileStamp& after);

// The jar tool's arguments after its path: -cvfm Class.jar MYMANIFEST.MF, then the package's top folder and the
// class files outside it (or, without a package, the class files), then the Jar+ items, each one argument and each name
// through NonOptionPath. Empty Jar+ items (blank lines of file_dir.ini) are left out: jar would stop at an empty name
// and build nothing.
std::vector<std::string> JarArguments(const JarRequest& request);

// The message line while jar builds `jarName` (a file name) in its terminal; JarResultMessage follows.
std::string JarStartedMessage(const std::string& jarName);

} // namespace tolvik
