// The main window's commands. Document, editing, view and window commands are complete here; the build, run,
// packaging, template and tool commands are bound to their controls and filled in by their own modules.
#include "app/input_output_panel.h"
#include "app/main_window.h"
#include "cause_finding/cause_watch.h"
#include "editing/source_editor.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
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
namespace {

// Said when the tabs still hold text typed for the files of `folder`, which is not the program's folder.
std::string PanelOfAnotherFolderMessage(const std::string& folder)
{
    return "На вкладках панели input/output остался текст, набранный для папки «" + folder
        + "». Сохраните его кнопкой панели (он запишется в ту папку) или перезагрузите вкладки, чтобы увидеть файлы "
          "папки программы.";
}

} // namespace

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

void MainWindow::ShowCauseFix()
{
    if (!causeWatch_->ShowFix())
        wxBell();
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
    if (!HasSourceToWorkOn(HasText(), documents_))
        return;
    InputOutputPanel& panel = InputOutput();
    // The run reads the tabs of the program's folder: text typed there for another folder is not its input.
    if (panel.Folder() != state_.WorkDir) {
        if (panel.HasEdits()) {
            SetMessageLine(PanelOfAnotherFolderMessage(panel.Folder()));
            return;
        }
        panel.Reload(state_.WorkDir);
    }
    // The program reads what the pupil typed into the "input" tab, saved or not; typed output is kept before the
    // program writes its own.
    panel.SaveEdits();
    // A program that reads the keyboard gets the "input" tab there as well; an empty tab leaves the keyboard to the
    // pupil.
    const std::string input = state_.WorkDir + "input.txt";
    const FileStamp inputStamp = StampOf(input);
    build_.PanelRun(state_.WorkDir, inputStamp.exists && inputStamp.size > 0 ? input : "");
}
void MainWindow::SaveInputOutputFiles()
{
    InputOutputPanel& panel = InputOutput();
    // Text typed for another folder's files goes there, never into the files of the folder in use.
    const bool typedForAnother = panel.HasEdits() && !panel.Folder().empty();
    panel.Save(typedForAnother ? panel.Folder() : state_.WorkDir);
}
void MainWindow::ReloadInputOutputFiles()
{
    InputOutput().Reload(state_.WorkDir);
}
bool MainWindow::KeepPanelEdits()
{
    InputOutputPanel& panel = InputOutput();
    const std::vector<std::string> files = panel.EditedFiles();
    std::string names;
    for (const auto& name : files)
        names += (names.empty() ? "«" : " и «") + name + "»";
    const std::string question = "На вкладках панели input/output набран текст, который не сохранён. Он относится к "
                                 "папке «"
        + panel.Folder() + "». Сохранить его там в " + names + "?\n\nДа — сохранить в ту папку, Нет — не сохранять. "
        + "Затем вкладки покажут файлы папки «" + state_.WorkDir + "».";
    // Нет throws the typed text away: Enter keeps it.
    if (!Ui().Confirm(question, SafeAnswer::Yes))
        return true;
    try {
        panel.SaveEdits();
    } catch (const CommandError& error) {
        SetMessageLine(std::string(error.what()) + " " + PanelOfAnotherFolderMessage(panel.Folder()));
        return false;
    }
    return true;
}

} // namespace tolvik
