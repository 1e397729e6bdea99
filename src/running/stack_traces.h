// An uncaught exception read back from what a Java program wrote to standard error:
//
//     Exception in thread "main" java.lang.ArithmeticException: / by zero
//             at Main.divide(Main.java:9)
//             at Main.main(Main.java:4)
//     Caused by: …                                        (a wrapped cause, with frames of its own)
//
// and its explanation in Russian from a table a teacher can edit, in the format of the javac table
// (error_explanations.h), where the message is the exception's class and text: "java.lang.ArithmeticException: /
// by zero", "java.util.InputMismatchException".
#pragma once

#include "running/error_explanations.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct UncaughtException {
    std::string className; // "java.lang.ArithmeticException"
    std::string message; // the first line of its text; empty when it has none
    // The pupil's line: the deepest frame (the first listed) in the program's own file, taken from the root cause
    // when that has one, else from the exceptions that wrap it; 0 when no frame is in that file.
    int line = 0;
};

// The exception of `errorText` (any bytes; only its first lines up to a bound are read, so a trace of 100,000
// lines costs little). `sourceFileName` is the program's file as frames name it ("Main.java"), `packageName` its
// package (frames of a class of another package are not the pupil's file, whatever its file is called).
// std::nullopt when the text holds no "Exception in thread" line.
std::optional<UncaughtException> ReadUncaughtException(
    std::string_view errorText, const std::string& sourceFileName, const std::string& packageName);

// The table's file name, in the program folder and in the user's own folder.
inline constexpr char kRunTimeErrorTableName[] = "runtime_errors.txt";

// The explanation of `exception` in Russian: the table's, else a general one naming the exception. Valid UTF-8
// whatever the program wrote.
std::string RunTimeErrorExplanation(const UncaughtException& exception, const ErrorExplanations& table);

// The explanation of `exception` in Russian: the table's, else a general one naming the exception; with "Строка N:
// " in front when the pupil's line is known. Valid UTF-8 whatever the program wrote.
std::string RunTimeErrorLine(const UncaughtException& exception, const ErrorExplanations& table);

// The copy of a run's standard error that the runs by script and in the panel leave for the editor, beside javac's
// capture (CompileCapture): a header of its own, the folder the run started in and the source as the script names
// it, each ended by a NUL byte; then the end of what the program wrote to standard error, at most kRunCaptureBytes
// (the uncaught exception's trace is what the program writes last). The file appears complete, by a rename, when the
// program has ended.
struct RunCapture {
    std::string folder;
    std::string source;
    std::string errorText;
};

inline constexpr size_t kRunCaptureBytes = 256 * 1024;

// Reads the capture file's bytes; false when they do not start with the run capture's header.
bool ParseRunCapture(std::string_view bytes, RunCapture& capture);

// The run capture that goes with javac's capture file `compileCaptureFile` ("…/javac-<id>.txt"): "…/run-<id>.txt"
// in the same private folder; empty when `compileCaptureFile` is empty.
std::string RunCaptureFileFor(const std::string& compileCaptureFile);

// The shell line that starts a run capture in `quotedPart` (the ".part" file, quoted) with its header naming the
// current folder and `sourceWord` (already made safe).
std::string RunCaptureHeaderLine(const std::string& sourceWord, const std::string& quotedPart);

// The lines that run `runCommand` (words already made safe). With a `captureFile`, they leave the program's exit
// status in the shell variable java_status, and the program's standard error also goes into the capture, after the
// header naming the current folder and `sourceWord` (already made safe); the terminal still shows all the program
// writes, standard error as it comes. A capture that cannot be written changes nothing the pupil sees. Without one, the
// lines are the command alone.
std::vector<std::string> RunCommandLines(
    const std::string& runCommand, const std::string& sourceWord, const std::string& captureFile);

} // namespace tolvik
