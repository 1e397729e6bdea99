// The icons of the three image lists (toolbar and main menu, input/output buttons, context menu), named by
// index as the command map names them, drawn from the desktop's icon theme by freedesktop names.
#pragma once

#include <string_view>

namespace tolvik {

enum class IconList {
    Main, // 20 x 20: toolbar and main menu
    InputOutput, // 40 x 30: the input/output panel's buttons
    Context, // 20 x 20: the editor's context menu
};

struct IconName {
    std::string_view themeName; // freedesktop icon name
    std::string_view fallback; // wx built-in art id, used when the theme lacks the name
};

// The icon at `index` of `list`; an empty theme name when the list has no such index.
IconName LookUpIcon(IconList list, int index);

} // namespace tolvik
