// The debugging commands of the main window and what the debugging run asks of it (DebugHost).
#include "app/main_window.h"
#include "debugging/debug_pane.h"
#include "debugging/debug_session.h"
#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/file_queries.h"
#include "foundation/paths.h"
#include "running/stack_traces.h"
#include "settings/config_places.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace tolvik {

namespace {

// The script the debugging run writes beside the source, as compile and run writes its own.
constexpr char kDebugScriptName[] = "0_debug_run.sh";

} // namespace

// Each debugging command below only forwards to debugger_, passing the step kind where there is
// one; the main window adds no checks of its own.
void MainWindow::StartDebugging()
{
    debugger_->Start();
}
void MainWindow::ToggleBreakpoint()
{
    debugger_->ToggleBreakpoint();
}
void MainWindow::StepOver()
{
    debugger_->Step(StepKind::Over);
}
void MainWindow::StepInto()
{
    debugger_->Step(StepKind::Into);
}
void MainWindow::StepOut()
{
    debugger_->Step(StepKind::Out);
}
void MainWindow::ContinueDebugging()
{
    debugger_->Continue();
}
void MainWindow::StopDebugging()
{
    debugger_->Stop();
}

// Compiles and runs through build_ with the debugger's arguments, under kDebugScriptName, so the
// debugging script sits beside the source apart from the compile-and-run script. The result is
// build_'s answer, passed on unchanged.
bool MainWindow::StartProgramUnderDebugger(const std::string& javacWords, const std::string& javaWords)
{
    return build_.CompileAndRunWith(kDebugScriptName, javacWords, javaWords);
}

std::string MainWindow::JavaPath()
{
    return ToolPath(state_, state_.JavaName);
}

std::string MainWindow::HelperJarPath()
{
    // Plain concatenation, so AppDir must already end with "/" for this path to be right.
    return state_.AppDir + "helpers/debugger.jar";
}

std::string MainWindow::SourceFileName()
{
    return state_.CurrentFileName;
}

void MainWindow::ShowError(const std::string& text)
{
    ui_.ShowError(text);
}

std::string MainWindow::ExplainException(const std::string& className, const std::string& message, int line)
{
    // Stays empty when the table file cannot be read or parsed; the file is read again on every
    // call.
    ErrorExplanations table;
    // Only a CommandError from reading or parsing is caught; any other exception leaves this
    // method.
    try {
        table = ErrorExplanations::Parse(ReadFileBytes(ConfigFileToRead(state_, kRunTimeErrorTableName)));
    } catch (const CommandError&) {
        // No table: the general explanation naming the exception.
    }
    return RunTimeErrorLine(UncaughtException{className, message, line}, table);
}

DebugPane& MainWindow::ShowDebugPane()
{
    // The pane is created on the first call only and kept afterwards, since HideDebugPane hides it
    // without destroying it. Proportion 0 gives it no share of the sizer's spare space.
    if (!debugPane_) {
        debugPane_ = new DebugPane(editorPanel_);
        editorPanel_->GetSizer()->Add(debugPane_, 0, wxEXPAND);
    }
    // The window and its sizer item can each be hidden, so both are checked, and Layout runs only
    // when the pane actually has to appear.
    if (!debugPane_->IsShown() || !editorPanel_->GetSizer()->IsShown(debugPane_)) {
        editorPanel_->GetSizer()->Show(debugPane_, true);
        editorPanel_->Layout();
    }
    return *debugPane_;
}

void MainWindow::HideDebugPane()
{
    // Does nothing before the first ShowDebugPane or when the pane is already hidden. Layout gives
    // the freed space back to the editor panel's other items.
    if (debugPane_ && debugPane_->IsShown()) {
        editorPanel_->GetSizer()->Show(debugPane_, false);
        editorPanel_->Layout();
    }
}

} // namespace tolvik
