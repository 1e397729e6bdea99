// The process-wide values every command reads, in three parts: what the user sets, where the program's files are,
// and the current document. A command that needs only one part takes only that part; the whole is for the few
// that join them (a tool's path needs the JDK from the settings and the bin folder from the places). All access
// happens on the GUI thread.
#pragma once

#include "settings/current_document.h"
#include "settings/program_places.h"
#include "settings/user_settings.h"

namespace tolvik {

struct AppState : UserSettings, ProgramPlaces, CurrentDocument { };

// The values every start begins with, before jdk.ini and the command line are read.
void SetStartingValues(AppState& state);

} // namespace tolvik
