// Where the program's own files (jdk.ini, first.java, the class_key word lists and the like) are read and written.
// A portable copy in a folder its user may write keeps them all beside the executable. An installed copy lives in
// a folder only root may change (a classroom machine): there the class-wide defaults come from the system folder
// (/etc/tolvik-mini/, where the package puts them as configuration files and the teacher edits them), then from the
// program folder, and each user's changes go to that user's own folder, which is read before both. Nothing is ever
// written into a folder the user may not write, and nobody is told about it: it is the normal state of an installed
// program.
#pragma once

#include "settings/program_places.h"

#include <string>

namespace tolvik {

// The user's own folder for the program's files, ending with "/": $XDG_CONFIG_HOME/tolvik-mini/ when that
// variable holds an absolute path, else $HOME/.config/tolvik-mini/; empty when neither gives an absolute folder.
// Pass the variables' values (nullptr when unset).
std::string UserConfigDirFor(const char* xdgConfigHome, const char* home);

// The folder of the class-wide defaults this build reads, ending with "/" (the build's TOLVIK_SYSTEM_CONFIG_DIR,
// /etc/tolvik-mini/ unless configured otherwise).
std::string SystemConfigDir();

// True when `appDir` (ending with "/") is the folder the Debian package installs the program in: that folder is
// shared by every account and is never written by the program, not even when root runs it.
bool IsInstalledProgramFolder(const std::string& appDir);

// The file to read for `relativeName` ("jdk.ini", "class_key/String.ini"): where ConfigFileToWrite would write it
// when that place is the program folder, so a portable copy reads exactly what it always did; otherwise the first
// that exists of the user's copy, the system folder's copy and the program folder's copy, and the program folder's
// when none does.
std::string ConfigFileToRead(const ProgramPlaces& places, const std::string& relativeName);

// The file to write for `relativeName`: in the program folder when the user may write there (the folder itself,
// the file's folder inside it when that exists, and the file when it exists) and it is not the shared installed
// one; otherwise in the user's folder (UserConfigDir), whose missing folders are created here. When UserConfigDir
// is empty the program folder is always given. Throws CommandError (Russian, with what to do) when the user's
// folder cannot be created.
std::string ConfigFileToWrite(const ProgramPlaces& places, const std::string& relativeName);

// Whether the program folder may take `relativeName`, as ConfigFileToWrite decides it.
bool ProgramFolderTakes(const ProgramPlaces& places, const std::string& relativeName);

} // namespace tolvik
