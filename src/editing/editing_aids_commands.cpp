// The main window's editing aids: completion, the class selector, the Windows-1251 conversion.
#include "app/config.h"
#include "app/main_window.h"
#include "editing/completion_popup.h"
#include "editing/cp1251.h"
#include "editing/source_editor.h"

#include <algorithm>
#include <wx/combobox.h>

namespace tolvik {

void MainWindow::ConvertCp1251ToUtf8()
{
    const std::string converted = Cp1251ToUtf8(editor_->Bytes());
    const int caretLine = editor_->LineFromPosition(editor_->GetCurrentPos());
    {
        CommandEdit edit(*editor_);
        editor_->SetTargetRange(0, editor_->GetLength());
        editor_->ReplaceTargetRaw(converted.data(), static_cast<int>(converted.size()));
    }
    // Every byte of a line may have grown: keep the caret on its line rather than at its old byte offset.
    editor_->GotoLine(std::min(caretLine, editor_->GetLineCount() - 1));
}

void MainWindow::ShowCompletion()
{
    if (!completion_)
        completion_ = std::make_shared<CompletionPopup>(*editor_);
    completion_->Show(CompletionWords);
}

void MainWindow::UseSelectedClassWords()
{
    const std::string name = classSelector_->GetValue().utf8_string();
    const std::string file = name.empty() ? "key_java.ini" : name + ".ini";
    if (auto words = ReadLinesIfPresent(ClassKeyPath(state_, file)))
        CompletionWords = std::move(*words);
    state_.KeywordFile = file;
}

} // namespace tolvik
