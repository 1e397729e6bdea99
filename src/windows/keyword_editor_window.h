// The keyword list editor: the active completion word list.
#pragma once

#include "windows/secondary_window.h"

namespace tolvik {

class MainWindow;

class KeywordEditorWindow : public SecondaryWindow {
public:
    explicit KeywordEditorWindow(MainWindow& form1);
};

} // namespace tolvik
