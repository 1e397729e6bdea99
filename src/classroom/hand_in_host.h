// What handing in needs of the main window besides the workbench: the saved program and the message line.
#pragma once

#include "running/test_check_host.h"

#include <optional>
#include <string>

namespace tolvik {

class HandInHost {
public:
    virtual ~HandInHost() = default;
    // Saves the program (a text without a file goes through Save as first); nothing when there is no text or the
    // pupil cancelled.
    virtual std::optional<ProgramToCheck> SaveProgramForHandIn() = 0;
    // Puts `text` on the message line.
    virtual void SayOnMessageLine(const std::string& text) = 0;
};

} // namespace tolvik
