// The change bar: a narrow margin beside the line numbers that marks the lines changed since the file was opened,
// yellow while the change is not saved, green once it is.
#pragma once

#include <wx/stc/stc.h>

namespace tolvik {

class ChangeBar {
public:
    // Uses `margin` of `editor` and its markers `changedMarker` and `savedMarker`.
    ChangeBar(wxStyledTextCtrl& editor, int margin, int changedMarker, int savedMarker);
    ChangeBar(const ChangeBar&) = delete;
    ChangeBar& operator=(const ChangeBar&) = delete;

    // Sets up the margin and the two markers' colours.
    void SetUpMargin();
    // Lines [first, last] were edited: they turn yellow (lines past the text's end are left alone).
    void MarkChanged(int first, int last);
    // After a save: the yellow lines turn green.
    void MarkSaved();

private:
    wxStyledTextCtrl& editor_;
    int margin_;
    int changedMarker_;
    int savedMarker_;
};

} // namespace tolvik
