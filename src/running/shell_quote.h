// Words written into generated bash scripts. Names come from files, folders and package lines the pupil chose, so
// a word is written as it stands only when bash would read it back unchanged and run nothing.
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

} // namespace tolvik
