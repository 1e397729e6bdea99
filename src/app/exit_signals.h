// A logout ends the editor with SIGTERM or SIGHUP, a terminal's Ctrl+C with SIGINT: no destructor runs then, so
// what the program would remove at a normal exit is removed here before the signal ends it.
#pragma once

#include <functional>

namespace tolvik {

// From now on SIGTERM, SIGHUP and SIGINT are handled in the main loop: the leftovers go, then the signal ends the
// program as it would have (same exit status for whoever waits for it).
void RemoveLeftoversOnEndingSignals();

// What must still be done when such a signal ends the program, before the leftovers go: the unsaved text written to
// its recovery file (a logout is no decision to drop it). Runs in the main loop.
void DoBeforeEndingSignal(std::function<void()> task);

} // namespace tolvik
