// Reading an uncaught exception's stack trace.
#include "running/stack_traces.h"

#include "foundation/text_lines.h"
#include "foundation/utf8_text.h"
#include "running/capture_header.h"
#include "running/shell_quote.h"

#include <algorithm>
#include <vector>

namespace tolvik {
namespace {

// Enough for the header and the frames that matter: a StackOverflowError lists 1,024 frames of about 40 bytes.
constexpr size_t kMostBytesRead = 256 * 1024;
constexpr size_t kMostMessageBytes = 300;
static_assert(kRunCaptureBytes <= kMostBytesRead, "a run capture is read whole");

const char kRunCaptureMagic[] = "tolvik-run";

struct Section {
    std::string className;
    std::string message;
    int ownLine = 0; // the first frame in the pupil's file
};

// "java.lang.X: text" or "java.lang.X".
Section SectionFrom(std::string_view header)
{
    Section section;
    const size_t colon = header.find(": ");
    section.className = std::string(TrimmedSettingLine(header.substr(0, colon)));
    // A program may throw an exception with a text of any length; the explanation needs its beginning.
    if (colon != std::string_view::npos)
        section.message = std::string(TrimmedSettingLine(header.substr(colon + 2)).substr(0, kMostMessageBytes));
    return section;
}

// The line of a frame "at pkg.Class.method(File.java:12)" when it is in the pupil's file; 0 otherwise.
int OwnLineOf(std::string_view frame, const std::string& sourceFileName, const std::string& packageName)
{
    const size_t open = frame.rfind('(');
    if (open == std::string_view::npos || frame.back() != ')')
        return 0;
    const std::string_view place = frame.substr(open + 1, frame.size() - open - 2);
    const size_t colon = place.rfind(':');
    if (colon == std::string_view::npos || place.substr(0, colon) != sourceFileName)
        return 0;
    // "java.base/java.util.Scanner.next": a module's class is never the pupil's.
    std::string_view method = frame.substr(0, open);
    if (method.find('/') != std::string_view::npos)
        return 0;
    if (!packageName.empty()) {
        const std::string prefix = packageName + ".";
        if (method.substr(0, prefix.size()) != prefix)
            return 0;
        method.remove_prefix(prefix.size());
    }
    // The class and the method: no further dots means the class is in this package itself.
    if (std::count(method.begin(), method.end(), '.') != 1)
        return 0;
    int line = 0;
    for (const char c : place.substr(colon + 1)) {
        if (c < '0' || c > '9' || line > 10'000'000)
            return 0;
        line = line * 10 + (c - '0');
    }
    return line;
}

} // namespace

std::optional<UncaughtException> ReadUncaughtException(
    std::string_view errorText, const std::string& sourceFileName, const std::string& packageName)
{
    errorText = errorText.substr(0, kMostBytesRead);
    std::vector<Section> sections;
    size_t start = 0;
    while (start < errorText.size()) {
        size_t end = errorText.find('\n', start);
        if (end == std::string_view::npos)
            end = errorText.size();
        const std::string_view line = TrimmedSettingLine(errorText.substr(start, end - start));
        start = end + 1;
        constexpr std::string_view kHeader = "Exception in thread \"";
        constexpr std::string_view kCause = "Caused by: ";
        if (line.substr(0, kHeader.size()) == kHeader) {
            // Only the first uncaught exception counts: later lines belong to it or to another thread's end.
            if (!sections.empty())
                break;
            const size_t nameEnd = line.find("\" ", kHeader.size());
            if (nameEnd == std::string_view::npos)
                continue;
            sections.push_back(SectionFrom(line.substr(nameEnd + 2)));
        } else if (sections.empty()) {
            continue;
        } else if (line.substr(0, kCause.size()) == kCause) {
            sections.push_back(SectionFrom(line.substr(kCause.size())));
        } else if (line.substr(0, 3) == "at ") {
            Section& section = sections.back();
            if (section.ownLine == 0)
                section.ownLine = OwnLineOf(TrimmedSettingLine(line.substr(3)), sourceFileName, packageName);
        }
    }
    if (sections.empty() || sections.front().className.empty())
        return std::nullopt;
    // The root cause says what went wrong; the pupil's line is where it happened, or where the pupil's code called
    // what wrapped it.
    const Section& root = sections.back();
    UncaughtException exception{root.className, root.message, 0};
    for (auto it = sections.rbegin(); it != sections.rend() && exception.line == 0; ++it)
        exception.line = it->ownLine;
    return exception;
}

std::string RunTimeErrorExplanation(const UncaughtException& exception, const ErrorExplanations& table)
{
    JavacDiagnostic asMessage;
    asMessage.message
        = exception.message.empty() ? exception.className : exception.className + ": " + exception.message;
    asMessage.message = asMessage.message.substr(0, 2 * kMostMessageBytes);
    const auto explained = table.Explain(asMessage);
    return ToValidUtf8(explained ? *explained
                                 : "Программа остановилась из-за исключения " + asMessage.message
                + ". Найдите, что в этой строке могло пойти не так при этих входных данных.");
}

std::string RunTimeErrorLine(const UncaughtException& exception, const ErrorExplanations& table)
{
    const std::string place = exception.line > 0 ? "Строка " + std::to_string(exception.line) + ": " : "";
    return place + RunTimeErrorExplanation(exception, table);
}

bool ParseRunCapture(std::string_view bytes, RunCapture& capture)
{
    return ParseCaptureHeader(bytes, kRunCaptureMagic, capture.folder, capture.source, capture.errorText);
}

std::string RunCaptureFileFor(const std::string& compileCaptureFile)
{
    return CaptureFileBeside(compileCaptureFile, "run-");
}

std::string RunCaptureHeaderLine(const std::string& sourceWord, const std::string& quotedPart)
{
    return CaptureHeaderLine(kRunCaptureMagic, sourceWord, quotedPart);
}

std::vector<std::string> RunCommandLines(
    const std::string& runCommand, const std::string& sourceWord, const std::string& captureFile)
{
    if (captureFile.empty())
        return {runCommand};
    const std::string part = ShellQuote(captureFile + ".part");
    return {
        RunCaptureHeaderLine(sourceWord, part),
        // Standard output goes to the terminal directly (descriptor 3), standard error through tee, which writes it
        // to the terminal's error stream (descriptor 4, opened again for appending: never truncates a file it may
        // be) and hands it on to tail, which keeps its end for the capture. tee -p goes on writing to the terminal
        // when tail cannot take more (the capture's folder is gone), so that the program never dies of a broken
        // pipe. An error stream that cannot be opened again (a socket) gets the program as it was, uncaptured. The
        // program's input stays the terminal's. The status is the program's. The run command stays on lines of
        // its own, so that options typed with # or ; cannot swallow the lines after it.
        "exec 3>&1 4>&2",
        "if { : >>/dev/fd/4; } 2>/dev/null; then",
        runCommand + " 2>&1 >&3 3>&- 4>&- | tee -p -a /dev/fd/4 2>/dev/null 3>&- | tail -c "
            + std::to_string(kRunCaptureBytes) + " 2>/dev/null >>" + part + " 3>&- 4>&-",
        "java_status=${PIPESTATUS[0]}",
        "else",
        runCommand + " 3>&- 4>&-",
        "java_status=$?",
        "fi",
        "exec 3>&- 4>&-",
        // Renamed when complete: the editor never reads half of it.
        "mv -f -- " + part + " " + ShellQuote(captureFile) + " 2>/dev/null",
    };
}

} // namespace tolvik
