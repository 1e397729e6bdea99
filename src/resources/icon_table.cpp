// Index to icon-name tables.
#include "resources/icon_table.h"

namespace tolvik {
namespace {

struct Entry {
    int index;
    IconName name;
};

constexpr Entry kMainIcons[] = {
    {0, {"package-x-generic", "wxART_EXECUTABLE_FILE"}}, // build the JAR
    {1, {"preferences-system", "wxART_HELP_SETTINGS"}}, // settings
    {4, {"document-save-as", "wxART_FILE_SAVE_AS"}}, {6, {"media-playback-start", "wxART_GO_FORWARD"}}, // run the JAR
    {8, {"document-save", "wxART_FILE_SAVE"}}, {9, {"document-open", "wxART_FILE_OPEN"}},
    {10, {"system-run", "wxART_EXECUTABLE_FILE"}}, // compile by script
    {12, {"application-exit", "wxART_QUIT"}}, {13, {"document-new", "wxART_NEW"}}, {14, {"edit-cut", "wxART_CUT"}},
    {15, {"edit-paste", "wxART_PASTE"}}, {16, {"edit-copy", "wxART_COPY"}},
    {17, {"utilities-terminal", "wxART_EXECUTABLE_FILE"}}, // console program: run a class, console template
    {18, {"window-new", "wxART_NEW_DIR"}}, // window program template
    {20, {"accessories-character-map", "wxART_NORMAL_FILE"}}, // cp1251 to UTF-8
    {21, {"list-add", "wxART_PLUS"}}, // add to the JAR, runtime image
    {22, {"help-about", "wxART_INFORMATION"}}, {23, {"avatar-default", "wxART_TIP"}}, // author
    {26, {"zoom-in", "wxART_PLUS"}}, {27, {"zoom-out", "wxART_MINUS"}},
    {28, {"accessories-dictionary", "wxART_LIST_VIEW"}}, // keyword list
    {31, {"applications-graphics", "wxART_NORMAL_FILE"}}, // JavaFX template
    {32, {"text-x-generic", "wxART_NORMAL_FILE"}}, // input/output template
    {33, {"web-browser", "wxART_NORMAL_FILE"}}, // applet template
    {34, {"web-browser", "wxART_GO_FORWARD"}}, // run an applet
    {36, {"utilities-terminal", "wxART_EXECUTABLE_FILE"}}, // JShell
    {37, {"edit-undo", "wxART_UNDO"}}, {38, {"edit-redo", "wxART_REDO"}}, {39, {"edit-delete", "wxART_DELETE"}},
    {40, {"edit-select-all", "wxART_REPORT_VIEW"}}, {41, {"folder-templates", "wxART_FOLDER"}}, // project templates
    {46, {"document-new", "wxART_NEW"}}, // toolbar New
    {47, {"user-desktop", "wxART_GO_HOME"}}, // desktop shortcut
    {48, {"text-html", "wxART_NORMAL_FILE"}}, // HTML export
    {49, {"document-properties", "wxART_NORMAL_FILE"}}, // manifest
    {50, {"preferences-other", "wxART_HELP_SETTINGS"}}, // init.ini
    {51, {"document-send", "wxART_COPY"}}, // copy the launcher
    {52, {"insert-text", "wxART_PASTE"}}, // snippets
    {53, {"help-contents", "wxART_HELP_BOOK"}}, // cheat sheet
    {54, {"system-search", "wxART_FIND"}}, // jdeps
};

constexpr Entry kInputOutputIcons[] = {
    {19, {"system-run", "wxART_EXECUTABLE_FILE"}}, // compile
    {24, {"media-playback-start", "wxART_GO_FORWARD"}}, // run
    {29, {"document-save", "wxART_FILE_SAVE"}}, // save both files
    {30, {"view-refresh", "wxART_REDO"}}, // reload both files
};

constexpr Entry kContextIcons[] = {
    {0, {"edit-delete", "wxART_DELETE"}},
    {1, {"zoom-in", "wxART_PLUS"}},
    {2, {"zoom-out", "wxART_MINUS"}},
    {4, {"edit-redo", "wxART_REDO"}},
    {5, {"edit-undo", "wxART_UNDO"}},
    {6, {"edit-select-all", "wxART_REPORT_VIEW"}},
    {7, {"edit-cut", "wxART_CUT"}},
    {8, {"edit-paste", "wxART_PASTE"}},
    {9, {"edit-copy", "wxART_COPY"}},
    {10, {"utilities-terminal", "wxART_EXECUTABLE_FILE"}}, // run a class
    {11, {"system-run", "wxART_EXECUTABLE_FILE"}}, // compile
    {12, {"process-stop", "wxART_CROSS_MARK"}}, // stop-on-close lines
    {13, {"accessories-character-map", "wxART_NORMAL_FILE"}},
};

template <size_t N> IconName Find(const Entry (&entries)[N], int index)
{
    for (const auto& entry : entries)
        if (entry.index == index)
            return entry.name;
    return {};
}

} // namespace

IconName LookUpIcon(IconList list, int index)
{
    switch (list) {
    case IconList::Main:
        return Find(kMainIcons, index);
    case IconList::InputOutput:
        return Find(kInputOutputIcons, index);
    case IconList::Context:
        return Find(kContextIcons, index);
    }
    return {};
}

} // namespace tolvik
