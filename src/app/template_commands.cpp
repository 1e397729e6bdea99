// The main window's template commands: new-file templates, snippets and the console class.
#include "app/main_window.h"
#include "editing/source_editor.h"
#include "templates/console_class.h"
#include "templates/file_templates.h"
#include "templates/line_insertion.h"
#include "templates/snippet_insertion.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

namespace tolvik {
namespace {

// Puts the template in place of the editor's whole text as one undo step, so that a template chosen by
// mistake can be taken back.
void ReplaceText(SourceEditor& editor, const std::vector<std::string>& lines)
{
    CommandEdit edit(editor);
    LineBuffer& text = editor.Lines();
    // The new lines go in above the old text, which is then deleted in one piece from the empty place after
    // them: no template line counts as typed on, so none loses its trailing blanks.
    for (size_t i = 0; i < lines.size(); ++i)
        text.InsertLine(static_cast<int>(i), lines[i]);
    const int oldTextStart = editor.PositionFromLine(static_cast<int>(lines.size()));
    editor.DeleteRange(oldTextStart, editor.GetLength() - oldTextStart);
    editor.GotoPos(0);
}

void InsertLines(SourceEditor& editor, InsertionPoint point, const std::vector<std::string>& lines)
{
    CommandEdit edit(editor);
    InsertFragment(editor.Lines(), point, lines);
}

} // namespace

void MainWindow::ApplyTemplate(NewFileTemplate id)
{
    const FileTemplate& entry = FindFileTemplate(id);
    if (entry.use == TemplateUse::ReplaceText) {
        if (!StartProgramFrom(entry.lines))
            return;
    } else {
        InsertLines(*editor_, InsertionPoint::BelowCaretLine, entry.lines);
    }
    if (id == NewFileTemplate::InputOutput) {
        // The panel's texts are not reloaded: only the panel is shown and the item ticked.
        ShowInputOutputPanel(true);
        MenuItemNamed(kInputOutputItem)->Check(true);
    }
}

bool MainWindow::StartProgramFrom(const std::vector<std::string>& lines)
{
    // A new program: the open one is asked about first and never overwritten by the new text.
    if (!documents_.ConfirmDiscard())
        return false;
    ReplaceText(*editor_, lines);
    documents_.StartUntitled();
    return true;
}

void MainWindow::InsertSnippet(SnippetId id)
{
    tolvik::InsertSnippet(*editor_, FindSnippet(id));
}

void MainWindow::AddConsoleClassToProject()
{
    if (editor_->GetLength() == 0)
        return;
    if (State().CurrentFile.empty()) {
        Ui().ShowMessage("Сначала сохраните программу: класс Консоль копируется в папку, где лежит её файл.");
        return;
    }
    const std::string target = ConsoleClassTarget(State().CurrentFile);
    const ConsoleClassResult result = AddConsoleClass(State().AppDir, State().CurrentFile,
        [&] { return Ui().Confirm(ReplaceOwnConsoleClassQuestion(target), SafeAnswer::No); });
    MessageLine().SetValue(wxString::FromUTF8(ConsoleClassMessage(result, target)));
}

} // namespace tolvik
