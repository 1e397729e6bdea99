// Where the program's own files are and what its tools and scripts are called: fixed at start, never changed by a
// command.
#pragma once

#include <string>

namespace tolvik {

struct ProgramPlaces {
    std::string ExePath; // full path of the running executable
    std::string AppDir; // folder of the executable, ending with PathDelim
    std::string UserConfigDir; // the user's folder for the program's files, ending with "/"; empty: none
    std::string DocumentsDir; // the user's documents folder (DocumentsFolderFor), else home; empty: none known
    std::string SystemConfigDir; // the class-wide defaults (/etc/tolvik-mini/), ending with "/"; empty: none
    bool ProgramFolderShared = false; // the installed program's folder: never written, not even by root
    std::string PathDelim; // "/"
    std::string BinSubdir; // put between a JDK root and a tool name
    std::string CompileRunScript; // the scripts written beside the program
    std::string FileRunScript;
    std::string JavacName; // the JDK tools by their file names
    std::string JavaName;
    std::string JavaGuiName;
    std::string JshellName;
    std::string VersionText;
};

} // namespace tolvik
