// What a window manager does to the windows: whether one runs on the display, and the activations and
// deactivations a window receives.
#pragma once

#include "app/main_window.h"
#include "support/run_tool.h"

#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <wx/dialog.h>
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

// Opens a window modally through `open` (a click on its menu item), runs `whileOpen` inside its modal loop with a
// log of its activations, and closes it again if it is still open. False when no window opened.
inline bool WhileModalOpen(MainWindow& window, const std::function<void()>& open,
    const std::function<void(wxDialog&, const ActivationLog&)>& whileOpen)
{
    bool ran = false;
    window.showModal = [&](wxDialog& dialog) {
        const ActivationLog log(dialog);
        dialog.CallAfter([&] {
            ran = true;
            try {
                whileOpen(dialog, log);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        dialog.ShowModal();
    };
    open();
    return ran;
}

} // namespace tolvik::testing
