// The class files a compiled program consists of: its main class, the classes nested in it, and every class
// they refer to that lies in the program's folder (another top-level class of the same source, the console class
// beside it, a class of another source in the folder), found by reading the classes' constant pools.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// The class names a class file mentions, in the JVM's internal form ("ru/school/Main", "Консоль"): its class
// constants, the "L…;" names inside descriptors and signatures, and every text constant read as a name (dots
// turned into "/", for Class.forName("app.Helper")). More names than the class needs may come back: they only
// count when a class file of that name exists. A truncated or foreign file gives what was read before the fault.
std::vector<std::string> NamesMentionedIn(const std::string& classFileBytes);

// The class file of an internal name relative to the class folder ("ru/school/Main.class"), or empty when the
// name could leave that folder or is no class name (an empty part, ".", "..", a control character).
std::string ClassFileOfName(const std::string& internalName);

// The program's class files below `classFolder`, as paths relative to it: the `seeds` (relative paths; those that
// do not exist are left out) and, repeatedly, every existing class file a found one mentions. The first seed
// comes first, the rest in natural order of their paths ($2 before $10). Only regular files count.
std::vector<std::string> ProgramClassFiles(const std::string& classFolder, const std::vector<std::string>& seeds);


} // namespace tolvik
