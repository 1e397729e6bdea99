// The input/output panel's run in its terminal: the program reads the "input" tab on standard input, what it prints
// is copied for the "output" tab while the terminal shows it as it comes, and the terminal stays open until Enter,
// as after the script runs, so that the pupil can read the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvik {

// What the panel's run needs in its script; every word already made safe for bash unless said otherwise.
struct PanelRunWords {
    std::string runCommand; // java and its words
    std::string sourceWord; // the source as the captures name it
    std::string errorCaptureFile; // the copy of standard error for the editor (RunCommandLines); empty: none
    std::string printedCaptureFile; // the copy of standard output for the "output" tab; empty: none
    std::string inputFile; // the file read on standard input (a path, quoted here); empty: the keyboard
};

// The line the terminal shows at the end of a run that went well, above the wait for Enter.
extern const char kPanelRunEndedLine[];
// The line it shows when the program failed (an exception, a non-zero exit status).
extern const char kPanelRunFailedLine[];
// The line it shows before the run when the program reads the "input" tab.
extern const char kPanelInputLine[];

// The script for bash -c. With both capture files, the program's standard output goes through tee to the terminal
// and its first kPrintedCaptureBytes into the printed capture, its standard error to the terminal and into the error
// capture as RunCommandLines does; both appear complete, by a rename, when the program has ended, before the wait
// for Enter. A capture that cannot be written changes nothing the pupil sees. Without captures the program writes to
// the terminal alone. The script ends waiting for Enter, whatever the program's end.
std::string PanelRunScript(const PanelRunWords& words);

// How much of the printed output is copied: one byte more than the tab shows, which tells a longer output from one
// that fits.
std::size_t PrintedCaptureBytes();

// The printed capture that goes with javac's capture file `compileCaptureFile` ("…/javac-<id>.txt"):
// "…/printed-<id>.txt" in the same private folder; empty when `compileCaptureFile` is empty.
std::string PrintedCaptureFileFor(const std::string& compileCaptureFile);

// The printed capture's parts: the folder the run started in, the source as the script named it, and the bytes
// the program wrote to standard output (at most PrintedCaptureBytes()).
struct PrintedCapture {
    std::string folder;
    std::string source;
    std::string printed;
};

// Reads the capture file's bytes; false when they do not start with the printed capture's header.
bool ParsePrintedCapture(std::string_view bytes, PrintedCapture& capture);

} // namespace tolvik
