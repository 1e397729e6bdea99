// The document in the editor: its file, the folder it is in (the commands' working folder) and what its text says
// about where its class goes.
#pragma once

#include <string>

namespace tolvik {

struct CurrentDocument {
    std::string CurrentFile; // empty while the document has no file
    std::string WorkDir; // folder of the current file, ending with PathDelim; without a file see work_folder.h
    std::string LastProgramFolder; // the folder a program was last opened or saved in this session; empty: none
    std::string CurrentFileName;
    std::string PackageName;
    std::string ClassDirOption;
};

} // namespace tolvik
