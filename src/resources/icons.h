// Bitmaps for the image lists, drawn from the desktop's icon theme.
#pragma once

#include "resources/icon_table.h"

#include <wx/bitmap.h>

namespace tolvik {

// The icon at `index` of `list`, at the list's size (20 x 20; the input/output buttons' icons are larger); the
// theme's icon, else wx's built-in one, else an empty bitmap.
wxBitmap IconBitmap(IconList list, int index);

} // namespace tolvik
