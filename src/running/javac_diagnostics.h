// javac's diagnostics as it writes them to its error stream, read back into their parts:
//
//     first.java:7: error: ';' expected
//             int x = 5
//                      ^
//       symbol:   variable y        (detail lines, for some messages)
//     1 error
//
// and the file in which the editor's compiles leave a copy of that stream for the editor to pick up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct JavacDiagnostic {
    std::string file; // as javac names it: the path it was given
    int line = 0; // 1-based; 0 when the message has no place (a missing file, a bad option)
    int column = -1; // 0-based, in the UTF-16 units javac counts; -1 without a caret line
    bool isError = true; // false: a warning
    std::string message; // the first line of the message, after "error: "
    std::vector<std::string> details; // the lines after the caret line (symbol:, location:, required: …)
};

// Every error and warning of `text` in javac's order. Notes ("Note: …"), the "N errors" totals and lines that fit
// no diagnostic are skipped.
std::vector<JavacDiagnostic> ParseJavacOutput(std::string_view text);

// The byte offset in `lineText` (UTF-8, as the editor holds it) of javac's `column`; the line's length when the
// column lies beyond its end. Invalid UTF-8 bytes count as one unit each.
int ByteOffsetOfColumn(std::string_view lineText, int column);

// The copy of javac's error stream that a compile leaves for the editor. It starts with a header of its own, the
// folder the compile ran in and the source file as javac was given it, each ended by a NUL byte; javac's text
// follows. The file appears complete, by a rename, when javac has ended.
struct CompileCapture {
    std::string folder;
    std::string source;
    std::string javacText;
};

// Reads the capture file's bytes; false when they do not start with the header (an older or foreign file).
bool ParseCompileCapture(std::string_view bytes, CompileCapture& capture);

// The editor's own folder for captures, ending with "/": $XDG_RUNTIME_DIR/tolvik-mini/ when that variable holds
// an absolute path, else $HOME/.cache/tolvik-mini/; empty when neither does, or when the path holds a control
// character (it could not be written into a script line). Pass the variables' values (nullptr when unset).
std::string CaptureFolderFor(const char* xdgRuntimeDir, const char* home);

// The capture file of the editor process `processId` in `folder`: "javac-<id>.txt".
std::string CaptureFileIn(const std::string& folder, long processId);

// Removes from `folder` the capture files ("javac-<id>.txt", "run-<id>.txt" and their ".part") of editor processes that
// no longer run: an editor ended by a signal, a crash or a power cut leaves its own behind. Nothing else is touched.
void RemoveStaleCaptures(const std::string& folder);

// The lines that run `compileCommand` (a javac command line, words already made safe) and leave javac's exit
// status in the shell variable javac_status. With a `captureFile`, javac's error stream is also copied into it
// (through a ".part" file renamed when javac has ended), after the header naming the current folder and
// `sourceWord` (the source as the command gives it, already made safe); the terminal shows exactly what javac
// writes either way. Without one, the lines are the command and the status alone.
std::vector<std::string> CompileCommandLines(
    const std::string& compileCommand, const std::string& sourceWord, const std::string& captureFile);

} // namespace tolvik
