// What the check on tests needs of the main window besides the workbench: the saved program, the marks in the
// editor and the input/output panel's texts.
#pragma once

#include "running/compile_tool.h"
#include "running/javac_diagnostics.h"

#include <optional>
#include <string>

namespace tolvik {

// The saved program a check works on.
struct ProgramToCheck {
    std::string sourcePath;
    std::string packageName;
};

// What the check needs of the main window besides the workbench.
class TestCheckHost {
public:
    virtual ~TestCheckHost() = default;
    // Saves the program (a text without a file goes through Save as first); nothing when there is no text or the
    // pupil cancelled.
    virtual std::optional<ProgramToCheck> SaveProgramForCheck() = 0;
    // javac's errors of the check's compile, marked and explained as after a compile by script.
    virtual void ShowCompileErrors(const CompileCapture& capture) = 0;
    // A run-time error of `sourcePath` at `line` (1-based; 0: not in the pupil's file) with its explanation.
    virtual void ShowRunTimeError(const std::string& sourcePath, int line, const std::string& explanation) = 0;
    // The input/output panel's "input" and "output" tabs.
    virtual std::string PanelInputText() = 0;
    virtual std::string PanelOutputText() = 0;
    // What the check's compile starts: the warm service's client when it is ready, else the cold javac.
    virtual CompileTool CompileToolNow() { return {}; }
};

} // namespace tolvik
