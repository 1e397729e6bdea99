// Stands in for the editor in the run guard tests: owns one limited run of the program on its command line, handles
// the ending signals as the editor does, and says on its standard output when the run has started and when it has
// ended.
//   run_owner GUARD PROGRAM [ARGUMENTS...]
// prints "started GUARD_PID PROGRAM_PID", later "ended WAIT_STATUS".
#include "app/exit_signals.h"
#include "foundation/command_error.h"
#include "running/limited_run.h"

#include <cstdio>
#include <glib.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GUARD PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    tolvik::RemoveLeftoversOnEndingSignals();
    tolvik::LimitedRunRequest request;
    request.guardPath = argv[1];
    request.argv.assign(argv + 2, argv + argc);
    request.wallLimitSeconds = 600;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    try {
        tolvik::LimitedRun run(request, [loop](tolvik::LimitedRunResult result) {
            std::printf("ended %d\n", result.end.waitStatus);
            std::fflush(stdout);
            g_main_loop_quit(loop);
        });
        std::printf("started %d %d\n", static_cast<int>(run.GuardPid()), static_cast<int>(run.ProcessGroup()));
        std::fflush(stdout);
        g_main_loop_run(loop);
    } catch (const tolvik::CommandError& error) {
        std::printf("failed %s\n", error.what());
        return 1;
    }
    g_main_loop_unref(loop);
    return 0;
}
