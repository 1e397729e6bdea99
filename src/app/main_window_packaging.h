// The packaging commands bound to the main window: its editor view, documents and process objects, and a message
// line setter that outlives the window safely.
#pragma once

#include "packaging/packager.h"

namespace tolvik {

class MainWindow;

class MainWindowPackaging : private PackagingView {
public:
    explicit MainWindowPackaging(MainWindow& mainWindow);
    MainWindowPackaging(const MainWindowPackaging&) = delete;
    MainWindowPackaging& operator=(const MainWindowPackaging&) = delete;

    Packager& Commands() { return packager_; }

private:
    std::function<void(const std::string&)> MessageLineSetter() override;
    std::string CompileCapture() override;
    CompileTool CompileToolNow() override;
    void CompileStarted(const std::string& started, const std::string& succeeded) override;
    std::function<void()> JarBuildAfterCompile() override;

    MainWindow& mainWindow_;
    Packager packager_;
};

} // namespace tolvik
