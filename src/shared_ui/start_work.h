// Work of the start that the main window's first paint does not need (the program's icon, wx's own translations):
// it is done once that paint is over, or earlier, when another window or a dialog is about to be made, since they
// do need it.
#pragma once

#include <functional>

namespace tolvik {

// Keeps `work` for DoPutOffWork.
void PutOffUntilFirstPaint(std::function<void()> work);

// Does the work put off so far, in the order it was put off; nothing when none is waiting.
void DoPutOffWork();

} // namespace tolvik
