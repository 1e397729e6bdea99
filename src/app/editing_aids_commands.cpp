// The main window's editing aids: completion, the class selector, the Windows-1251 conversion.
#include "app/main_window.h"
#include "editing/class_selector_choice.h"
#include "editing/completion_popup.h"
#include "editing/source_editor.h"
#include "foundation/cp1251.h"
#include "settings/config.h"
#include "settings/config_places.h"

#include <algorithm>
#include <wx/combobox.h>
#include <wx/textctrl.h>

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
    // The text in the box: an item chosen from the list, or a class name typed and confirmed with Enter or by
    // leaving the box.
    std::vector<std::string> items;
    for (unsigned i = 0; i < classSelector_->GetCount(); ++i)
        items.push_back(classSelector_->GetString(i).utf8_string());
    const std::string typed = classSelector_->GetValue().utf8_string();
    const auto choice = ClassSelectorChoice(items, typed);
    if (!choice) {
        messageLine_->SetValue(wxString::FromUTF8("«" + typed
            + "» не может быть именем класса: в нём есть «/» или управляющий символ. Выберите класс из списка."));
        return;
    }
    const std::string& name = *choice;
    if (name != typed)
        classSelector_->ChangeValue(wxString::FromUTF8(name));
    const std::string file = name.empty() ? "key_java.ini" : name + ".ini";
    if (auto words = ReadLinesIfPresent(ConfigFileToRead(state_, ClassKeyName(state_, file))))
        CompletionWords = std::move(*words);
    state_.KeywordFile = file;
}

} // namespace tolvik
