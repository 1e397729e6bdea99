// Applies the Java highlighting to a Scintilla control as it asks for it, line by line from the first line that
// needs styling; each line keeps its lexer state and brace depth so that an edit restyles only from its line on, and
// only as far as the edit changes anything.
#pragma once

#include "editing/java_tokenizer.h"

#include <string>
#include <vector>
#include <wx/stc/stc.h>

namespace tolvik {

class JavaStyler {
public:
    explicit JavaStyler(wxStyledTextCtrl& editor);
    JavaStyler(const JavaStyler&) = delete;
    JavaStyler& operator=(const JavaStyler&) = delete;

    // Sets up the styles (colours of the token kinds) on top of the editor's default style.
    void DefineStyles();

    // To be called after the text was replaced with modification events switched off: the styler can then no
    // longer tell which of the old styles still fit the text, so it keeps none of them.
    void TextReplaced();

    // Scintilla keeps a fold level in 12 bits, above them are its flags; deeper blocks all get this level.
    static constexpr int kDeepestFoldLevel = wxSTC_FOLDLEVELNUMBERMASK;
    // Lines at least this long are restyled only where an edit changed their styles.
    static constexpr int kLongLine = 4096;

private:
    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    void StyleUpTo(int position);
    // Styles one line; returns the packed carry it ends with. The first line styled holds the first change.
    int StyleLine(int line, int packedCarry, bool holdsFirstChange);
    void ForgetChanges();

    wxStyledTextCtrl& editor_;
    bool styling_ = false; // setting a fold level makes Scintilla ask for styling again, from inside the styling

    // What the styler knows about the styles in the control: those before validEnd_ are its own and right for the
    // text and the line states, except for the text changed since, which lies before changeEnd_. Edits that add or
    // remove lines shift the line states Scintilla keeps, and a styling that ends on another carry than before leaves
    // the lines after it styled for the old one: both end the valid part there.
    int validEnd_ = 0;
    int changeEnd_ = 0;
    int knownLength_ = 0; // the text length after the last edit seen; another length means an edit was missed

    std::vector<TokenSpan> spans_;
    std::string styles_;
};

} // namespace tolvik
