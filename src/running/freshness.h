// Whether what a run command would start (a class file, a JAR) was made from the source as it is saved now.
#pragma once

#include <string>

namespace tolvik {

// Shown instead of running a class or JAR that is missing or older than the program's source.
extern const char* const kCompileFirstMessage;
// Shown instead of running a JAR that has not been built.
extern const char* const kBuildJarFirstMessage;

// True when `built` exists and is not older than `source` (the file it was made from).
bool IsBuiltFromCurrentSource(const std::string& built, const std::string& source);

} // namespace tolvik
