// Keys and clicks through the X server, as a person gives them: xdotool sends them to the real windows of the
// test display (no window manager needed).
#pragma once

#include "gui/gui_fixture.h"
#include "support/run_tool.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <string>
#include <wx/window.h>

namespace tolvik::testing {

// The X window id of a shown top-level window.
inline std::string XWindowId(wxWindow& window)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(window.GetHandle());
    return gdkWindow ? std::to_string(GDK_WINDOW_XID(gdkWindow)) : std::string();
}

// Shows `window` and gives it the X input focus; false when that did not happen in time.
inline bool ShowAndFocus(wxWindow& window)
{
    window.Show();
    if (!WaitFor([&] { return window.IsShownOnScreen() && !XWindowId(window).empty(); }))
        return false;
    ShellOutput("xdotool windowfocus --sync " + XWindowId(window) + " 2>/dev/null");
    return WaitFor([&] { return wxWindow::FindFocus() != nullptr; });
}

// Types ASCII text into whatever has the keyboard focus.
inline void TypeText(const std::string& text)
{
    ShellOutput("xdotool type --delay 20 '" + text + "'");
}

// Presses a key combination such as "ctrl+s" or "Return".
inline void PressKeys(const std::string& keys)
{
    ShellOutput("xdotool key " + keys);
}

// Moves the pointer to the middle of `control` and clicks the left button.
inline void ClickOn(wxWindow& control)
{
    const wxPoint middle = control.GetScreenPosition() + control.GetSize() / 2;
    // Without --sync: it waits for a motion that never comes when the pointer is already there. The server takes
    // the move before the click all the same.
    ShellOutput("xdotool mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y) + " click 1");
}

} // namespace tolvik::testing
