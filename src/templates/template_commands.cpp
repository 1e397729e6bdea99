// The main window's template commands: new-file templates, snippets and the console class.
#include "app/main_window.h"
#include "editing/source_editor.h"
#include "templates/console_class.h"
#include "templates/file_templates.h"
#include "templates/line_insertion.h"
#include "templates/snippets.h"

#include <wx/menu.h>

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

void UseFileTemplate(SourceEditor& editor, NewFileTemplate id)
{
    const FileTemplate& entry = FindFileTemplate(id);
    if (entry.use == TemplateUse::ReplaceText)
        ReplaceText(editor, entry.lines);
    else
        InsertLines(editor, InsertionPoint::BelowCaretLine, entry.lines);
}

void InsertSnippet(SourceEditor& editor, const char* menuItem)
{
    const Snippet& snippet = FindSnippet(menuItem);
    InsertLines(editor, snippet.point, snippet.lines);
}

} // namespace

void MainWindow::MenuItem84Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::Sum);
}

void MainWindow::MenuItem10Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::Console);
}

void MainWindow::MenuItem11Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::Window);
}

void MainWindow::MenuItem45Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::JavaFx);
}

void MainWindow::MenuItem46Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::InputOutput);
    // The panel's texts are not reloaded: only the panel is shown and the item ticked.
    ShowInputOutputPanel(true);
    MenuItemNamed("MenuItem44")->Check(true);
}

void MainWindow::MenuItem47Click()
{
    UseFileTemplate(*SynEdit1, NewFileTemplate::Applet);
}

void MainWindow::MenuItem104Click()
{
    if (SynEdit1->GetLength() == 0)
        return;
    if (State().CurrentFile.empty()) {
        Ui().ShowMessage("Сначала сохраните программу: класс Консоль копируется в папку, где лежит её файл.");
        return;
    }
    AddConsoleClass(State().AppDir, State().CurrentFile);
}

void MainWindow::MenuItem99Click()
{
    InsertSnippet(*SynEdit1, "MenuItem99");
}

void MainWindow::MenuItem80Click()
{
    InsertSnippet(*SynEdit1, "MenuItem80");
}

void MainWindow::MenuItem95Click()
{
    InsertSnippet(*SynEdit1, "MenuItem95");
}

void MainWindow::MenuItem82Click()
{
    InsertSnippet(*SynEdit1, "MenuItem82");
}

void MainWindow::MenuItem79Click()
{
    InsertSnippet(*SynEdit1, "MenuItem79");
}

void MainWindow::MenuItem81Click()
{
    InsertSnippet(*SynEdit1, "MenuItem81");
}

void MainWindow::MenuItem83Click()
{
    InsertSnippet(*SynEdit1, "MenuItem83");
}

void MainWindow::MenuItem85Click()
{
    InsertSnippet(*SynEdit1, "MenuItem85");
}

void MainWindow::MenuItem86Click()
{
    InsertSnippet(*SynEdit1, "MenuItem86");
}

void MainWindow::MenuItem87Click()
{
    InsertSnippet(*SynEdit1, "MenuItem87");
}

void MainWindow::MenuItem88Click()
{
    InsertSnippet(*SynEdit1, "MenuItem88");
}

void MainWindow::MenuItem89Click()
{
    InsertSnippet(*SynEdit1, "MenuItem89");
}

void MainWindow::MenuItem90Click()
{
    InsertSnippet(*SynEdit1, "MenuItem90");
}

void MainWindow::MenuItem91Click()
{
    InsertSnippet(*SynEdit1, "MenuItem91");
}

void MainWindow::MenuItem92Click()
{
    InsertSnippet(*SynEdit1, "MenuItem92");
}

void MainWindow::MenuItem93Click()
{
    InsertSnippet(*SynEdit1, "MenuItem93");
}

void MainWindow::MenuItem94Click()
{
    InsertSnippet(*SynEdit1, "MenuItem94");
}

void MainWindow::MenuItem96Click()
{
    InsertSnippet(*SynEdit1, "MenuItem96");
}

void MainWindow::MenuItem97Click()
{
    InsertSnippet(*SynEdit1, "MenuItem97");
}

} // namespace tolvik
