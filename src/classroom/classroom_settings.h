// The class-wide settings of hand-ins: the shared folder pupils hand their work into (the line "папка_сдачи=<путь>"
// of classroom.ini, the teacher's copy in /etc/tolvik-mini read after the user's own), and the pupil's name, asked
// once and kept in the user's own settings (rooms where every pupil shares one login need it).
#pragma once

#include "settings/program_places.h"

#include <string>
#include <string_view>

namespace tolvik {

inline constexpr char kClassroomFileName[] = "classroom.ini";
inline constexpr char kHandInFolderKey[] = "папка_сдачи";
inline constexpr char kPupilFileName[] = "pupil.ini";

// The value of `key` in `text` (lines "key=value"; blanks around the key and the value dropped, lines starting
// with '#' or ';' ignored); empty when there is no such line.
std::string IniValue(std::string_view text, std::string_view key);

// `text` with the line of `key` set to `value` (the first such line replaced, the others left out; appended when
// missing), every other line kept as it was.
std::string WithIniValue(std::string_view text, std::string_view key, const std::string& value);

// The hand-in folder as the class is told it: the user's classroom.ini, else the teacher's; empty when none.
std::string LoadHandInFolder(const ProgramPlaces& places);
// Writes the user's own classroom.ini with the folder set, keeping its other lines. Throws CommandError (Russian).
void SaveHandInFolder(const ProgramPlaces& places, const std::string& folder);

// The pupil's name as last given; empty when never given.
std::string LoadPupilName(const ProgramPlaces& places);
// Throws CommandError (Russian) when it cannot be written.
void SavePupilName(const ProgramPlaces& places, const std::string& name);

} // namespace tolvik
