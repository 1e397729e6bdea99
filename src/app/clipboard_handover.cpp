// Clipboard hand-over at exit.
#include "app/clipboard_handover.h"

#include <cstring>
#include <gtk/gtk.h>

namespace tolvik {

void HandClipboardToDesktop()
{
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (!clipboard)
        return;
    // Only text copied in this program would vanish with it. Another program's content stays with that program,
    // and asking it for the text would make the exit wait for it (a busy or hung program answers late or never).
    if (!gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD))
        return;
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    if (!text)
        return;
    if (*text != '\0') {
        gtk_clipboard_set_text(clipboard, text, static_cast<gint>(std::strlen(text)));
        gtk_clipboard_store(clipboard);
    }
    g_free(text);
}

} // namespace tolvik
