// The packaging commands bound to the main window: its editor, message line, documents and process objects.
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
    std::string Text() const override;
    bool HasText() const override;
    LineBuffer& SourceLines() override;
    bool IsModified() const override;
    void SetMessageLine(const std::string& text) override;
    std::function<void(const std::string&)> MessageLineSetter() override;

    MainWindow& mainWindow_;
    Packager packager_;
};

} // namespace tolvik
