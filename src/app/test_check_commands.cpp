// The check on tests, wired to the main window: the command, and what the check window asks of the window (the
// saved program, the marks, the input/output panel's texts).
#include "app/input_output_panel.h"
#include "app/main_window.h"
#include "editing/source_analysis.h"
#include "editing/source_editor.h"
#include "running/compile_errors_view.h"
#include "running/test_check_window.h"

#include <wx/textctrl.h>

namespace tolvik {

void MainWindow::CheckOnTests()
{
    windows_.testCheck->StartCheck();
}

std::optional<ProgramToCheck> MainWindow::SaveProgramForCheck()
{
    if (!HasSourceToWorkOn(HasText(), documents_))
        return std::nullopt;
    documents_.SaveEditorTo(state_.CurrentFile);
    EnterSourceFolder(state_);
    state_.PackageName = PackageOf(editor_->Lines());
    return ProgramToCheck{state_.CurrentFile, state_.PackageName};
}

void MainWindow::ShowCompileErrors(const CompileCapture& capture)
{
    compileErrors_->ShowCompile(capture);
}

void MainWindow::ShowRunTimeError(const std::string& sourcePath, int line, const std::string& explanation)
{
    compileErrors_->ShowRunTimeError(sourcePath, line, explanation);
}

std::string MainWindow::PanelInputText()
{
    return InputOutput().InputText().GetValue().utf8_string();
}

std::string MainWindow::PanelOutputText()
{
    return InputOutput().OutputText().GetValue().utf8_string();
}

} // namespace tolvik
