// The main window's packaging commands: manifest, JAR, launcher settings, launchers, desktop entry.
#include "app/main_window.h"

namespace tolvik {

void MainWindow::SpeedButton3Click() { }

void MainWindow::SpeedButton19Click() { }

void MainWindow::MenuItem77Click() { }

void MainWindow::MenuItem101Click() { }

void MainWindow::MenuItem105Click() { }

void MainWindow::MenuItem78Click() { }

void MainWindow::MenuItem102Click() { }

void MainWindow::MenuItem74Click() { }

} // namespace tolvik
