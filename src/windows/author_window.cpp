// The Author window: the people behind the program.
#include "windows/author_window.h"

#include "app/main_window.h"

namespace tolvik {

AuthorWindow::AuthorWindow(MainWindow& form1)
    : SecondaryWindow(&form1, "Form6", "Автор", wxSize(480, 320))
{
}

} // namespace tolvik
