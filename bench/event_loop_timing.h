// Timing helpers of the benchmarks that drive a real window: a steady clock in milliseconds and running the event
// loop until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <wx/app.h>
#include <wx/utils.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until `done` holds; false after `seconds` without it.
inline bool PumpUntil(const std::function<bool()>& done, double seconds)
{
    const auto start = Clock::now();
    while (!done()) {
        if (MillisecondsSince(start) > seconds * 1000)
            return false;
        wxTheApp->Yield(true);
        wxMicroSleep(100);
    }
    return true;
}

} // namespace bench
