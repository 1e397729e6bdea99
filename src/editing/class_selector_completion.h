// Typed-text completion for a combo box's text field (the class selector on the toolbar): while the caret is at
// the end of the text, the first item that begins with the typed text, letter case ignored, is proposed in the
// field, its remaining part selected so that typing on replaces it.
#pragma once

class wxComboBox;

namespace tolvik {

// Binds the completion to `box` for its lifetime. Choosing a proposal does not fire the box's selection event;
// only choosing an item from the list does.
void InstallTypedTextCompletion(wxComboBox& box);

} // namespace tolvik
