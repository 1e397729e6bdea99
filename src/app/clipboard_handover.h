// Keeps copied text available after the program ends, by handing it to the desktop's clipboard manager.
#pragma once

namespace tolvik {

// Reads the text on the CLIPBOARD selection and asks the clipboard manager to store it. Without text on the
// clipboard nothing is handed over, so a picture or another program's content stays untouched.
void HandClipboardToDesktop();

} // namespace tolvik
