// What the check on tests remembers between starts: the time limit and whether numbers are compared with a
// tolerance. Kept in the user's own settings folder when the program folder is not theirs (config_places.h).
#pragma once

#include "settings/program_places.h"

#include <string>
#include <string_view>

namespace tolvik {

struct TestCheckSettings {
    double timeLimitSeconds = 2; // the program's CPU time per test
    bool numbersWithTolerance = false;
    double tolerance = 1e-6;
};

// The limits the window accepts for the time limit, in seconds.
inline constexpr double kShortestTimeLimit = 0.1;
inline constexpr double kLongestTimeLimit = 60;

// The file's name: one value a line, by position (time limit, "true" or "false", tolerance), numbers with a point.
inline constexpr char kTestCheckSettingsName[] = "test_check.ini";

// Values missing, unreadable or out of range keep their defaults.
TestCheckSettings ParseTestCheckSettings(std::string_view text);
std::string FormatTestCheckSettings(const TestCheckSettings& settings);

// Read from where ConfigFileToRead says; the defaults when there is no such file or it cannot be read.
TestCheckSettings LoadTestCheckSettings(const ProgramPlaces& places);
// Saved safely where ConfigFileToWrite says. Throws CommandError (Russian) on failure.
void SaveTestCheckSettings(const ProgramPlaces& places, const TestCheckSettings& settings);

} // namespace tolvik
