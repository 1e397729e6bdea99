// The debugger's marks on the source editor: breakpoints as red dots and the current line as an arrow in the
// bookmark column, the current line's background tinted.
#pragma once

#include "debugging/debug_host.h"

namespace tolvik {

class SourceEditor;

class EditorDebugMarks : public DebugMarks {
public:
    // Defines the markers on `editor` and shows them in its bookmark column.
    explicit EditorDebugMarks(SourceEditor& editor);

    std::vector<int> BreakpointLines() const override;
    bool ToggleBreakpoint(int line) override;
    int CaretLine() const override;
    void ShowCurrentLine(int line) override;
    void HideCurrentLine() override;
    void LockText(std::function<void()> onEditAttempt) override;
    void UnlockText() override;

private:
    SourceEditor& editor_;
    std::function<void()> onEditAttempt_;
};

} // namespace tolvik
