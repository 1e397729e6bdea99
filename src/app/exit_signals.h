// A logout ends the editor with SIGTERM or SIGHUP, a terminal's Ctrl+C with SIGINT: no destructor runs then, so
// what the program would remove at a normal exit is removed here before the signal ends it.
#pragma once

namespace tolvik {

// From now on SIGTERM, SIGHUP and SIGINT are handled in the main loop: the leftovers go, then the signal ends the
// program as it would have (same exit status for whoever waits for it).
void RemoveLeftoversOnEndingSignals();

} // namespace tolvik
