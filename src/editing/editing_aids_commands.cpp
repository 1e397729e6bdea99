// The main window's editing aids: completion, the class selector, the Windows-1251 conversion.
#include "app/config.h"
#include "app/main_window.h"
#include "editing/completion_popup.h"
#include "editing/cp1251.h"
#include "editing/source_editor.h"

#include <algorithm>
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

void MainWindow::Convertcp1251toutf8()
{
    const std::string converted = Cp1251ToUtf8(SynEdit1->Bytes());
    const int caretLine = SynEdit1->LineFromPosition(SynEdit1->GetCurrentPos());
    {
        CommandEdit edit(*SynEdit1);
        SynEdit1->SetTargetRange(0, SynEdit1->GetLength());
        SynEdit1->ReplaceTargetRaw(converted.data(), static_cast<int>(converted.size()));
    }
    // Every byte of a line may have grown: keep the caret on its line rather than at its old byte offset.
    SynEdit1->GotoLine(std::min(caretLine, SynEdit1->GetLineCount() - 1));
}

void MainWindow::ShowCompletion()
{
    if (!SynCompletion1)
        SynCompletion1 = std::make_shared<CompletionPopup>(*SynEdit1);
    SynCompletion1->Show(CompletionWords);
}

void MainWindow::ComboBox1Select()
{
    const std::string name = ComboBox1->GetValue().utf8_string();
    const std::string file = name.empty() ? "key_java.ini" : name + ".ini";
    if (auto words = ReadLinesIfPresent(ClassKeyPath(state_, file)))
        CompletionWords = std::move(*words);
    state_.KeywordFile = file;
}

} // namespace tolvik
