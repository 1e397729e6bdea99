// What a debugging run needs of the main window and of the editor: narrow interfaces the main window implements
// (src/app), so that the debugger sees neither the window nor the editor control.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolvik {

class DebugPane;

// The breakpoints' red dots and the current line's arrow in the editor's margin. Lines count from 1. The dots are
// the editor's own marks: they move with their lines as the text is edited.
class DebugMarks {
public:
    virtual ~DebugMarks() = default;
    virtual std::vector<int> BreakpointLines() const = 0;
    // Sets or removes the breakpoint on `line`; true when it is set now.
    virtual bool ToggleBreakpoint(int line) = 0;
    virtual int CaretLine() const = 0;
    // Marks `line` (arrow and background) and scrolls it into view.
    virtual void ShowCurrentLine(int line) = 0;
    virtual void HideCurrentLine() = 0;
    // While debugging the text may not change: `onEditAttempt` is called instead of an edit, until UnlockText.
    virtual void LockText(std::function<void()> onEditAttempt) = 0;
    virtual void UnlockText() = 0;
};

class DebugHost {
public:
    virtual ~DebugHost() = default;
    // Saves the program and starts it in the terminal as compile and run does, with `javacWords` and `javaWords`
    // in front of the settings' options; false when nothing was started (no text, Save as cancelled). Throws
    // CommandError when the script cannot be written or the terminal not started.
    virtual bool StartProgramUnderDebugger(const std::string& javacWords, const std::string& javaWords) = 0;
    // The chosen JDK's java; the helper's JAR in the program folder.
    virtual std::string JavaPath() = 0;
    virtual std::string HelperJarPath() = 0;
    // The saved program's file name as javac records it ("Main.java").
    virtual std::string SourceFileName() = 0;
    virtual void SetMessageLine(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // The Russian explanation of an uncaught exception at the pupil's `line`, from the run-time error table.
    virtual std::string ExplainException(const std::string& className, const std::string& message, int line) = 0;
    // The variables and calls pane beside the editor, made on first use, shown; and hidden again.
    virtual DebugPane& ShowDebugPane() = 0;
    virtual void HideDebugPane() = 0;
};

} // namespace tolvik
