// Counts the activations and deactivations a window receives: what a window manager does to it.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

namespace tolvik::testing {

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
