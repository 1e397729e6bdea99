// The main window's tool commands: HTML export and the cheat sheet.
#include "app/main_window.h"

namespace tolvik {

void MainWindow::MenuItem75Click() { }

void MainWindow::MenuItem98Click() { }

} // namespace tolvik
