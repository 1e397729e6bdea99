// The main window's packaging commands: manifest, JAR, launcher settings, launchers, desktop entry.
#include "app/main_window.h"
#include "app/main_window_packaging.h"
#include "foundation/command_error.h"
#include "packaging/jar_plus_window.h"

namespace tolvik {
namespace {

// The Jar+ list when the Jar+ window does not exist (a main window without its secondary windows).
class DetachedJarPlus : public JarPlusItems {
public:
    std::vector<std::string> Items() const override { return items_; }
    void SetItems(const std::vector<std::string>& items) override { items_ = items; }
    std::string Folder() const override { return folder_; }
    void SetFolder(const std::string& folder) override { folder_ = folder; }

private:
    std::vector<std::string> items_;
    std::string folder_;
};

} // namespace

void MainWindow::BuildJar()
{
    DetachedJarPlus detached;
    JarPlusItems& list = windows_.jarPlus ? static_cast<JarPlusItems&>(*windows_.jarPlus) : detached;
    MainWindowPackaging(*this).Commands().BuildJar(list);
}

void MainWindow::BuildJarAfterCompile()
{
    // Called from the compile terminal's end, outside any command: what fails is shown here.
    try {
        DetachedJarPlus detached;
        JarPlusItems& list = windows_.jarPlus ? static_cast<JarPlusItems&>(*windows_.jarPlus) : detached;
        MainWindowPackaging(*this).Commands().BuildJar(list, false);
    } catch (const CommandError& error) {
        ui_.ShowError(error.what());
    }
}

void MainWindow::CreateManifest()
{
    MainWindowPackaging(*this).Commands().CreateManifest();
}

void MainWindow::CreateLauncherSettings()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::Plain);
}

void MainWindow::CreateJavaFxLauncherSettings()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::JavaFx);
}

void MainWindow::CreateRuntimeLauncherSettings()
{
    MainWindowPackaging(*this).Commands().WriteLauncherSettings(LauncherSettingsKind::Runtime);
}

void MainWindow::CopyLauncher()
{
    MainWindowPackaging(*this).Commands().CopyLauncher(false);
}

void MainWindow::CopyJavaFxLauncher()
{
    MainWindowPackaging(*this).Commands().CopyLauncher(true);
}

void MainWindow::CreateRuntime(const std::string& modules, const std::string& moduleFolder)
{
    MainWindowPackaging(*this).Commands().CreateRuntime(modules, moduleFolder);
}

void MainWindow::CreateDesktopShortcut()
{
    MainWindowPackaging(*this).Commands().CreateDesktopEntry();
}

} // namespace tolvik
