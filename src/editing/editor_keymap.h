// The editor's key map: one table from keys to Scintilla commands or actions of our own, looked up by the key's
// unshifted symbol on the first keyboard layout, so that it works the same with a Russian layout active.
#pragma once

namespace tolvik {

class SourceEditor;

// Clears Scintilla's own bindings and routes the editor's key presses through the table.
void InstallKeyMap(SourceEditor& editor);

// Modifier bits of a binding.
enum KeyModifier : int {
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

// Runs the binding for `keySymbol` (a GDK key symbol, lower case) with `modifiers`; false when none exists.
bool RunKeyBinding(SourceEditor& editor, unsigned keySymbol, int modifiers);

} // namespace tolvik
