// The compile service's life: the decisions, on made-up times.
#include "compiling/service_life.h"

namespace tolvik {

ServiceAction ServiceLife::StartIfWanted()
{
    if (!switchedOn_ || java_.empty()) {
        state_ = ServiceState::Off;
        if (!running_)
            return ServiceAction::None;
        running_ = false;
        return ServiceAction::Stop;
    }
    state_ = ServiceState::Starting;
    if (running_) {
        running_ = false;
        return ServiceAction::Restart;
    }
    return ServiceAction::Start;
}

ServiceAction ServiceLife::FirstPaintDone(bool switchedOn, const std::string& java)
{
    if (painted_)
        return ServiceAction::None;
    painted_ = true;
    switchedOn_ = switchedOn;
    java_ = java;
    return StartIfWanted();
}

ServiceAction ServiceLife::SettingsChanged(bool switchedOn, const std::string& java)
{
    const bool changed = switchedOn != switchedOn_ || java != java_;
    switchedOn_ = switchedOn;
    java_ = java;
    if (!painted_ || !changed)
        return ServiceAction::None;
    // A new JDK or the pupil's own decision is a fresh start: what the old service did no longer counts.
    deaths_.clear();
    return StartIfWanted();
}

void ServiceLife::Started()
{
    running_ = true;
    state_ = ServiceState::Starting;
}

void ServiceLife::Ready()
{
    if (running_ && state_ == ServiceState::Starting)
        state_ = ServiceState::Ready;
}

void ServiceLife::Unavailable()
{
    if (running_)
        state_ = ServiceState::Unavailable;
}

ServiceAction ServiceLife::Died(Clock::time_point now)
{
    running_ = false;
    if (state_ == ServiceState::Off || state_ == ServiceState::Waiting || state_ == ServiceState::GaveUp)
        return ServiceAction::None;
    if (state_ == ServiceState::Unavailable)
        return ServiceAction::None; // it said why and ended: another try would say the same
    while (!deaths_.empty() && now - deaths_.front() >= kDeathSpan)
        deaths_.pop_front();
    deaths_.push_back(now);
    if (static_cast<int>(deaths_.size()) >= kDeathsToGiveUp) {
        state_ = ServiceState::GaveUp;
        return ServiceAction::None;
    }
    state_ = ServiceState::Starting;
    return ServiceAction::Start;
}

ServiceAction ServiceLife::Hangs(Clock::time_point now)
{
    if (!running_)
        return ServiceAction::None;
    const ServiceAction after = Died(now);
    // The hanging process still runs: it is ended either way, and replaced unless the editor gives up on it.
    return after == ServiceAction::Start ? ServiceAction::Restart : ServiceAction::Stop;
}

} // namespace tolvik
