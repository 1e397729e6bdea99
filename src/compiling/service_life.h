// The compile service's life as the editor decides it, without processes or a main loop, so that every decision
// can be tested with made-up times: when it starts (after the first paint, switched on, a JDK's java found), when
// it is started again (it died, the JDK in the settings changed), when the editor gives up on it (it said it cannot
// work with this JDK, or it died three times within a minute), and whether the compiles may go through it now.
#pragma once

#include <chrono>
#include <deque>
#include <string>

namespace tolvik {

// What the keeper is to do with the service's process after a decision.
enum class ServiceAction {
    None,
    Start, // no process runs: start one
    Stop, // end the one that runs and start none
    Restart, // end the one that runs and start a new one
};

enum class ServiceState {
    Waiting, // the first paint is not over yet
    Off, // switched off in the settings, or no java to start it with
    Starting, // started, not yet warm: the compiles use the cold javac
    Ready, // warm: the compiles go through it
    Unavailable, // it said it cannot work with this JDK: not started again until the JDK changes
    GaveUp, // it died three times within a minute: not started again until the settings change
};

class ServiceLife {
public:
    using Clock = std::chrono::steady_clock;
    // Deaths within this span count together; this many of them make the editor give up.
    static constexpr std::chrono::seconds kDeathSpan{60};
    static constexpr int kDeathsToGiveUp = 3;

    // The first paint is over. `switchedOn`: the settings' switch; `java`: the java the service would run on
    // (empty: none found); the service starts now when both allow it.
    ServiceAction FirstPaintDone(bool switchedOn, const std::string& java);
    // The settings were saved: a switch turned off stops the service, a switch turned on or another java starts it
    // (afresh: the deaths of the old one no longer count).
    ServiceAction SettingsChanged(bool switchedOn, const std::string& java);
    // The process has been started (Start or Restart done).
    void Started();
    // The process could not be started at all: counts as a death.
    ServiceAction StartFailed(Clock::time_point now) { return Died(now); }
    // It wrote "ready": compiles may go through it.
    void Ready();
    // It wrote "unavailable": it will end by itself and is not started again.
    void Unavailable();
    // Its process has ended without being asked to (a crash, a kill, the 20 s limit of a compile).
    ServiceAction Died(Clock::time_point now);
    // A check has waited for its answer longer than the limit: the service is taken to hang.
    ServiceAction Hangs(Clock::time_point now);

    ServiceState State() const { return state_; }
    // Whether the compiles may go through the service now.
    bool IsReady() const { return state_ == ServiceState::Ready; }
    const std::string& Java() const { return java_; }

private:
    ServiceAction StartIfWanted();

    ServiceState state_ = ServiceState::Waiting;
    bool painted_ = false;
    bool switchedOn_ = false;
    bool running_ = false; // a process has been started and has not ended
    std::string java_;
    std::deque<Clock::time_point> deaths_; // within the last kDeathSpan
};

} // namespace tolvik
