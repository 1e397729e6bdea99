// Words written into generated bash scripts and handed to the JDK tools. Names come from files, folders and package
// lines the pupil chose, so a word is written as it stands only when bash would read it back unchanged and run
// nothing, a name never reaches a tool where the tool would read it as an option, and a name that would break a
// line-based file apart is refused.
#pragma once

#include <string>

namespace tolvik {

// Single-quoted for bash, a "'" inside written as '\'' ; every byte string round-trips.
std::string ShellQuote(const std::string& word);

// The word as it stands when it holds only letters (any script: bytes from 0x80 up count as letters), digits and
// _ . / - + , : @ = % and is not empty; otherwise ShellQuote(word).
std::string ShellWord(const std::string& word);

// A folder for the message-line form of a terminal command: double-quoted, as "folder", unless it holds a
// character double quotes do not protect ($ ` " \), then single-quoted by ShellQuote.
std::string QuotedFolder(const std::string& folder);

// A file or folder name as an argument of javac, java, jar, jdeps or appletviewer. These read a word that starts
// with "-" as an option and one that starts with "@" as a file of options, whatever the shell quoting, and have no
// end-of-options marker; such a name gets "./" in front, which names the same file. Other names (absolute paths
// included) stay as they are.
std::string NonOptionPath(const std::string& path);

// True when `name` holds a line break or another control character (a byte below 0x20, or 0x7F).
bool HasControlCharacter(const std::string& name);

// `name` with every control character written visibly (\n, \r, \t, \xHH), for messages.
std::string VisibleName(const std::string& name);

// Throws CommandError (Russian) when `name` holds a control character: written into a file of lines, a line break
// would start a line of its own. `what` names the thing ("Имя файла"), `remedy` says what to do.
void RefuseControlCharacters(const std::string& what, const std::string& name, const std::string& remedy);

// Throws CommandError (Russian) for a class name java cannot be given: one that starts with "-" or "@" (java
// would read it as an option or a file of options) or holds a control character. Java class names can hold
// neither, so such a name comes from a file name or package line that has to be changed.
void RefuseUnusableClassName(const std::string& className);

} // namespace tolvik
