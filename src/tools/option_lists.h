// The pick lists of the settings window for the options of java and javac (the terminals: terminal_choices.h).
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// The files in the program folder whose lines, when present, replace the built-in option lists (one option per
// line, in file order, empty lines included: an empty line offers the empty choice).
inline constexpr char kJavaOptionsFile[] = "java_par.ini";
inline constexpr char kJavacOptionsFile[] = "javac_par.ini";

// The option lists used without the files above. No item stops every program (see the .cpp).
const std::vector<std::string>& BuiltInJavaOptions();
const std::vector<std::string>& BuiltInJavacOptions();

} // namespace tolvik
