// The failure a command lets escape. The application catches it at the event loop, shows its text in a
// message box and goes on; the steps the command finished before the failure stay done.
#pragma once

#include <stdexcept>
#include <string>

namespace tolvik {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tolvik
