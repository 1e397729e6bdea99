// The language of the toolkit's own texts: the desktop's, or Russian, the program's own, when the desktop names none.
#pragma once

namespace tolvik {

// The locale the program asks for when the environment names no language for messages, or nullptr when it names
// one: the first set of LC_ALL, LC_MESSAGES and LANG (each passed as its value, nullptr when unset) decides, and
// none of them, an empty one, "C", "POSIX" or "C.<codeset>" name no language. The program speaks Russian, and so
// should the file dialogs and buttons around it, even in a session started without a language (a display manager
// that sets none, a remote session).
const char* ProgramLocaleFor(const char* lcAll, const char* lcMessages, const char* lang);

// Takes the language and formats from the environment (LANG, LC_*), or Russian when it names no language
// (ProgramLocaleFor), so that GTK's stock dialogs (file and folder choosers, the overwrite question, standard
// buttons) speak it, and loads wx's own catalog for the buttons wx labels itself (the OK of a message box). wxGTK
// keeps the "C" locale and no catalog unless asked, and shows the English originals even on a Russian desktop.
// The environment itself is left as it is: the programs the editor starts (the pupils' programs among them) get
// the session's own. To be called once, after the toolkit has started and before the first window.
void UseDesktopLocale();

} // namespace tolvik
