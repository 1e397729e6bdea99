// The icons of the toolbar, the menus and the input/output panel's buttons, named for what they show and drawn
// from the desktop's icon theme by freedesktop names.
#pragma once

#include <string_view>

namespace tolvik {

enum class Icon {
    None,
    New,
    Open,
    Save,
    SaveAs,
    Close,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Undo,
    Redo,
    ZoomIn,
    ZoomOut,
    Settings,
    CompileAndRun,
    ConsoleProgram, // run a class (by script, and from the input/output panel), the console program template, JShell
    WindowProgram,
    JavaFxProgram,
    InputOutputProgram,
    AppletProgram,
    RunApplet,
    Run, // run the JAR
    Reload,
    BuildJar,
    AddToJar, // the Jar+ list, the runtime image
    Manifest,
    LauncherSettings,
    CopyLauncher,
    DesktopShortcut,
    Jdeps,
    ProjectTemplates,
    Snippet,
    ConvertCp1251,
    StopOnClose,
    KeywordList,
    HtmlExport,
    CheatSheet,
    About,
    Author,
    CheckOnTests, // the check on tests
    Debug, // the program run under the debugger
    Breakpoint,
};

// Where an icon is shown: sets its size and the art client it is asked for.
enum class IconPlace {
    Toolbar, // 20 x 20: toolbar and main menu
    PanelButton, // 24 x 24: the input/output panel's buttons
    ContextMenu, // 20 x 20: the editor's context menu
};

struct IconName {
    std::string_view themeName; // freedesktop icon name
    std::string_view fallback; // wx built-in art id, used when the theme lacks the name
    // A smaller theme icon drawn over the lower right corner, where two commands would otherwise share a picture
    // that themes draw nearly alike (a floppy for "Сохранить" and "Сохранить как"); empty for none.
    std::string_view badge{};
};

// The theme and fallback names of `icon`; empty names for Icon::None.
IconName LookUpIcon(Icon icon);

} // namespace tolvik
