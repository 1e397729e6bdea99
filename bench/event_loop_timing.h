// Helpers of the benchmarks that drive a real window: a steady clock in milliseconds, running the event loop until
// a condition holds, the median of the measured times, and starting wx around a benchmark.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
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

// The middle value of `values` (the mean of the middle two for an even count); `values` must not be empty.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts wx on the display, runs the benchmark and ends wx again; 1 when wx cannot start (no display).
inline int RunWithWx(const char* name, char** argv, const std::function<int()>& run)
{
    int wxArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "%s: wx could not start: is DISPLAY set?\n", name);
        return 1;
    }
    const int status = run();
    wxEntryCleanup();
    return status;
}

} // namespace bench
