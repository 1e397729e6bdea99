// What a window manager does to the windows: whether one runs on the display, and the activations and
// deactivations a window receives.
#pragma once

#include "support/run_tool.h"

#include <wx/event.h>
#include <wx/window.h>

namespace tolvik::testing {

inline bool WindowManagerRuns()
{
    return RunTool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") != std::string::npos;
}

class ActivationLog {
public:
    explicit ActivationLog(wxWindow& window)
        : window_(window)
    {
        window_.Bind(wxEVT_ACTIVATE, &ActivationLog::Record, this);
    }
    ~ActivationLog() { window_.Unbind(wxEVT_ACTIVATE, &ActivationLog::Record, this); }
    ActivationLog(const ActivationLog&) = delete;
    ActivationLog& operator=(const ActivationLog&) = delete;

    int activations = 0;
    int deactivations = 0;

private:
    void Record(wxActivateEvent& event)
    {
        event.Skip();
        ++(event.GetActive() ? activations : deactivations);
    }
    wxWindow& window_;
};

} // namespace tolvik::testing
