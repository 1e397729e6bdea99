// The keyword list editor: the active completion word list.
#include "windows/keyword_editor_window.h"

#include "app/main_window.h"

namespace tolvik {

KeywordEditorWindow::KeywordEditorWindow(MainWindow& form1)
    : SecondaryWindow(
        &form1, "Form4", "Список ключевых слов", wxSize(681, 564), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
}

} // namespace tolvik
