// Keys and clicks through the X server, as a person gives them: xdotool sends them to the real windows of the
// test display (no window manager needed).
#pragma once

#include "gui/gui_fixture.h"
#include "support/run_tool.h"

#include <chrono>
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

// Shows `window` and gives it the X input focus; false when that did not happen in time. On a loaded machine the
// first focus request can reach the server before the window is mapped and is refused there, while wx already
// names a focused control: keys pressed then go nowhere. So it asks again until GTK itself says the window holds
// the keyboard.
inline bool ShowAndFocus(wxWindow& window)
{
    window.Show();
    if (!WaitFor([&] { return window.IsShownOnScreen() && !XWindowId(window).empty(); }))
        return false;
    GtkWindow* gtkWindow = GTK_WINDOW(window.GetHandle());
    auto nextRequest = std::chrono::steady_clock::now();
    const bool focused = WaitFor([&] {
        if (gtk_window_has_toplevel_focus(gtkWindow))
            return true;
        if (std::chrono::steady_clock::now() >= nextRequest) {
            GdkWindow* gdkWindow = gtk_widget_get_window(window.GetHandle());
            if (gdkWindow && gdk_window_is_viewable(gdkWindow))
                ShellOutput("xdotool windowfocus " + XWindowId(window) + " 2>/dev/null");
            nextRequest = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        }
        return false;
    });
    return focused && WaitFor([&] { return wxWindow::FindFocus() != nullptr; });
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
