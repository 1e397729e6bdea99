// The keyword list editor: the active completion word list.
#include "windows/keyword_editor_window.h"

namespace tolvik {

KeywordEditorWindow::KeywordEditorWindow(wxWindow* parent)
    : SecondaryWindow(
        parent, "Form4", "Список ключевых слов", wxSize(681, 564), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
}

} // namespace tolvik
