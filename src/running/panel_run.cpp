// The script of the input/output panel's run.
#include "running/panel_run.h"

#include "running/capture_header.h"
#include "running/io_panel_files.h"
#include "running/shell_quote.h"
#include "running/stack_traces.h"

namespace tolvik {

const char kPanelRunEndedLine[] = "Программа завершилась. Нажмите Enter, чтобы закрыть окно.";
const char kPanelRunFailedLine[]
    = "Программа завершилась с ошибкой: прочитайте сообщение выше. Нажмите Enter, чтобы закрыть окно.";
const char kPanelInputLine[] = "Программа читает вкладку input панели (файл input.txt).";

namespace {

const char kPrintedCaptureMagic[] = "tolvik-printed";

} // namespace

std::size_t PrintedCaptureBytes()
{
    return kPanelShownBytes + 1;
}

std::string PanelRunScript(const PanelRunWords& words)
{
    // The run command stays on a line of its own inside a group that takes the redirections, so that nothing in it
    // can reach the lines after it.
    const std::string input = words.inputFile.empty() ? "" : " <" + ShellQuote(words.inputFile);
    std::string script;
    const auto line = [&script](const std::string& text) { script += text + "\n"; };
    if (!words.inputFile.empty())
        line("echo " + ShellQuote(kPanelInputLine));
    if (words.errorCaptureFile.empty() || words.printedCaptureFile.empty()) {
        line("{");
        line(words.runCommand);
        line("}" + input);
        line("java_status=$?");
    } else {
        const std::string errorPart = ShellQuote(words.errorCaptureFile + ".part");
        const std::string printedPart = ShellQuote(words.printedCaptureFile + ".part");
        line(RunCaptureHeaderLine(words.sourceWord, errorPart));
        line(CaptureHeaderLine(kPrintedCaptureMagic, words.sourceWord, printedPart));
        // As in RunCommandLines: descriptor 3 is the terminal's output, 4 its error stream, each opened again by tee
        // for appending. Inside, the program's standard error goes through tee to the terminal and to tail, which
        // keeps its end for the error capture; its standard output leaves the group (descriptor 5) for the outer
        // tee, which shows it in the terminal as it comes and hands it to head, which keeps its beginning for the
        // "output" tab. tee -p goes on writing to the terminal when head has had enough or a capture's folder is
        // gone, so that the program never dies of a broken pipe. The status is the program's.
        line("exec 3>&1 4>&2");
        line("if { : >>/dev/fd/3; } 2>/dev/null && { : >>/dev/fd/4; } 2>/dev/null; then");
        line("{ {");
        line(words.runCommand);
        line("}" + input + " 2>&1 >&5 5>&- 3>&- 4>&- | tee -p -a /dev/fd/4 2>/dev/null 3>&- 5>&- | tail -c "
            + std::to_string(kRunCaptureBytes) + " 2>/dev/null >>" + errorPart + " 3>&- 4>&- 5>&-");
        line("exit \"${PIPESTATUS[0]}\"");
        line("} 5>&1 | tee -p -a /dev/fd/3 2>/dev/null 4>&- | head -c " + std::to_string(PrintedCaptureBytes())
            + " 2>/dev/null >>" + printedPart + " 3>&- 4>&-");
        line("java_status=${PIPESTATUS[0]}");
        line("else");
        line("{");
        line(words.runCommand);
        line("}" + input + " 3>&- 4>&-");
        line("java_status=$?");
        line("fi");
        line("exec 3>&- 4>&-");
        // Renamed when complete: the editor never reads half of either.
        line("mv -f -- " + errorPart + " " + ShellQuote(words.errorCaptureFile) + " 2>/dev/null");
        line("mv -f -- " + printedPart + " " + ShellQuote(words.printedCaptureFile) + " 2>/dev/null");
    }
    // Open until Enter whatever the end, as after the script runs: what the program printed last stays readable.
    line("echo");
    line("if [ \"$java_status\" -eq 0 ]; then echo " + ShellQuote(kPanelRunEndedLine) + "; else echo "
        + ShellQuote(kPanelRunFailedLine) + "; fi");
    line("read p");
    return script;
}

std::string PrintedCaptureFileFor(const std::string& compileCaptureFile)
{
    return CaptureFileBeside(compileCaptureFile, "printed-");
}

bool ParsePrintedCapture(std::string_view bytes, PrintedCapture& capture)
{
    return ParseCaptureHeader(bytes, kPrintedCaptureMagic, capture.folder, capture.source, capture.printed);
}

} // namespace tolvik
