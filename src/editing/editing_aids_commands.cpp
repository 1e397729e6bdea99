// The main window's editing aids: completion, the class selector, the Windows-1251 conversion.
#include "app/config.h"
#include "app/main_window.h"

#include <wx/combobox.h>

namespace tolvik {

void MainWindow::MenuItem30Click()
{
    Convertcp1251toutf8();
}

void MainWindow::MenuItem19Click()
{
    Convertcp1251toutf8();
}

void MainWindow::Convertcp1251toutf8() { }

void MainWindow::ShowCompletion() { }

void MainWindow::ComboBox1Select()
{
    const std::string name = ComboBox1->GetValue().utf8_string();
    const std::string file = name.empty() ? "key_java.ini" : name + ".ini";
    if (auto words = ReadLinesIfPresent(ClassKeyPath(state_, file)))
        CompletionWords = std::move(*words);
    state_.KeywordFile = file;
}

} // namespace tolvik
