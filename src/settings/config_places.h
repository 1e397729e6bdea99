// Where the program's own files (jdk.ini, first.java, the class_key word lists and the like) are read and written.
// A portable copy in a folder its user may write keeps them all beside the executable. An installed copy lives in
// a folder only root may change (a classroom machine): there the files beside the executable are the teacher's
// defaults for every account, and each user's changes go to that user's own folder instead, which is then read
// first. Nothing is ever written into a folder the user may not write, and nobody is told about it: it is the
// normal state of an installed program.
#pragma once

#include "settings/program_places.h"

#include <string>

namespace tolvik {

// The user's own folder for the program's files, ending with "/": $XDG_CONFIG_HOME/tolvik-mini/ when that
// variable holds an absolute path, else $HOME/.config/tolvik-mini/; empty when neither gives an absolute folder.
// Pass the variables' values (nullptr when unset).
std::string UserConfigDirFor(const char* xdgConfigHome, const char* home);

// The file to read for `relativeName` ("jdk.ini", "class_key/String.ini"): where ConfigFileToWrite would write it
// when that place is the program folder, so a portable copy reads exactly what it always did; otherwise the user's
// copy when it exists, else the file in the program folder (the teacher's default).
std::string ConfigFileToRead(const ProgramPlaces& places, const std::string& relativeName);

// The file to write for `relativeName`: in the program folder when the user may write there (the folder itself,
// the file's folder inside it when that exists, and the file when it exists); otherwise in the user's folder
// (UserConfigDir), whose missing folders are created here. When UserConfigDir is empty the program folder is
// always given. Throws CommandError (Russian, with what to do) when the user's folder cannot be created.
std::string ConfigFileToWrite(const ProgramPlaces& places, const std::string& relativeName);

// Whether the program folder may take `relativeName`, as ConfigFileToWrite decides it.
bool ProgramFolderTakes(const ProgramPlaces& places, const std::string& relativeName);

} // namespace tolvik
