// The facts the commands need about the edited program: the package it declares, its class name, and the public
// class the file must be named after. Java is not parsed: the package comes from the declaration line, the class
// name from the file name, the public class from the words that declare it.
#pragma once

#include "foundation/text_lines.h"

#include <string>
#include <string_view>

namespace tolvik {

// Index of the package declaration: the first line, outside comments, string literals and text blocks, that
// starts (after white space) with the word "package" followed by white space. 0 when there is none or the
// buffer has no lines; ExtractPackageName then gives an empty text for line 0 unless it is the declaration.
int FindPackageLine(const LineBuffer& lines);

// The package named by a declaration line: the text after "package" up to the first ";" (or the line end),
// with all white space removed. Empty when the line does not start with the word "package" and white space.
std::string ExtractPackageName(std::string_view line);

// The package of the edited program: ExtractPackageName of the line FindPackageLine gives.
std::string PackageOf(const LineBuffer& lines);

// The name of the first public class, interface, enum or record declared in the code (comments and literals do not
// count): the identifier after "public", any further modifiers and the kind's word. Empty when there is none.
std::string PublicClassName(const LineBuffer& lines);

// `text` without any occurrence of `c`.
std::string RemoveAllChars(std::string text, char c);

// The part before the last "."; the whole text when it holds none.
std::string CutAtLastDot(const std::string& text);

// The file name without its last five characters (the ".java" ending is assumed, not checked); empty for a
// name of five characters or fewer. Characters are UTF-8 code points.
std::string ClassNameFromFile(const std::string& fileName);

// package + "." + class, or the class alone without a package.
std::string QualifiedClassName(const std::string& packageName, const std::string& className);

} // namespace tolvik
