// The editor draws nothing with OpenGL, yet GTK opens the GL library and its driver when it connects to the display,
// to choose the windows' visuals: with a software driver that is a fifth of the start and several megabytes of
// memory. GTK reads its switch for that from the environment once, when it starts.
#pragma once

namespace tolvik {

// Before GTK starts: asks it to leave OpenGL alone, unless the user set the switch themselves.
void KeepGtkFromOpeningGl();

// Once GTK has started: takes the switch out of the environment again when it was ours, so that the terminals and
// programs the editor starts never inherit it.
void ForgetGlSwitch();

} // namespace tolvik
