// Build and run commands.
#include "running/build_commands.h"

#include "editing/source_analysis.h"
#include "foundation/command_error.h"
#include "foundation/own_files.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "foundation/safe_save.h"
#include "foundation/text_lines.h"
#include "running/capture_header.h"
#include "running/command_line.h"
#include "running/freshness.h"
#include "running/javac_diagnostics.h"
#include "running/panel_run.h"
#include "running/program_kind.h"
#include "running/run_messages.h"
#include "running/scripts.h"
#include "running/shell_quote.h"
#include "running/stack_traces.h"

#include <cstdio>

namespace tolvik {

const char* const kCompileFailedLine = "Компиляция не удалась: исправьте ошибки. Нажмите Enter, чтобы закрыть окно.";

namespace {

ScriptSettings SettingsOf(const AppState& state, const std::string& captureFile = "",
    const std::string& runCaptureFile = "", const CompileTool& compileTool = {})
{
    return {state.JdkDir, state.BinSubdir, state.JavaOptions, state.ShowJavacVersion, state.ShowJavaVersion,
        state.JavacOptions, captureFile, runCaptureFile, state.CurrentFileName, compileTool};
}

} // namespace

std::string ToolPath(const AppState& state, const std::string& tool)
{
    return state.JdkDir.empty() ? tool : state.JdkDir + state.BinSubdir + tool;
}

std::string TerminalCompileScript(const AppState& state, const std::string& captureFile, const std::string& failedLine,
    const CompileTool& compileTool)
{
    const std::string javac = ToolPath(state, state.JavacName);
    const std::string source = NonOptionPath(state.CurrentFile);
    // The settings' javac options (a module path for JavaFX, -Xlint…) come before the file, as in the script.
    const std::vector<std::string> options = SplitCommandLine(state.JavacOptions);
    std::vector<std::string> arguments{"-encoding", "utf8"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(source);
    if (!state.PackageName.empty())
        arguments.insert(arguments.begin(), {"-d", "./"});
    std::string compile = CompilerCommand(compileTool, ShellWord(javac));
    for (const auto& argument : arguments)
        compile += " " + ShellWord(argument);
    std::string script;
    for (const auto& line : CompileCommandLines(compile, ShellWord(source), captureFile))
        script += line + "\n";
    // `failedLine` is the program's own text, without quotes or "$".
    return script + "[ \"$javac_status\" -eq 0 ] || { echo; echo \"" + failedLine + "\"; read p; }";
}

BuildCommands::BuildCommands(AppState& state, EditorView& editor, BuildView& view, Documents& documents,
    ProcessObjects processes, UiServices& ui)
    : state_(state)
    , editor_(editor)
    , view_(view)
    , documents_(documents)
    , processes_(processes)
    , ui_(ui)
{
}

bool HasSourceToWorkOn(bool editorHasText, Documents& documents)
{
    return editorHasText && documents.EnsureFile();
}

void EnterSourceFolder(AppState& state)
{
    const std::string folder = DirectoryPart(state.CurrentFile);
    if (!folder.empty())
        ChangeDirectory(folder);
    state.CurrentFileName = FileNamePart(state.CurrentFile);
}

void RunScriptInTerminal(ProcessObjects processes, const std::string& scriptName, const std::vector<std::string>& lines)
{
    // Executable and not world-writable (any other user could otherwise rewrite a script the pupil then runs), set
    // by the write itself: nothing to start and wait for before the terminal.
    WriteExecutableScript(scriptName, JoinLines(lines));
    const std::string folder = CurrentDirectory();
    // Real words, no shell text: every terminal runs bash with the script's path, whatever the folder is called.
    processes.scriptTerminal.SetProgram("bash", {folder + "/" + scriptName});
    processes.scriptTerminal.Execute();
}

std::string BuildCommands::PrepareScriptRun(bool save)
{
    processes_.backgroundProcess.Parameters.clear();
    processes_.scriptTerminal.CommandLine.clear();
    if (save)
        documents_.SaveEditorTo(state_.CurrentFile);
    EnterSourceFolder(state_);
    const std::string className = ClassNameFromFile(state_.CurrentFileName);
    state_.PackageName = PackageOf(editor_.SourceLines());
    state_.ClassDirOption = state_.PackageName.empty() ? "" : "-d ./";
    return QualifiedClassName(state_.PackageName, className);
}

void BuildCommands::CompileAndRun()
{
    if (!HasSource())
        return;
    const std::string qualified = PrepareScriptRun(true);
    RunScriptInTerminal(processes_, state_.CompileRunScript,
        CompileRunScript(SettingsOf(state_, captureFile_, runCaptureFile_, compileTool_), state_.CurrentFileName,
            qualified, state_.ClassDirOption));
    view_.CompileStarted(kCompileStartedMessage, kCompileRunSucceededMessage);
}

bool BuildCommands::CompileAndRunWith(
    const std::string& scriptName, const std::string& javacWords, const std::string& javaWords)
{
    if (!HasSource())
        return false;
    const std::string qualified = PrepareScriptRun(true);
    // The words go in front of the pupil's options: options typed with # or ; must not swallow them.
    ScriptSettings settings = SettingsOf(state_, captureFile_, runCaptureFile_);
    settings.javacOptions = settings.javacOptions.empty() ? javacWords : javacWords + " " + settings.javacOptions;
    settings.javaOptions = javaWords + " " + settings.javaOptions;
    RunScriptInTerminal(
        processes_, scriptName, CompileRunScript(settings, state_.CurrentFileName, qualified, state_.ClassDirOption));
    view_.CompileStarted(kCompileStartedMessage, kCompileRunSucceededMessage);
    return true;
}

void BuildCommands::RunClass()
{
    if (!HasSource())
        return;
    // Works out the names as the compile does. Nothing is saved: the text must be the one the class was made from.
    const std::string qualified = PrepareScriptRun(false);
    const std::vector<std::string> script = FileRunScript(SettingsOf(state_, "", runCaptureFile_), qualified);
    if (!HasCurrentClass())
        return;
    RunScriptInTerminal(processes_, state_.FileRunScript, script);
    editor_.SetMessageLine(ClassRunMessage(qualified));
}

void BuildCommands::RunJar()
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    const std::string jarName = ClassNameFromFile(state_.CurrentFileName) + ".jar";
    const std::string jarPath = DirectoryPart(state_.CurrentFile) + state_.PathDelim + jarName;
    // A missing JAR would fail without a word (nothing shows java's error); an old one would run an old program.
    if (editor_.IsModified() || !IsBuiltFromCurrentSource(jarPath, state_.CurrentFile)) {
        ui_.ShowMessage(kBuildJarFirstMessage);
        return;
    }
    // A console program's output, questions and errors need a terminal; a window program shows its own windows.
    const bool console = ProgramKindOf(editor_.Text()) == ProgramKind::Console;
    const std::string java = ToolPath(state_, console ? "java" : state_.JavaGuiName);
    // Said here, in the pupil's words: in the terminal the shell's "command not found" would be all there is.
    if (FindExecutable(java, EnvironmentValue("PATH")).empty())
        throw CommandError(MissingProgramMessage(java));
    if (console) {
        processes_.scriptTerminal.SetProgram("bash", {"-c", JoinLines(JarRunScript(SettingsOf(state_), jarPath))});
        processes_.scriptTerminal.Execute();
    } else {
        // The settings' java options, as the other runs get them: a JavaFX program needs its module path.
        std::vector<std::string> arguments = SplitCommandLine(state_.JavaOptions);
        arguments.insert(arguments.end(), {"-jar", NonOptionPath(jarPath)});
        processes_.backgroundProcess.SetProgram(java, arguments);
        processes_.backgroundProcess.Execute();
    }
    editor_.SetMessageLine(JarRunMessage(jarName, console));
}

void BuildCommands::RunApplet()
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    // One word, whatever blanks the name holds: a command line would be split at them.
    const std::string tool = ToolPath(state_, "appletviewer");
    const std::string file = NonOptionPath(state_.CurrentFileName);
    processes_.backgroundProcess.SetProgram(tool, {file});
    processes_.backgroundProcess.Execute();
    editor_.SetMessageLine(AppletRunMessage(state_.CurrentFileName));
}

void BuildCommands::StartJShell()
{
    std::string tool
        = state_.JdkDir.empty() ? state_.JshellName : state_.JdkDir + state_.BinSubdir + "./" + state_.JshellName;
    // Wrapped in quotes when it holds blanks, so that the command line keeps it one word.
    if (tool.find_first_of(" \t") != std::string::npos)
        tool = "\"" + tool + "\"";
    processes_.scriptTerminal.SetCommandLine(tool);
    processes_.scriptTerminal.Execute();
    editor_.SetMessageLine(kJShellStartedMessage);
}

void BuildCommands::ListModules()
{
    if (!HasSource())
        return;
    processes_.backgroundProcess.Parameters.clear();
    processes_.scriptTerminal.CommandLine.clear();
    EnterSourceFolder(state_);
    const std::string className = ClassNameFromFile(state_.CurrentFileName);
    const std::string classFile = ClassFilePath(PackageOf(editor_.SourceLines()), className);
    RunScriptInTerminal(processes_, "0_jdeps.sh", JdepsScript(SettingsOf(state_), classFile));
    editor_.SetMessageLine(JdepsRunMessage(classFile));
}

void BuildCommands::PanelCompile()
{
    if (!HasSource())
        return;
    documents_.SaveEditorTo(state_.CurrentFile);
    EnterSourceFolder(state_);
    state_.PackageName = PackageOf(editor_.SourceLines());
    processes_.panelTerminal.SetProgram(
        "bash", {"-c", TerminalCompileScript(state_, captureFile_, kCompileFailedLine, compileTool_)});
    StartInPanel([this] { view_.SetPanelBusy(false); });
    view_.CompileStarted(kCompileStartedMessage, kPanelCompileSucceededMessage);
}

bool BuildCommands::HasCurrentClass()
{
    // The caller has entered the source folder and worked out the package already.
    const std::string classFile = DirectoryPart(state_.CurrentFile) + state_.PathDelim
        + ClassFilePath(state_.PackageName, ClassNameFromFile(state_.CurrentFileName));
    // Running the last good class as if it were the program would show an old result.
    if (!editor_.IsModified() && IsBuiltFromCurrentSource(classFile, state_.CurrentFile))
        return true;
    ui_.ShowMessage(kCompileFirstMessage);
    return false;
}

void BuildCommands::StartInPanel(std::function<void()> whenEnded)
{
    view_.SetPanelBusy(true);
    std::weak_ptr<bool> alive = alive_;
    try {
        processes_.panelTerminal.Execute([alive, whenEnded](int) {
            if (!alive.expired())
                whenEnded();
        });
    } catch (...) {
        view_.SetPanelBusy(false);
        throw;
    }
}

void BuildCommands::PanelRun(const std::string& panelFolder, const std::string& inputFile)
{
    if (!HasSource())
        return;
    EnterSourceFolder(state_);
    const std::string className = ClassNameFromFile(state_.CurrentFileName);
    state_.PackageName = PackageOf(editor_.SourceLines());
    const std::string qualified = QualifiedClassName(state_.PackageName, className);
    RefuseUnusableClassName(qualified);
    if (!HasCurrentClass())
        return;
    const std::string folder = NonOptionPath(DirectoryPart(state_.CurrentFile));
    const std::string java = ToolPath(state_, state_.JavaName);
    PanelRunWords words;
    words.runCommand = ShellWord(java);
    for (const auto& argument : {std::string("-cp"), folder, qualified})
        words.runCommand += " " + ShellWord(argument);
    // The program's standard error is copied for the editor to mark an uncaught exception's line, as the script
    // runs do; what it prints, for the "output" tab.
    words.sourceWord = ShellWord(NonOptionPath(state_.CurrentFileName));
    words.errorCaptureFile = runCaptureFile_;
    words.printedCaptureFile = printedCaptureFile_;
    words.inputFile = inputFile;
    processes_.panelTerminal.SetProgram("bash", {"-c", PanelRunScript(words)});
    // The capture of an earlier run must not pass for this one's.
    if (!printedCaptureFile_.empty())
        std::remove(printedCaptureFile_.c_str());
    const int number = ++panelRuns_;
    awaitedRun_ = AwaitedPanelRun{number, panelFolder, StampOf(panelFolder + "output.txt")};
    try {
        StartInPanel([this, number] {
            // The terminal has closed; its program ended before, even when its printed output was not seen.
            if (!awaitedRun_ || awaitedRun_->number != number)
                return;
            PickUpPrintedOutput();
            if (awaitedRun_ && awaitedRun_->number == number)
                EndPanelRun(nullptr);
        });
    } catch (...) {
        awaitedRun_.reset();
        throw;
    }
    editor_.SetMessageLine(ClassRunMessage(qualified));
}

void BuildCommands::PickUpPrintedOutput()
{
    if (!awaitedRun_ || printedCaptureFile_.empty())
        return;
    // The run script writes at most its header and PrintedCaptureBytes(): anything larger is not its capture.
    const OwnFileRead read = ReadOwnFile(printedCaptureFile_, kLongestCaptureHeader + PrintedCaptureBytes());
    PrintedCapture capture;
    if (read.outcome != OwnFileRead::Outcome::Read || !ParsePrintedCapture(read.bytes, capture))
        return;
    EndPanelRun(&capture.printed);
}

void BuildCommands::EndPanelRun(const std::string* printed)
{
    const AwaitedPanelRun run = *awaitedRun_;
    awaitedRun_.reset();
    view_.SetPanelBusy(false);
    // A program that wrote output.txt shows that file, as the tab always has; one that only printed shows that.
    const bool wroteOutputFile = StampOf(run.panelFolder + "output.txt") != run.outputStamp;
    if (printed && !wroteOutputFile)
        view_.PanelRunEnded(run.panelFolder, *printed);
    else
        view_.PanelRunEnded(run.panelFolder, std::nullopt);
}

} // namespace tolvik
