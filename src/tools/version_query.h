// Asking a program for its version without waiting for it: javac takes a second or more to start on a loaded
// classroom machine, and the window that shows the answer must stay usable meanwhile.
#pragma once

#include <functional>
#include <string>

namespace tolvik {

// Starts `program -version` and returns at once. `answered` is called later on the GUI thread with what the program
// wrote to its output and to its errors, both empty when it could not be started. An answer that comes after
// `stillWanted` has turned false is dropped (the window has since asked again, or is gone).
void AskVersion(const std::string& program, std::function<bool()> stillWanted,
    std::function<void(const std::string& output, const std::string& errors)> answered);

} // namespace tolvik
