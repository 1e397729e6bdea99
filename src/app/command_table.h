// Every command of the main window, once: the name the menus, the toolbar, the input/output panel and the tests
// know it by, its caption, its icon, its key and what it does. The menu and button tables only place commands
// by these names, so a command shown in several places is one row, and a test says which command it presses.
#pragma once

#include "shared_ui/icon_table.h"

#include <functional>
#include <string_view>

namespace tolvik {

class MainWindow;

struct CommandRow {
    // Says what the command does, in lower case words joined by "-": "save-as", "show-message-line".
    const char* id;
    // The main menu's caption; a place that shows the command under another caption gives its own.
    const char* caption;
    Icon icon;
    std::function<void(MainWindow&)> run;
    // The main menu item's shortcut in wxWidgets' accelerator notation; the context menu shows no keys.
    const char* key = nullptr;
};

// The row of `id`. A name no row has is a mistake in a table and throws std::logic_error.
const CommandRow& CommandNamed(std::string_view id);

} // namespace tolvik
