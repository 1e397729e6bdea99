// Start watching with GLib child watches and file-descriptor sources.
#include "app/glib_start_watcher.h"

#include <cerrno>
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvik {
namespace {

// Checked before each append, so the kept text can pass this cap by up to one read of 4096 bytes
// (at 16383 bytes, a full read makes 20479).
constexpr size_t kKeptErrorText = 16 * 1024;

// Shared by the descriptor source and the child watch; whichever of OnOutput and OnExit finishes
// last deletes it.
struct Watched {
    std::function<void(const std::string&)> report;
    std::function<void(int)> onExit;
    std::chrono::steady_clock::time_point start;
    std::chrono::milliseconds window;
    int fd = -1;
    guint fdSource = 0;
    bool exited = false;
    std::string text;
};

// Reads what is there without blocking; false at the end of the output.
bool Drain(Watched& watched)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(watched.fd, buffer, sizeof buffer);
        if (got > 0) {
            if (watched.text.size() < kKeptErrorText)
                watched.text.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // True only when the read would block, so more output may come; end of output (0) or any
        // other error gives false, and the caller then closes the descriptor.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

gboolean OnOutput(gint, GIOCondition, gpointer data)
{
    auto* watched = static_cast<Watched*>(data);
    if (Drain(*watched))
        return G_SOURCE_CONTINUE;
    // The source is removed by returning; forget it before closing.
    watched->fdSource = 0;
    close(watched->fd);
    watched->fd = -1;
    // Deleted here only when the child watch has already run; otherwise OnExit deletes it.
    if (watched->exited)
        delete watched;
    return G_SOURCE_REMOVE;
}

void OnExit(GPid pid, gint status, gpointer data)
{
    auto* watched = static_cast<Watched*>(data);
    g_spawn_close_pid(pid);
    watched->exited = true;
    if (watched->fd >= 0)
        Drain(*watched);
    // Measured from the call to Watch, not from the program's own start.
    const bool soon = std::chrono::steady_clock::now() - watched->start < watched->window;
    // Any end other than a normal exit with status 0 counts as failed, an end by signal included.
    const bool failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text = watched->text;
    // Trailing newlines and spaces are trimmed, so output of only blank lines counts as empty and
    // is never reported.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (soon && failed && !text.empty())
        watched->report(text);
    if (watched->onExit)
        watched->onExit(status);
    // Programs the terminal started may still hold its error output open: keep draining until they let go.
    if (watched->fd < 0)
        delete watched;
}

} // namespace

GlibStartWatcher::GlibStartWatcher(std::function<void(const std::string&)> report, std::chrono::milliseconds window)
    : report_(std::move(report))
    , window_(window)
{
}

void GlibStartWatcher::Watch(int pid, int errorOutput, std::function<void(int status)> onExit)
{
    auto* watched = new Watched;
    watched->report = report_;
    watched->onExit = std::move(onExit);
    watched->start = std::chrono::steady_clock::now();
    watched->window = window_;
    watched->fd = errorOutput;
    if (errorOutput >= 0) {
        // Non-blocking, so Drain stops at EAGAIN instead of holding up the main loop.
        fcntl(errorOutput, F_SETFL, fcntl(errorOutput, F_GETFL) | O_NONBLOCK);
        watched->fdSource = g_unix_fd_add(errorOutput, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), OnOutput, watched);
    }
    // With no error output, fd stays -1, so OnExit deletes the record at once.
    g_child_watch_add(pid, OnExit, watched);
}

} // namespace tolvik
