// Ending signals handled through GLib's main loop, where the program's own code may safely run.
#include "app/exit_signals.h"

#include "compiling/compile_service.h"
#include "foundation/leftovers.h"
#include "running/limited_run.h"

#include <csignal>
#include <glib-unix.h>
#include <glib.h>

namespace tolvik {

namespace {

std::function<void()>& TaskBeforeEnding()
{
    static std::function<void()> task;
    return task;
}

gboolean EndBySignal(gpointer signalNumber)
{
    const int signal = GPOINTER_TO_INT(signalNumber);
    if (auto& task = TaskBeforeEnding()) {
        try {
            task();
        } catch (...) {
            // Ending goes on whatever the task met.
        }
    }
    // The runs' guards would end them anyway when the editor is gone; ended first, nothing of them is left writing
    // into a working folder while the leftovers are removed.
    LimitedRun::EndEveryRun();
    CompileServiceKeeper::EndEveryService();
    RemoveLeftovers();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return G_SOURCE_REMOVE;
}

} // namespace

void RemoveLeftoversOnEndingSignals()
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        g_unix_signal_add(signal, EndBySignal, GINT_TO_POINTER(signal));
}

void DoBeforeEndingSignal(std::function<void()> task)
{
    TaskBeforeEnding() = std::move(task);
}

} // namespace tolvik
