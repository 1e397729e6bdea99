// A fragment of the "Вставить" menu put into the source editor as one undo step, with the caret where the pupil
// types next (InsertSnippetLines).
#pragma once

#include "templates/snippets.h"

namespace tolvik {

class SourceEditor;

// Inserts `snippet` at the editor's caret. A fragment without a caret place of its own leaves the caret and the
// selection on the pupil's text, moved down with it when the fragment went in above.
void InsertSnippet(SourceEditor& editor, const Snippet& snippet);

} // namespace tolvik
