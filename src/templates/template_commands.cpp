// The main window's template commands: new-file templates, snippets and the console class.
#include "app/main_window.h"

namespace tolvik {

void MainWindow::MenuItem84Click() { }

void MainWindow::MenuItem10Click() { }

void MainWindow::MenuItem11Click() { }

void MainWindow::MenuItem45Click() { }

void MainWindow::MenuItem46Click() { }

void MainWindow::MenuItem47Click() { }

void MainWindow::MenuItem104Click() { }

void MainWindow::MenuItem99Click() { }

void MainWindow::MenuItem80Click() { }

void MainWindow::MenuItem95Click() { }

void MainWindow::MenuItem82Click() { }

void MainWindow::MenuItem79Click() { }

void MainWindow::MenuItem81Click() { }

void MainWindow::MenuItem83Click() { }

void MainWindow::MenuItem85Click() { }

void MainWindow::MenuItem86Click() { }

void MainWindow::MenuItem87Click() { }

void MainWindow::MenuItem88Click() { }

void MainWindow::MenuItem89Click() { }

void MainWindow::MenuItem90Click() { }

void MainWindow::MenuItem91Click() { }

void MainWindow::MenuItem92Click() { }

void MainWindow::MenuItem93Click() { }

void MainWindow::MenuItem94Click() { }

void MainWindow::MenuItem96Click() { }

void MainWindow::MenuItem97Click() { }

} // namespace tolvik
