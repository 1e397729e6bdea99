// Lines that keep a console program's window open when it ends: an import of Scanner at the top and, below the
// caret's line, a statement that waits for Enter.
#pragma once

#include "foundation/text_lines.h"

namespace tolvik {

// Appends an empty line, inserts the import as the first line, then the comment and the two statements right
// below the line that held the caret, each indented by four blanks. No check first: every use adds them again.
void InsertStopLines(LineBuffer& lines);

} // namespace tolvik
