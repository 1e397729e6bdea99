// The class's hand-ins, wired to the main window: "Сдать работу" and "Работы класса".
#include "app/main_window.h"
#include "classroom/class_table_window.h"
#include "classroom/hand_in_window.h"

namespace tolvik {

void MainWindow::HandInWork()
{
    HandInWindow* window = windows_.handIn;
    if (window && window->Prepare())
        OpenModally(window);
}

void MainWindow::OpenClassTable()
{
    // Not modal: a check of the class takes minutes, and the teacher goes on working meanwhile.
    if (ClassTableWindow* window = windows_.classTable)
        window->Open();
}

} // namespace tolvik
