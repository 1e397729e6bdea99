// Bitmaps of the icons, drawn from the desktop's icon theme, and the program's own icon.
#pragma once

#include "shared_ui/icon_table.h"

#include <string>
#include <wx/bitmap.h>

class wxTopLevelWindow;

namespace tolvik {

// The width and height of the icons of `place`, in pixels.
int IconPixels(IconPlace place);

// `icon` at the size of `place`: the theme's icon, else wx's built-in one, else an empty bitmap.
wxBitmap IconBitmap(Icon icon, IconPlace place);

// Gives `window`, and every top-level window made after it without an icon of its own (secondary windows,
// message boxes, file dialogs), the program's icon: Tolvik.png in `appDir`. Without that file, or with a damaged
// one, the windows keep the desktop's default icon.
void UseProgramIcon(wxTopLevelWindow& window, const std::string& appDir);

// UseProgramIcon, put off until after the first paint (start_work.h): decoding and scaling the picture is work
// the first paint of the main window can do without. Nothing is done when the window is gone by then.
void UseProgramIconLater(wxTopLevelWindow& window, const std::string& appDir);

} // namespace tolvik
