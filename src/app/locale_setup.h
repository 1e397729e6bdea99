// The desktop's language for the toolkit's own texts.
#pragma once

namespace tolvik {

// Takes the language and formats from the environment (LANG, LC_*), so that GTK's stock dialogs (file and folder
// choosers, the overwrite question, standard buttons) speak the desktop's language, and loads wx's own catalog for
// the buttons wx labels itself (the OK of a message box). wxGTK keeps the "C" locale and no catalog unless asked,
// and shows the English originals even on a Russian desktop. To be called once, after the toolkit has started and
// before the first window.
void UseDesktopLocale();

} // namespace tolvik
