// The build and run commands: compile and run by script, run the class, run the JAR or an applet, JShell, jdeps,
// and the input/output panel's direct compile and run. Each works on the application state and the editor as
// the main window hands them over, and starts its programs through the process objects.
#pragma once

#include "editing/documents.h"
#include "editing/editor_view.h"
#include "foundation/file_queries.h"
#include "foundation/ui_services.h"
#include "running/compile_tool.h"
#include "running/process_object.h"
#include "settings/app_state.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvik {

// What the build commands need of the main window besides the editor view: the input/output panel.
class BuildView {
public:
    virtual ~BuildView() = default;
    // The input/output panel's buttons are off while its compile or run is going on.
    virtual void SetPanelBusy(bool busy) = 0;
    // The panel's run of a program started in the tabs' folder `folder` has ended. `printed` is what the program
    // wrote to standard output, for the "output" tab; nothing when it wrote output.txt during the run, or when its
    // output could not be copied: the tab then shows output.txt.
    virtual void PanelRunEnded(const std::string& folder, const std::optional<std::string>& printed) = 0;
    // A compile has started in a terminal: the message line says `started`, then `succeeded` once javac has
    // compiled the current file without errors, or the first error.
    virtual void CompileStarted(const std::string& started, const std::string& succeeded) = 0;
};

struct ProcessObjects {
    ProcessObject& panelTerminal; // terminal, output discarded; the panel's compile and run
    ProcessObject& scriptTerminal; // terminal, output inherited; scripts, console programs' JARs and JShell
    ProcessObject& jarTerminal; // terminal, output discarded; the JAR build
    ProcessObject&
        backgroundProcess; // no terminal, output discarded; chmod, window programs' JARs, applets, the browser
};

// Shown in the panel's compile terminal when javac failed.
extern const char* const kCompileFailedLine;

// A JDK tool's path: JdkDir + BinSubdir + tool, or the bare tool name (found on the PATH) without a JdkDir.
std::string ToolPath(const AppState& state, const std::string& tool);

// The guard of the commands that work on the saved source: false, silently, for an empty editor text. A text
// without a file is first saved under a name the pupil chooses (Save as); false when that was cancelled.
bool HasSourceToWorkOn(bool editorHasText, Documents& documents);

// Makes the source file's folder the current directory and sets CurrentFileName.
void EnterSourceFolder(AppState& state);

// Writes `lines` as the script `scriptName` in the current directory, executable (mode 0755), and runs it with bash
// in a new terminal window.
void RunScriptInTerminal(
    ProcessObjects processes, const std::string& scriptName, const std::vector<std::string>& lines);

// The bash text of a compile in a terminal of its own (the input/output panel's, the JAR build's): javac on the
// current file with the settings' javac options, its error stream copied to `captureFile` (empty: not copied);
// when javac failed, `failedLine` and a wait for Enter, so that the errors can be read; on success the window
// closes with javac. Needs CurrentFile and PackageName set, and the source folder current. `compileTool` chooses
// the cold javac or the warm service's client; the terminal shows the same lines either way.
std::string TerminalCompileScript(const AppState& state, const std::string& captureFile, const std::string& failedLine,
    const CompileTool& compileTool = {});

class BuildCommands {
public:
    BuildCommands(AppState& state, EditorView& editor, BuildView& view, Documents& documents, ProcessObjects processes,
        UiServices& ui);
    BuildCommands(const BuildCommands&) = delete;
    BuildCommands& operator=(const BuildCommands&) = delete;

    void CompileAndRun(); // 0_compile_run.sh in a terminal
    // The compile and run of CompileAndRun written as `scriptName`, with `javacWords` in front of the settings' javac
    // options and `javaWords` in front of their java options (the debugger's -g and its agent). False when there was
    // nothing to run (an empty text, Save as cancelled).
    bool CompileAndRunWith(const std::string& scriptName, const std::string& javacWords, const std::string& javaWords);
    void RunClass(); // 0_file_run.sh in a terminal
    // A console program's JAR in a terminal that waits for Enter at the end, a window program's on its own.
    void RunJar();
    void RunApplet();
    void StartJShell();
    void ListModules(); // 0_jdeps.sh in a terminal
    // Both go on in a terminal while the editor stays usable. The panel is busy until the compile's terminal has
    // closed, and until the run's program has ended (its terminal stays open until Enter).
    void PanelCompile();
    // The run of the tabs' folder `panelFolder` (ending with "/"): the program reads `inputFile` on standard input
    // (empty: the keyboard); its printed output comes back to PanelRunEnded unless it wrote output.txt there.
    void PanelRun(const std::string& panelFolder, const std::string& inputFile);
    // The file the panel's runs copy the program's standard output into (empty: none).
    void SetPrintedCapture(const std::string& captureFile) { printedCaptureFile_ = captureFile; }
    // The printed capture has appeared complete: the run waiting for it has ended.
    void PickUpPrintedOutput();
    // The file the compiles copy javac's error stream into, for the editor to show the errors (empty: none).
    void SetCompileCapture(const std::string& captureFile) { captureFile_ = captureFile; }
    // The file the runs copy the program's standard error into, for the editor to mark an uncaught exception's
    // line (empty: none).
    void SetRunCapture(const std::string& captureFile) { runCaptureFile_ = captureFile; }
    // What the compiles start from now on: the warm service's client, or the cold javac (an empty tool).
    void SetCompileTool(const CompileTool& tool) { compileTool_ = tool; }

private:
    bool HasSource() { return HasSourceToWorkOn(editor_.HasText(), documents_); }
    // The common steps of the script commands: save, enter the folder, work out package, class-folder option and
    // qualified class name (given back).
    std::string PrepareScriptRun(bool save);
    // True when the class file was compiled from the saved, unchanged text; else tells the pupil to compile.
    // Needs CurrentFileName and PackageName set for the current file.
    bool HasCurrentClass();
    // Starts the panel terminal's command without waiting; `whenEnded` runs when the terminal has closed.
    void StartInPanel(std::function<void()> whenEnded);
    // The awaited panel run has ended; `printed` is its printed output when it was copied.
    void EndPanelRun(const std::string* printed);

    AppState& state_;
    EditorView& editor_;
    BuildView& view_;
    Documents& documents_;
    ProcessObjects processes_;
    UiServices& ui_;
    std::string captureFile_;
    std::string runCaptureFile_;
    std::string printedCaptureFile_;
    CompileTool compileTool_;
    // The panel's run whose end is awaited: the program has not ended yet, or its end has not been seen.
    struct AwaitedPanelRun {
        int number;
        std::string panelFolder;
        FileStamp outputStamp; // output.txt there when the run started
    };
    std::optional<AwaitedPanelRun> awaitedRun_;
    int panelRuns_ = 0;
    // Lets a program that ends after the window has gone find nothing to report to.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvik
