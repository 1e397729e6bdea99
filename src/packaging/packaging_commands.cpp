// The main window's packaging commands: manifest, JAR, launcher settings, launchers, desktop entry.
#include "app/main_window.h"
#include "packaging/jar_plus_window.h"
#include "packaging/main_window_packaging.h"

namespace tolvik {
namespace {

// The Jar+ list when the Jar+ window does not exist (a main window without its secondary windows).
class DetachedJarPlus : public JarPlusItems {
public:
    std::vector<std::string> Items() const override { return items_; }
    void SetItems(const std::vector<std::string>& items) override { items_ = items; }

private:
    std::vector<std::string> items_;
};

} // namespace

void MainWindow::SpeedButton3Click()
{
    DetachedJarPlus detached;
    JarPlusItems& list = forms_.Form2 ? static_cast<JarPlusItems&>(*forms_.Form2) : detached;
    MainWindowPackaging(*this).Commands().BuildJar(list);
}

void MainWindow::SpeedButton19Click()
{
    MainWindowPackaging(*this).Commands().CreateManifest();
}

void MainWindow::MenuItem77Click()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::Plain);
}

void MainWindow::MenuItem101Click()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::JavaFx);
}

void MainWindow::MenuItem105Click()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::Runtime);
}

void MainWindow::MenuItem78Click()
{
    MainWindowPackaging(*this).Commands().CopyLauncher(false);
}

void MainWindow::MenuItem102Click()
{
    MainWindowPackaging(*this).Commands().CopyLauncher(true);
}

void MainWindow::MenuItem74Click()
{
    MainWindowPackaging(*this).Commands().CreateDesktopEntry();
}

} // namespace tolvik
