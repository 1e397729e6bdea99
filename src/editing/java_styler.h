// Applies the Java highlighting to a Scintilla control as it asks for it, line by line from the first line that
// needs styling; each line keeps its lexer state and brace depth so that an edit restyles only from its line on.
#pragma once

#include <wx/stc/stc.h>

namespace tolvik {

class JavaStyler {
public:
    explicit JavaStyler(wxStyledTextCtrl& editor);
    JavaStyler(const JavaStyler&) = delete;
    JavaStyler& operator=(const JavaStyler&) = delete;

    // Sets up the styles (colours of the token kinds) on top of the editor's default style.
    void DefineStyles();

private:
    void OnStyleNeeded(wxStyledTextEvent& event);

    wxStyledTextCtrl& editor_;
};

} // namespace tolvik
