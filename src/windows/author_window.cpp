// The Author window: the people behind the program.
#include "windows/author_window.h"

namespace tolvik {

AuthorWindow::AuthorWindow(wxWindow* parent)
    : SecondaryWindow(parent, "Form6", "Автор", wxSize(480, 320))
{
}

} // namespace tolvik
