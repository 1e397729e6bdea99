// Keeps copied text available after the program ends, by handing it to the desktop's clipboard manager.
#pragma once

namespace tolvik {

// Reads the text on the CLIPBOARD selection and asks the clipboard manager to store it. Only a clipboard this
// program owns is handed over: without text of ours nothing is read or stored, so a picture or another program's
// content stays untouched and the exit never waits for another program.
void HandClipboardToDesktop();

} // namespace tolvik
