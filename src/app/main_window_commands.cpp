// The main window's commands. Document, editing, view and window commands are complete here; the build, run,
// packaging, template and tool commands are bound to their controls and filled in by their own modules.
#include "app/input_output_panel.h"
#include "app/main_window.h"
#include "editing/source_editor.h"
#include "packaging/jar_plus_window.h"
#include "packaging/runtime_window.h"
#include "running/compile_errors_view.h"
#include "running/stop_lines.h"
#include "settings/config.h"
#include "templates/project_templates_window.h"
#include "tools/about_window.h"
#include "tools/author_window.h"
#include "tools/keyword_editor_window.h"
#include "tools/settings_window.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace tolvik {

void MainWindow::NewDocument()
{
    documents_.New();
}
void MainWindow::OpenDocument()
{
    documents_.Open();
}
void MainWindow::SaveDocument()
{
    documents_.Save();
}
void MainWindow::SaveDocumentAs()
{
    documents_.SaveAs();
}
void MainWindow::CloseProgram()
{
    Close();
}

void MainWindow::GoToNextError()
{
    compileErrors_->GoToNextError();
}
void MainWindow::GoToPreviousError()
{
    compileErrors_->GoToPreviousError();
}

void MainWindow::CutSelection()
{
    editor_->Cut();
}
void MainWindow::CopySelection()
{
    editor_->Copy();
}
void MainWindow::PasteText()
{
    // Pasted in normal mode even while column selection is on.
    if (editor_->GetSelectionMode() != wxSTC_SEL_STREAM)
        editor_->SetSelectionMode(wxSTC_SEL_STREAM);
    editor_->Paste();
}
void MainWindow::DeleteSelection()
{
    if (!editor_->GetSelectionEmpty())
        editor_->Clear();
}
void MainWindow::SelectAllText()
{
    editor_->SelectAll();
}
void MainWindow::UndoEdit()
{
    editor_->Undo();
}
void MainWindow::RedoEdit()
{
    editor_->Redo();
}
void MainWindow::EnlargeFont()
{
    editor_->ChangeFontSize(+1);
}
void MainWindow::ShrinkFont()
{
    editor_->ChangeFontSize(-1);
}

void MainWindow::ToggleMessageLine()
{
    // wx has already toggled the check mark when the item was clicked.
    ShowMessageLine(MenuItemNamed(kMessageLineItem)->IsChecked());
}

void MainWindow::ToggleInputOutputPanel()
{
    ShowInputOutputPanel(MenuItemNamed(kInputOutputItem)->IsChecked());
    // Text typed into the tabs and not saved yet survives hiding and showing the panel.
    if (!InputOutput().HasEdits())
        ReloadInputOutputFiles();
}

void MainWindow::OpenSettings()
{
    OpenModally(windows_.settings);
}
void MainWindow::OpenJarPlus()
{
    OpenModally(windows_.jarPlus);
}
void MainWindow::OpenKeywordEditor()
{
    OpenModally(windows_.keywordEditor);
}
void MainWindow::OpenProjectTemplates()
{
    OpenModally(windows_.projectTemplates);
}
void MainWindow::OpenRuntimeWindow()
{
    OpenModally(windows_.runtime);
}
void MainWindow::OpenAbout()
{
    OpenModally(windows_.about);
}
void MainWindow::OpenAuthor()
{
    OpenModally(windows_.author);
}

void MainWindow::CompileAndRunByScript()
{
    build_.CompileAndRun();
}
void MainWindow::RunClassByScript()
{
    build_.RunClass();
}
void MainWindow::RunJar()
{
    build_.RunJar();
}
void MainWindow::RunApplet()
{
    build_.RunApplet();
}
void MainWindow::StartJShell()
{
    build_.StartJShell();
}
void MainWindow::ListRequiredModules()
{
    build_.ListModules();
}
void MainWindow::InsertStopOnCloseLines()
{
    CommandEdit edit(*editor_);
    InsertStopLines(editor_->Lines());
}
void MainWindow::PanelCompile()
{
    build_.PanelCompile();
}
void MainWindow::PanelRun()
{
    // The program reads what the pupil typed into the "input" tab, saved or not.
    if (!editor_->IsEmpty() && !state_.CurrentFile.empty())
        InputOutput().SaveEditedInput(state_.WorkDir);
    build_.PanelRun();
}
void MainWindow::SaveInputOutputFiles()
{
    InputOutput().Save(state_.WorkDir);
}
void MainWindow::ReloadInputOutputFiles()
{
    InputOutput().Reload(state_.WorkDir);
}

} // namespace tolvik
