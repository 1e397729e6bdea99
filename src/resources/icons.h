// Bitmaps of the icons, drawn from the desktop's icon theme.
#pragma once

#include "resources/icon_table.h"

#include <wx/bitmap.h>

namespace tolvik {

// `icon` at the size of `place`: the theme's icon, else wx's built-in one, else an empty bitmap.
wxBitmap IconBitmap(Icon icon, IconPlace place);

} // namespace tolvik
