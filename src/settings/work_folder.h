// The work folder: where a document's program is compiled and run, where its input.txt and output.txt are, and
// where the file dialogs open. A document with a file works in the file's folder; one without a file in the folder
// the pupil last opened or saved a program in, else in the user's documents folder. Never in the program's folder
// nor in the user's settings folder: a program saved there would sit among the program's own files, and Save would
// replace the teacher's or the pupil's own templates.
#pragma once

#include "settings/program_places.h"

#include <string>

namespace tolvik {

// True for the program's folder and for the user's settings folder and anything inside it.
bool IsProgramOrSettingsFolder(const std::string& folder, const ProgramPlaces& places);

// The work folder of a document without a file, ending with "/": `remembered` (the folder a program was last opened
// or saved in; may be empty) when it exists and IsProgramOrSettingsFolder says no, else `places.DocumentsDir`
// (which is the user's own folder even when it is the program's too). Empty when both are empty.
std::string FolderForNewDocument(const std::string& remembered, const ProgramPlaces& places);

// The folder last worked in, as kept from one start to the next in the user's settings folder (a file of its own
// there, "last-folder"); empty when none was kept or it cannot be read.
std::string RememberedFolder(const ProgramPlaces& places);

// Keeps `folder` for the next start. Best effort: without a settings folder, or when it cannot be written, the
// next start simply begins in the documents folder, so a failure is not reported.
void RememberFolder(const ProgramPlaces& places, const std::string& folder);

} // namespace tolvik
