// The small edits a novice's compile error is most often one of (a token missing, extra or replaced, a name split by
// a blank, a keyword's case, a method left open above the next one), proposed around javac's first error so that
// the warm compiler can try each. An edit is plain data: the exact bytes to remove and to add, which the editor can
// show the pupil without changing the text itself.
#pragma once

#include "running/source_tokens.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

// javac's first error in a text: where it is and its stable code ("compiler.err.expected").
struct FirstError {
    int line = 0; // 1-based
    int column = 0; // 0-based, in the UTF-16 units javac counts (as JavacDiagnostic)
    std::string code;
};

enum class EditKind {
    InsertSymbol, // a missing ";", ")", "+", …
    DeleteToken, // a token too many
    ReplaceSymbol, // "," for ".", ":" for ";", "=" for "==", "(" for "{", "=>" for ">="
    FixName, // a misspelt name or keyword, a keyword with a capital letter
    JoinNames, // "sum ma" → "summa"
    RemoveStrayWord, // "void" before a type, "class" used as a type, "throws …" after a class's name
    CloseBlockAbove, // a "}" missing before a method's heading (or at the end of the file)
    WrapCondition, // "while n > 0 {" → "while (n > 0) {"
};

// One piece of an edit: at byte `offset` of the original text, `removed` bytes go and `inserted` comes.
struct TextChange {
    std::size_t offset = 0;
    std::size_t removed = 0;
    std::string inserted;
};

struct CandidateEdit {
    EditKind kind = EditKind::InsertSymbol;
    std::vector<TextChange> changes; // in order of offset, not overlapping
    int size = 1; // tokens added, removed or changed: the smallest edit that mends the error is its cause
    int rank = 0; // how often novices make this mistake, 0 the most often: breaks ties between edits of one size
    int order = 0; // the order of trying: the kind's rank and the distance from javac's place
    std::string removedText; // the token(s) the edit takes away or replaces ("void", ")", "Sytem", "sum ma")
    std::string insertedText; // the token(s) it adds or puts in their place (";", "System", "summa")
};

// The text with `edit` applied.
std::string Applied(std::string_view source, const CandidateEdit& edit);

// The line (1-based) on which byte `offset` of `text` lies.
int LineAtOffset(std::string_view text, std::size_t offset);

// The byte offset of javac's place in `source`.
std::size_t OffsetOfError(std::string_view source, const FirstError& error);

// The tokens of `source` (without blanks and comments) that the search reads around `line`: the whole text when it
// is small or `whole`, else the lines from a few hundred above `line` to the one after it, so that a file of
// 10,000 lines is not read whole on the editor's main loop. Offsets and lines are those of `source`.
std::vector<SourceToken> TokensAround(std::string_view source, int line, bool whole = false);

// The candidate edits around `error` in `source` (UTF-8): on its line, the line before, the token at its column, the
// line of a "{" left open. `knownNames` are the standard names (classes and methods of the word lists) a misspelt
// name is compared with, besides the names of the source and a few the search always knows. In the order of trying:
// the likeliest first. No two give the same text.
std::vector<CandidateEdit> CandidateEdits(
    std::string_view source, const FirstError& error, const std::vector<std::string>& knownNames);

} // namespace tolvik
