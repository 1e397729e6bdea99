// The editor's side of the compile service (docs/compile-service.md): one warm JVM started after the first paint,
// watched through the GLib main loop the window already runs. Its standard input and output are non-blocking pipes
// the main loop reads and writes as they are ready, so the editor never waits for it. It is started again when it
// dies (ServiceLife decides how often), and ends with the editor however the editor ends: its standard input is a
// pipe only the editor holds (close-on-exec, so no program the editor starts keeps it open), and the service ends
// when that pipe closes. While it is not warm, switched off or given up, the compiles use the cold javac.
#pragma once

#include "compiling/compile_service_host.h"
#include "compiling/protocol_records.h"
#include "compiling/service_life.h"
#include "settings/app_state.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tolvik {

class CompileServiceKeeper {
public:
    // `socketFolder`: the private folder the socket is made in, ending with "/" (PrepareServiceFolder); empty: the
    // service is never started.
    CompileServiceKeeper(const AppState& state, CompileServiceHost& host, std::string socketFolder);
    // Ends the service: its standard input closes, and it is told to end.
    ~CompileServiceKeeper();
    CompileServiceKeeper(const CompileServiceKeeper&) = delete;
    CompileServiceKeeper& operator=(const CompileServiceKeeper&) = delete;

    // The first paint is over: the service starts when the settings want it.
    void FirstPaintDone();
    // The settings were saved: the switch or the JDK may have changed.
    void SettingsChanged();

    // Sends a check message (CheckMessage); false when the service is not ready (nothing is sent then).
    bool Send(const std::string& message);
    // Sends a "try" message of the cause search: not counted as a check, so that a search's answers never make the
    // service look overdue; false when the service is not ready (nothing is sent then).
    bool SendTry(const std::string& message);
    // Called from the main loop with each answer the service gives to the editor's messages.
    std::function<void(const ProtocolMessage&)> onAnswer;
    // Offered each answer before onAnswer: true when it answers a "try" message (it then goes no further).
    std::function<bool(const ProtocolMessage&)> onTryAnswer;
    // Called whenever State() changes (tests and benchmarks wait for it).
    std::function<void()> onStateChanged;

    ServiceState State() const { return life_.State(); }
    bool IsReady() const { return life_.IsReady(); }
    // The service's process (-1: none runs).
    pid_t ProcessId() const { return pid_; }
    // The socket of the service started last.
    const std::string& SocketPath() const { return socketPath_; }
    // Why the service said it cannot work ("unavailable"), in Russian; empty otherwise.
    const std::string& UnavailableReason() const { return unavailableReason_; }

    // Ends every keeper's service now: what an ending signal does before the editor goes (the pipes would close
    // with the editor anyway; ended first, no service is left answering while its socket is removed).
    static void EndEveryService();

private:
    static int OnOutput(int fd, unsigned condition, void* self);
    static int OnInputReady(int fd, unsigned condition, void* self);
    static void OnExited(int pid, int status, void* self);
    static int OnCheckOverdue(void* self);

    bool SwitchedOn() const;
    std::string JavaNow() const;
    void Do(ServiceAction action);
    void Start();
    // Ends the process that runs, without counting it as a death.
    void Stop();
    void CloseChannels();
    // Removes the socket of the service started last (it may have been killed before removing it).
    void RemoveSocket();
    // The service's first message: "ready", or "unavailable" with the reason.
    void ReadStart(const ProtocolMessage& message);
    void WritePending();
    void Announce();

    const AppState& state_;
    CompileServiceHost& host_;
    std::string socketFolder_;
    std::string socketPath_;
    ServiceLife life_;
    pid_t pid_ = -1;
    int starts_ = 0; // services started so far: each gets a socket name of its own
    int inputFd_ = -1; // its standard input: the editor's messages
    int outputFd_ = -1; // its standard output: the start line, then the answers
    unsigned outputSource_ = 0;
    unsigned inputSource_ = 0;
    unsigned exitSource_ = 0;
    unsigned overdueSource_ = 0;
    std::vector<std::pair<pid_t, unsigned>> exitWatches_; // every process started and not yet collected
    bool started_ = false; // the first message has been read
    std::string pending_; // not yet written to its standard input
    int awaited_ = 0; // messages sent and not yet answered
    MessageReader reader_;
    std::string unavailableReason_;
    CompileTool announced_;
};

} // namespace tolvik
