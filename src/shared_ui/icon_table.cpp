// Icon to icon-name table.
#include "shared_ui/icon_table.h"

namespace tolvik {

IconName LookUpIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return {};
    case Icon::New:
        return {"document-new", "wxART_NEW"};
    case Icon::Open:
        return {"document-open", "wxART_FILE_OPEN"};
    case Icon::Save:
        return {"document-save", "wxART_FILE_SAVE"};
    case Icon::SaveAs:
        // Themes draw "document-save-as" as the save floppy with a hardly visible mark; a new sheet over the
        // floppy (saved into another file) tells the two apart at a glance.
        return {"document-save", "wxART_FILE_SAVE_AS", "document-new"};
    case Icon::Close:
        return {"application-exit", "wxART_QUIT"};
    case Icon::Cut:
        return {"edit-cut", "wxART_CUT"};
    case Icon::Copy:
        return {"edit-copy", "wxART_COPY"};
    case Icon::Paste:
        return {"edit-paste", "wxART_PASTE"};
    case Icon::Delete:
        return {"edit-delete", "wxART_DELETE"};
    case Icon::SelectAll:
        return {"edit-select-all", "wxART_REPORT_VIEW"};
    case Icon::Undo:
        return {"edit-undo", "wxART_UNDO"};
    case Icon::Redo:
        return {"edit-redo", "wxART_REDO"};
    case Icon::ZoomIn:
        return {"zoom-in", "wxART_PLUS"};
    case Icon::ZoomOut:
        return {"zoom-out", "wxART_MINUS"};
    case Icon::Settings:
        return {"preferences-system", "wxART_HELP_SETTINGS"};
    case Icon::CompileAndRun:
        return {"system-run", "wxART_EXECUTABLE_FILE"};
    case Icon::ConsoleProgram:
        return {"utilities-terminal", "wxART_EXECUTABLE_FILE"};
    case Icon::WindowProgram:
        return {"window-new", "wxART_NEW_DIR"};
    case Icon::JavaFxProgram:
        return {"applications-graphics", "wxART_NORMAL_FILE"};
    case Icon::InputOutputProgram:
        return {"text-x-generic", "wxART_NORMAL_FILE"};
    case Icon::AppletProgram:
        return {"web-browser", "wxART_NORMAL_FILE"};
    case Icon::RunApplet:
        return {"web-browser", "wxART_GO_FORWARD"};
    case Icon::Run:
        return {"media-playback-start", "wxART_GO_FORWARD"};
    case Icon::Reload:
        // The panel's reload puts the files' contents back into its tabs. "view-refresh" is a pale grey arrow in
        // common themes, read as a disabled button; the document with the arrow of "revert to the saved file" says
        // the same thing in colour.
        return {"document-revert", "wxART_REDO"};
    case Icon::BuildJar:
        // "package-x-generic" is a pale grey box in common themes, read as a disabled button.
        return {"system-software-install", "wxART_EXECUTABLE_FILE"};
    case Icon::AddToJar:
        return {"list-add", "wxART_PLUS"};
    case Icon::Manifest:
        // "document-properties" is a grey sheet that looks disabled; the manifest is a text the command writes.
        return {"accessories-text-editor", "wxART_NORMAL_FILE"};
    case Icon::LauncherSettings:
        return {"preferences-other", "wxART_HELP_SETTINGS"};
    case Icon::CopyLauncher:
        return {"document-send", "wxART_COPY"};
    case Icon::DesktopShortcut:
        return {"user-desktop", "wxART_GO_HOME"};
    case Icon::Jdeps:
        return {"system-search", "wxART_FIND"};
    case Icon::ProjectTemplates:
        return {"folder-templates", "wxART_FOLDER"};
    case Icon::Snippet:
        return {"insert-text", "wxART_PASTE"};
    case Icon::ConvertCp1251:
        return {"accessories-character-map", "wxART_NORMAL_FILE"};
    case Icon::StopOnClose:
        return {"process-stop", "wxART_CROSS_MARK"};
    case Icon::KeywordList:
        return {"accessories-dictionary", "wxART_LIST_VIEW"};
    case Icon::HtmlExport:
        return {"text-html", "wxART_NORMAL_FILE"};
    case Icon::CheatSheet:
        return {"help-contents", "wxART_HELP_BOOK"};
    case Icon::About:
        return {"help-about", "wxART_INFORMATION"};
    case Icon::Author:
        return {"avatar-default", "wxART_TIP"};
    case Icon::CheckOnTests:
        // A run with a tick: the program is run and its answers checked.
        return {"system-run", "wxART_TICK_MARK", "emblem-default"};
    case Icon::Debug:
        // A run with a magnifier: the program runs while the pupil looks into it.
        return {"media-playback-start", "wxART_GO_FORWARD", "edit-find"};
    case Icon::Breakpoint:
        // A red dot in common themes, as the breakpoints in the margin.
        return {"media-record", "wxART_CROSS_MARK"};
    }
    return {};
}

} // namespace tolvik
