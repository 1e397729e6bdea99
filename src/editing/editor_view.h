// The edited text and the message line as the commands see them, apart from the window that shows them.
#pragma once

#include "foundation/text_lines.h"

#include <string>

namespace tolvik {

// What every command that works on the edited text (the document, build and packaging commands) may ask of the
// editor and the message line.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual std::string Text() const = 0; // the editor's bytes as held
    // Whether the editor holds any byte; without copying the text.
    virtual bool HasText() const { return !Text().empty(); }
    virtual LineBuffer& SourceLines() = 0;
    virtual bool IsModified() const = 0; // changed since it was loaded or saved
    virtual void SetMessageLine(const std::string& text) = 0;
};

} // namespace tolvik
